#pragma once
// The nutrient record every feed carries — a pasture fraction, a concentrate,
// a ration — and the ingredient, a feed with its share in a mixture.
//
// Contents are per unit of dry matter: MS in % of fresh matter; EE, PB,
// N_FDA, PDR, FDN, FDA, lignin and the macro minerals in % of DM; trace
// minerals in mg/kg; vitamins in IU/kg; energies in Mcal/kg DM. A value of -1
// was not given. NNP keeps whatever basis the caller passes (% of PDR from
// the scenario, % of DM from the least-cost diet problem).

#include <string>
#include <utility>

namespace ostrelina {

// A plain nutrient record, with no simulation links. The fields are public:
// it is read field by field by mixtures, herbage fractions and the diet
// problem, and written only through SetState or by those owners.
class T_Feed {
public:
  T_Feed() = default;
  virtual ~T_Feed() = default;
  T_Feed(const T_Feed&) = default;
  T_Feed& operator=(const T_Feed&) = default;

  // Stores each value in its field (NNP_PDR in FOutNNP, qtty in FQtty) and
  // derives TDN, NEm and NEg from ME.
  void SetState(int codAlimento, double qtty, double MS, double ME, double EE, double PB,
                double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA, double Lignina,
                double Ca, double P, double K, double S, double Na, double Cl, double Mg,
                double Co, double Cu, double Fe, double I, double Mn, double Se, double Zn,
                double vitA, double vitD, double vitE);

  double Qtty() const { return FQtty; }
  void SetQtty(double qtty) { FQtty = qtty; }
  // TDN of the current ME, worked out afresh (FOutTDN may be stale after a
  // field was written directly).
  double TDN() const;

  const std::string& FeedName() const { return FFeedName; }
  void SetFeedName(std::string name) { FFeedName = std::move(name); }
  int CodAlimento() const { return FCodAlimento; }

  std::string FFeedName;
  int FCodAlimento = 0;
  // A quantity of this feed; the herbage mass of an age state, kg DM/ha.
  double FQtty = 0;

  double FOutMS = -1;
  double FOutME = -1;
  double FOutEE = -1;
  double FOutPB = -1;
  double FOutN_FDA = -1;
  double FOutPDR = -1;
  double FOutNNP = -1;
  double FOutFDN = -1;
  double FOutFDA = -1;
  double FOutLignina = -1;
  double FOutvitA = -1;
  double FOutvitD = -1;
  double FOutvitE = -1;
  double FOutCa = -1;
  double FOutP = -1;
  double FOutTDN = -1;
  double FOutELm = -1;
  double FOutELg = -1;
  double FOutI = -1;
  double FOutSe = -1;
  double FOutCu = -1;
  double FOutMn = -1;
  double FOutCo = -1;
  double FOutCl = -1;
  double FOutNa = -1;
  double FOutZn = -1;
  double FOutMg = -1;
  double FOutS = -1;
  double FOutFe = -1;
  double FOutK = -1;
};

// A feed in a mixture: its share, the limits the optimiser may move the share
// within, and its price per kg.
class T_Ingredient : public T_Feed {
public:
  // The feed's composition with quantity 0, then share, limits and price.
  // Every ingredient must carry dry matter: one with MS exactly 0 is refused
  // (its price is zeroed first) with "Alimento <code> está com MS = 0".
  void SetState(int codAlimento, double proportion, double minProportion, double maxProportion,
                double aPrice, double MS, double ME, double EE, double PB, double N_FDA,
                double PDR, double NNP_PDR, double FDN, double FDA, double Lignina, double Ca,
                double P, double K, double S, double Na, double Cl, double Mg, double Co,
                double Cu, double Fe, double I, double Mn, double Se, double Zn, double vitA,
                double vitD, double vitE);

  // Share in the mixture, in the same units as the other ingredients' shares
  // (usually percent).
  double FProportion = -1;
  double FMinProportion = -1;
  double FMaxProportion = -1;
  double FPrice = -1;
};

}  // namespace ostrelina
