#pragma once
// Feeds as simulation objects. TFeed publishes a feed's composition as
// output variables other models link to; TDiet is a feed the mob eats from a
// trough, accumulating the dry and as-fed matter eaten and supplied.
//
// Utilization scale. A diet's utilization is a fraction of what is supplied
// that reaches the animals: 1 means nothing is lost. The scenario gives every
// ration utilization 1 and the feeding events state trough losses as
// (100 - losses %) / 100, so both already speak in fractions; the matter
// supplied is therefore the as-fed matter eaten divided by the utilization,
// with no percent factor, in the open-offer accumulation below and in the
// supplement's fixed-offer accumulation alike.

#include <string>
#include <utility>

#include "kernel/sim_object.h"
#include "kernel/variables.h"

namespace ostrelina {

class TFeed : public TSimObject {
public:
  explicit TFeed(TComponent* owner);

  // Stores code and quantity and writes every output; TDN, NEm and NEg
  // follow from ME.
  void SetState(int codAlimento, double qtty, double MS, double ME, double EE, double PB,
                double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA, double Lignina,
                double Ca, double P, double K, double S, double Na, double Cl, double Mg,
                double Co, double Cu, double Fe, double I, double Mn, double Se, double Zn,
                double vitA, double vitD, double vitE);

  // A feed's composition does not change during a run.
  void Calculate(double) override {}

  const std::string& FeedName() const { return FFeedName; }
  void SetFeedName(std::string name) { FFeedName = std::move(name); }
  int CodAlimento() const { return FLcCodAlimento; }
  double Qtty() const { return FLcQtty; }
  void SetQtty(double qtty) { FLcQtty = qtty; }

  // Rewrites the TDN output from the current ME and returns it.
  TOutputVariable& TDN();

  TOutputVariable& OutMS() { return FOutMS; }
  TOutputVariable& OutME() { return FOutME; }
  TOutputVariable& OutEE() { return FOutEE; }
  TOutputVariable& OutPB() { return FOutPB; }
  TOutputVariable& OutN_FDA() { return FOutN_FDA; }
  TOutputVariable& OutPDR() { return FOutPDR; }
  TOutputVariable& OutNNP() { return FOutNNP; }
  TOutputVariable& OutFDN() { return FOutFDN; }
  TOutputVariable& OutFDA() { return FOutFDA; }
  TOutputVariable& OutLignina() { return FOutLignina; }
  TOutputVariable& OutvitA() { return FOutvitA; }
  TOutputVariable& OutvitD() { return FOutvitD; }
  TOutputVariable& OutvitE() { return FOutvitE; }
  TOutputVariable& OutCa() { return FOutCa; }
  TOutputVariable& OutP() { return FOutP; }
  TOutputVariable& OutELm() { return FOutELm; }
  TOutputVariable& OutELg() { return FOutELg; }
  TOutputVariable& OutK() { return FOutK; }
  TOutputVariable& OutS() { return FOutS; }
  TOutputVariable& OutNa() { return FOutNa; }
  TOutputVariable& OutCl() { return FOutCl; }
  TOutputVariable& OutMg() { return FOutMg; }
  TOutputVariable& OutCo() { return FOutCo; }
  TOutputVariable& OutCu() { return FOutCu; }
  TOutputVariable& OutFe() { return FOutFe; }
  TOutputVariable& OutI() { return FOutI; }
  TOutputVariable& OutMn() { return FOutMn; }
  TOutputVariable& OutSe() { return FOutSe; }
  TOutputVariable& OutZn() { return FOutZn; }

protected:
  std::string FFeedName;
  int FLcCodAlimento = 0;
  Extended FLcQtty = 0;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutMS;
  TOutputVariable& FOutME;
  TOutputVariable& FOutEE;
  TOutputVariable& FOutPB;
  TOutputVariable& FOutN_FDA;
  TOutputVariable& FOutPDR;
  TOutputVariable& FOutNNP;
  TOutputVariable& FOutFDN;
  TOutputVariable& FOutFDA;
  TOutputVariable& FOutLignina;
  TOutputVariable& FOutvitA;
  TOutputVariable& FOutvitD;
  TOutputVariable& FOutvitE;
  TOutputVariable& FOutCa;
  TOutputVariable& FOutP;
  TOutputVariable& FOutTDN;
  TOutputVariable& FOutELm;
  TOutputVariable& FOutELg;
  TOutputVariable& FOutK;
  TOutputVariable& FOutS;
  TOutputVariable& FOutNa;
  TOutputVariable& FOutCl;
  TOutputVariable& FOutMg;
  TOutputVariable& FOutCo;
  TOutputVariable& FOutCu;
  TOutputVariable& FOutFe;
  TOutputVariable& FOutI;
  TOutputVariable& FOutMn;
  TOutputVariable& FOutSe;
  TOutputVariable& FOutZn;
};

// A ration as the mob eats it. With the mob's intake linked it accumulates
// the dry matter eaten, converts it to as-fed matter and to the as-fed matter
// supplied (see the utilization scale above).
class TDiet : public TFeed {
public:
  explicit TDiet(TComponent* owner);

  int Id() const { return FId; }
  void SetId(int value) { FId = value; }
  const std::string& RecordAccess() const { return FRecordAccess; }
  // Fraction of the supplied matter that is eaten (1 = no losses).
  double DietUtilization() const { return FLcUtilization; }

  // An ME above 10 is read as TDN (%) and converted to ME. The diet keeps its
  // code and quantity. A dry matter or a utilization that is not positive
  // would make the as-fed accumulators meaningless and is refused, leaving
  // the diet as it was.
  void SetState(const std::string& acessoRegistro, double aproveitamento, double MS, double ME,
                double EE, double PB, double N_FDA, double PDR, double NNP_PDR, double FDN,
                double FDA, double Lignina, double Ca, double P, double K, double S, double Na,
                double Cl, double Mg, double Co, double Cu, double Fe, double I, double Mn,
                double Se, double Zn, double vitA, double vitD, double vitE, double cMicrobiano);

  // The mob's dry-matter intake, kg/head/day.
  void LinkMobIntake(TExtVariable& aVariable) { aVariable.Connect(FInIntake); }
  void LinkMobIntake(const Extended* aVariable) { FInIntake = aVariable; }
  void UnLink() { FInIntake = nullptr; }
  bool IntakeLinked() const { return FInIntake != nullptr; }

  // Empties the three accumulators.
  void Initialize() override;
  void Calculate(double dt) override;

  TOutputVariable& OutIMSAcc() { return FOutIMSAcc; }
  TOutputVariable& OutIMOAcc() { return FOutIMOAcc; }
  TOutputVariable& OutConsumpMO() { return FOutConsumpMO; }
  TOutputVariable& OutC_Microbiano() { return FOutC_Microbiano; }

protected:
  // "Dieta <name>" or, for a diet without a name, "Dieta <id>".
  std::string Caption() const;

  int FId = 0;
  std::string FRecordAccess;
  Extended FLcUtilization = 1;
  const Extended* FInIntake = nullptr;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutIMSAcc;     // dry matter eaten, kg
  TOutputVariable& FOutIMOAcc;     // as-fed matter eaten, kg
  TOutputVariable& FOutConsumpMO;  // as-fed matter supplied, kg
  TOutputVariable& FOutC_Microbiano;
};

}  // namespace ostrelina
