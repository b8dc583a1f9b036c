#pragma once
// One paddock of pasture: leaf and stem herbage fractions plus a pool of
// dead material. Each day it grows herbage from the pasture accumulation
// rate and the temperature, splits the growth between leaf and stem, ages
// the fractions, removes what the mob eats and tramples, turns senescent
// herbage into dead material and decomposes dead material, and publishes
// herbage masses, stocking rate and nutritive values for the grazing-intake
// model. A paddock is calculated only while it is the paddock list's current
// paddock, that is while the mob grazes it.

#include <string>

#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "models/feed.h"
#include "models/herbage_fraction.h"

namespace ostrelina {

class TSimPaddocsList;

// What a paddock gained and lost since Initialize, kg DM/ha. Senescence only
// moves herbage from leaf and stem into dead material and is not a term of
// the balance: initial herbage + growth - grazed - trampled - decomposed is
// the herbage standing now.
struct TPaddockMassBalance {
  Extended InitialHerbage = 0;
  Extended LeafGrowth = 0;
  Extended StemGrowth = 0;
  // What really left the states and the dead pool, not what was asked for.
  Extended LeafGrazed = 0;
  Extended StemGrazed = 0;
  Extended DeadGrazed = 0;
  Extended Trampled = 0;
  Extended Decomposed = 0;

  Extended Growth() const { return LeafGrowth + StemGrowth; }
  Extended Grazed() const { return LeafGrazed + StemGrazed + DeadGrazed; }
  // The herbage there should be now.
  Extended Expected() const { return InitialHerbage + Growth() - Grazed() - Trampled - Decomposed; }
};

class TSimPaddock : public TSimObject {
public:
  explicit TSimPaddock(TComponent* owner);
  ~TSimPaddock() override;

  // Area (ha) and initial leaf, stem and dead masses (kg DM/ha). Refuses an
  // area that is not positive and negative masses.
  void SetState(Extended paddockArea, Extended inLeafMass, Extended inStemMass,
                Extended inDeadMass);
  // Nutritive value of the reference leaf, reference stem and dead material
  // as entered; the masses given to SetState are kept (-1 when not positive:
  // not given).
  void ConfigLeaf(int aCodAlimento, double MS, double ME, double EE, double PB, double N_FDA,
                  double PDR, double NNP_PDR, double FDN, double FDA, double Lignina, double Ca,
                  double P, double K, double S, double Na, double Cl, double Mg, double Co,
                  double Cu, double Fe, double I, double Mn, double Se, double Zn, double vitA,
                  double vitD, double vitE);
  void ConfigStem(int aCodAlimento, double MS, double ME, double EE, double PB, double N_FDA,
                  double PDR, double NNP_PDR, double FDN, double FDA, double Lignina, double Ca,
                  double P, double K, double S, double Na, double Cl, double Mg, double Co,
                  double Cu, double Fe, double I, double Mn, double Se, double Zn, double vitA,
                  double vitD, double vitE);
  void ConfigDead(int aCodAlimento, double MS, double ME, double EE, double PB, double N_FDA,
                  double PDR, double NNP_PDR, double FDN, double FDA, double Lignina, double Ca,
                  double P, double K, double S, double Na, double Cl, double Mg, double Co,
                  double Cu, double Fe, double I, double Mn, double Se, double Zn, double vitA,
                  double vitD, double vitE);

  int Id() const { return FId; }
  void SetId(int id) { FId = id; }
  Extended PaddockArea() const { return FPaddockArea; }
  // Refuses an area that is not positive (the stocking rate divides by it).
  void SetPaddockArea(Extended area);

  // Grazing efficiency as a fraction; 1 (no trampling) until a grazing
  // event sets it.
  double GrazingEff() const { return FGrazingEff; }
  // Takes percent: above 100 or not positive is refused.
  void SetGrazingEff(double percent);
  // Target residual herbage mass, kg DM/ha; -1 when none was given. Stored
  // for the grazing event; the paddock's calculation does not use it.
  double TargetResidualMass() const { return FResidualMass; }
  // -1 or 0 mean "no target" (continuous grazing); any other value below
  // 500 kg DM/ha is refused.
  void SetTargetResidualMass(double mass);

  // Pasture growth response, written by the growing/finishing model: lower
  // base temperature and upper limit (°C) and growth per degree-day above
  // the base (kg DM/ha/°C/day).
  double PastureLBT() const { return FPastureLBT; }
  void SetPastureLBT(double temp) { FPastureLBT = temp; }
  double PastureUBT() const { return FPastureUBT; }
  void SetPastureUBT(double temp) { FPastureUBT = temp; }
  double PasturePGRDDSlope() const { return FPasturePGRDDSlope; }
  void SetPasturePGRDDSlope(double slope) { FPasturePGRDDSlope = slope; }

  // Builds the leaf and stem age structures from the reference feeds and the
  // dead material, restores the initial dead mass and publishes the starting
  // outputs. It starts the paddock afresh each time, so a run can be
  // repeated on the same paddock.
  void Initialize() override;
  // One day of growth, ageing, grazing, trampling, senescence and
  // decomposition. Raises when the herbage at the start of the day is
  // 100 kg DM/ha or less.
  void Calculate(double dt) override;

  // Inputs. The pasture accumulation rate is also written: a negative rate
  // is replaced in its source by the degree-day estimate.
  void LinkPastureAccumulation(TExtVariable& v) { v.Connect(FInPPA); }
  void LinkPastureAccumulation(const Extended* p) { FInPPA = p; }
  void LinkMinT(TExtVariable& v) { v.Connect(FInMinT); }
  void LinkMinT(const Extended* p) { FInMinT = p; }
  void LinkMeanT(TExtVariable& v) { v.Connect(FInMeanT); }
  void LinkMeanT(const Extended* p) { FInMeanT = p; }
  void LinkMaxT(TExtVariable& v) { v.Connect(FInMaxT); }
  void LinkMaxT(const Extended* p) { FInMaxT = p; }
  void LinkRad(TExtVariable& v) { v.Connect(FInRad); }
  void LinkRad(const Extended* p) { FInRad = p; }
  void LinkNAnimals(TExtVariable& v) { v.Connect(FInNAnimais); }
  void LinkNAnimals(const Extended* p) { FInNAnimais = p; }
  void LinkLeafIntake(TExtVariable& v) { v.Connect(FInLeafIntake); }
  void LinkLeafIntake(const Extended* p) { FInLeafIntake = p; }
  void LinkStemIntake(TExtVariable& v) { v.Connect(FInStemIntake); }
  void LinkStemIntake(const Extended* p) { FInStemIntake = p; }
  void LinkDeadIntake(TExtVariable& v) { v.Connect(FInDeadIntake); }
  void LinkDeadIntake(const Extended* p) { FInDeadIntake = p; }
  void LinkMEDemand(TExtVariable& v) { v.Connect(FInMEDemand); }
  void LinkMEDemand(const Extended* p) { FInMEDemand = p; }
  void LinkAvgLW(TExtVariable& v) { v.Connect(FInAvgLW); }
  void LinkAvgLW(const Extended* p) { FInAvgLW = p; }
  // Empties every link.
  void Unlink();
  // Empties the links to the mob and its intake (the mob left the paddock).
  void UnlinkGrazing();

  // "Pasture Id = ", "Pasture área = ", "Grazing Eff = ", "Target Residual
  // Mass = ", the base temperatures and the temperature response, one a line.
  std::string GetStateStr() const;

  const THerbageFraction& Leaf() const { return FLeaf; }
  const THerbageFraction& Stem() const { return FStem; }
  const T_Feed& Dead() const { return FDead; }
  const T_Feed& RefLeaf() const { return FRefLeaf; }
  const T_Feed& RefStem() const { return FRefStem; }
  Extended InitialDead() const { return FInitialDead; }
  // The last day's leaf and stem growth, net dead accumulation and dead
  // decomposition, kg DM/ha.
  Extended LeafAcc() const { return FLeafAcc; }
  Extended StemAcc() const { return FStemAcc; }
  Extended DeadAcc() const { return FDeadAcc; }
  Extended DeadDecomp() const { return FDeadDecomp; }

  // Gains and losses since Initialize.
  const TPaddockMassBalance& MassBalance() const { return FBalance; }
  // The herbage standing now (leaf and stem states and dead material), after
  // the day's grazing and trampling. The mass outputs lag: they are taken
  // when the fractions age, before the animals graze.
  Extended HerbageNow() const;

  // Outputs.
  TOutputVariable& OutLeafMass() const { return FOutLeafMass; }
  TOutputVariable& OutStemMass() const { return FOutStemMass; }
  TOutputVariable& OutDeadMass() const { return FOutDeadMass; }
  TOutputVariable& OutHerbageMass() const { return FOutHerbageMass; }
  TOutputVariable& OutStockingRate() const { return FOutStockingRate; }
  TOutputVariable& OutME() const { return FOutME; }
  TOutputVariable& OutTDN() const { return FOutTDN; }
  TOutputVariable& OutPB() const { return FOutPB; }
  TOutputVariable& OutPDR() const { return FOutPDR; }
  TOutputVariable& OutLeafME() const { return FOutLeafME; }
  TOutputVariable& OutStemME() const { return FOutStemME; }
  TOutputVariable& OutDeadME() const { return FOutDeadME; }
  TOutputVariable& OutLeafPB() const { return FOutLeafPB; }
  TOutputVariable& OutStemPB() const { return FOutStemPB; }
  TOutputVariable& OutDeadPB() const { return FOutDeadPB; }
  TOutputVariable& OutLeafPDR() const { return FOutLeafPDR; }
  TOutputVariable& OutStemPDR() const { return FOutStemPDR; }
  TOutputVariable& OutDeadPDR() const { return FOutDeadPDR; }
  TOutputVariable& OutLeafCa() const { return FOutLeafCa; }
  TOutputVariable& OutLeafP() const { return FOutLeafP; }
  TOutputVariable& OutLeafFDN() const { return FOutLeafFDN; }
  TOutputVariable& OutLeafEE() const { return FOutLeafEE; }
  TOutputVariable& OutLeafNNP() const { return FOutLeafNNP; }
  TOutputVariable& OutLeafI() const { return FOutLeafI; }
  TOutputVariable& OutLeafSe() const { return FOutLeafSe; }
  TOutputVariable& OutLeafCu() const { return FOutLeafCu; }
  TOutputVariable& OutLeafMn() const { return FOutLeafMn; }
  TOutputVariable& OutLeafCo() const { return FOutLeafCo; }
  TOutputVariable& OutLeafCl() const { return FOutLeafCl; }
  TOutputVariable& OutLeafNa() const { return FOutLeafNa; }
  TOutputVariable& OutLeafZn() const { return FOutLeafZn; }
  TOutputVariable& OutLeafMg() const { return FOutLeafMg; }
  TOutputVariable& OutLeafS() const { return FOutLeafS; }
  TOutputVariable& OutLeafFe() const { return FOutLeafFe; }
  TOutputVariable& OutLeafK() const { return FOutLeafK; }
  TOutputVariable& OutStemCa() const { return FOutStemCa; }
  TOutputVariable& OutStemP() const { return FOutStemP; }
  TOutputVariable& OutStemFDN() const { return FOutStemFDN; }
  TOutputVariable& OutStemEE() const { return FOutStemEE; }
  TOutputVariable& OutStemNNP() const { return FOutStemNNP; }
  TOutputVariable& OutStemI() const { return FOutStemI; }
  TOutputVariable& OutStemSe() const { return FOutStemSe; }
  TOutputVariable& OutStemCu() const { return FOutStemCu; }
  TOutputVariable& OutStemMn() const { return FOutStemMn; }
  TOutputVariable& OutStemCo() const { return FOutStemCo; }
  TOutputVariable& OutStemCl() const { return FOutStemCl; }
  TOutputVariable& OutStemNa() const { return FOutStemNa; }
  TOutputVariable& OutStemZn() const { return FOutStemZn; }
  TOutputVariable& OutStemMg() const { return FOutStemMg; }
  TOutputVariable& OutStemS() const { return FOutStemS; }
  TOutputVariable& OutStemFe() const { return FOutStemFe; }
  TOutputVariable& OutStemK() const { return FOutStemK; }
  TOutputVariable& OutDeadCa() const { return FOutDeadCa; }
  TOutputVariable& OutDeadP() const { return FOutDeadP; }
  TOutputVariable& OutDeadFDN() const { return FOutDeadFDN; }
  TOutputVariable& OutDeadEE() const { return FOutDeadEE; }
  TOutputVariable& OutDeadNNP() const { return FOutDeadNNP; }
  TOutputVariable& OutDeadI() const { return FOutDeadI; }
  TOutputVariable& OutDeadSe() const { return FOutDeadSe; }
  TOutputVariable& OutDeadCu() const { return FOutDeadCu; }
  TOutputVariable& OutDeadMn() const { return FOutDeadMn; }
  TOutputVariable& OutDeadCo() const { return FOutDeadCo; }
  TOutputVariable& OutDeadCl() const { return FOutDeadCl; }
  TOutputVariable& OutDeadNa() const { return FOutDeadNa; }
  TOutputVariable& OutDeadZn() const { return FOutDeadZn; }
  TOutputVariable& OutDeadMg() const { return FOutDeadMg; }
  TOutputVariable& OutDeadS() const { return FOutDeadS; }
  TOutputVariable& OutDeadFe() const { return FOutDeadFe; }
  TOutputVariable& OutDeadK() const { return FOutDeadK; }
  TOutputVariable& OutPastureAccumulationRate() const { return FOutPastureAccumulationRate; }
  TOutputVariable& OutperhaDisapRate() const { return FOutperhaDisapRate; }

private:
  friend class TSimPaddocsList;
  // The list's placeholder: area 0 and masses -1, never calculated.
  void SetPlaceholderState();
  // Leaf, stem and whole-herbage energy and protein from the fractions and
  // the dead material.
  void PublishNutritiveValues();

  int FId = 0;
  Extended FPaddockArea = 0;
  double FDeadDecomp = 0;
  double FGrazingEff = 1;
  double FPastureLBT = 10;
  double FPastureUBT = 25;
  double FPasturePGRDDSlope = 9;

  const Extended* FInMEDemand = nullptr;
  const Extended* FInAvgLW = nullptr;
  const Extended* FInPPA = nullptr;
  const Extended* FInLeafIntake = nullptr;
  const Extended* FInStemIntake = nullptr;
  const Extended* FInDeadIntake = nullptr;
  const Extended* FInNAnimais = nullptr;
  const Extended* FInMinT = nullptr;
  const Extended* FInMeanT = nullptr;
  const Extended* FInMaxT = nullptr;
  const Extended* FInRad = nullptr;

  THerbageFraction FLeaf;
  THerbageFraction FStem;
  // FQtty is the dead mass, kg DM/ha.
  T_Feed FDead;
  // Reference leaf and stem as entered; FQtty is the initial mass.
  T_Feed FRefLeaf;
  T_Feed FRefStem;
  double FInitialDead = 0;
  double FResidualMass = -1;
  Extended FLeafAcc = 0;
  Extended FStemAcc = 0;
  Extended FDeadAcc = 0;
  TPaddockMassBalance FBalance;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutLeafMass;
  TOutputVariable& FOutStemMass;
  TOutputVariable& FOutDeadMass;
  TOutputVariable& FOutHerbageMass;
  TOutputVariable& FOutStockingRate;
  TOutputVariable& FOutME;
  TOutputVariable& FOutTDN;
  TOutputVariable& FOutPB;
  TOutputVariable& FOutPDR;
  TOutputVariable& FOutLeafME;
  TOutputVariable& FOutStemME;
  TOutputVariable& FOutDeadME;
  TOutputVariable& FOutLeafPB;
  TOutputVariable& FOutStemPB;
  TOutputVariable& FOutDeadPB;
  TOutputVariable& FOutLeafPDR;
  TOutputVariable& FOutStemPDR;
  TOutputVariable& FOutDeadPDR;
  TOutputVariable& FOutLeafCa;
  TOutputVariable& FOutLeafP;
  TOutputVariable& FOutLeafFDN;
  TOutputVariable& FOutLeafEE;
  TOutputVariable& FOutLeafNNP;
  TOutputVariable& FOutLeafI;
  TOutputVariable& FOutLeafSe;
  TOutputVariable& FOutLeafCu;
  TOutputVariable& FOutLeafMn;
  TOutputVariable& FOutLeafCo;
  TOutputVariable& FOutLeafCl;
  TOutputVariable& FOutLeafNa;
  TOutputVariable& FOutLeafZn;
  TOutputVariable& FOutLeafMg;
  TOutputVariable& FOutLeafS;
  TOutputVariable& FOutLeafFe;
  TOutputVariable& FOutLeafK;
  TOutputVariable& FOutStemCa;
  TOutputVariable& FOutStemP;
  TOutputVariable& FOutStemFDN;
  TOutputVariable& FOutStemEE;
  TOutputVariable& FOutStemNNP;
  TOutputVariable& FOutStemI;
  TOutputVariable& FOutStemSe;
  TOutputVariable& FOutStemCu;
  TOutputVariable& FOutStemMn;
  TOutputVariable& FOutStemCo;
  TOutputVariable& FOutStemCl;
  TOutputVariable& FOutStemNa;
  TOutputVariable& FOutStemZn;
  TOutputVariable& FOutStemMg;
  TOutputVariable& FOutStemS;
  TOutputVariable& FOutStemFe;
  TOutputVariable& FOutStemK;
  TOutputVariable& FOutDeadCa;
  TOutputVariable& FOutDeadP;
  TOutputVariable& FOutDeadFDN;
  TOutputVariable& FOutDeadEE;
  TOutputVariable& FOutDeadNNP;
  TOutputVariable& FOutDeadI;
  TOutputVariable& FOutDeadSe;
  TOutputVariable& FOutDeadCu;
  TOutputVariable& FOutDeadMn;
  TOutputVariable& FOutDeadCo;
  TOutputVariable& FOutDeadCl;
  TOutputVariable& FOutDeadNa;
  TOutputVariable& FOutDeadZn;
  TOutputVariable& FOutDeadMg;
  TOutputVariable& FOutDeadS;
  TOutputVariable& FOutDeadFe;
  TOutputVariable& FOutDeadK;
  TOutputVariable& FOutPastureAccumulationRate;
  TOutputVariable& FOutperhaDisapRate;
};

}  // namespace ostrelina
