#pragma once
// Daily dry-matter intake of one animal of the mob and what that intake
// contains.
//
// Feedlot mode: everything comes from the trough (the current ration), either
// the fixed amount offered or, with an open offer, what energy demand and gut
// fill allow.
// Grazing mode: the animal first eats the supplement in the trough, then
// grazes. The leaf, stem and dead herbage masses of the paddock give the mass,
// energy and fibre of one bite and the time it costs; the ME still wanted
// after the supplement gives the grazing time desired, which is capped by the
// grazing time the animal can sustain; bites per day then give the leaf, stem
// and dead intakes. The diet's concentrations are the intake-weighted means
// of the herbage fractions and the supplement.
//
// The concentrations carry over from day to day: the potential intake of a
// grazing day uses the previous day's diet ME.

#include <array>
#include <string>

#include "kernel/sim_object.h"
#include "kernel/variables.h"

namespace ostrelina {

class TSimGrazingIntake : public TSimObject {
public:
  explicit TSimGrazingIntake(TComponent* owner);

  // Grazing routine (true) or feedlot routine (false) for the daily step.
  void SetIsGrazing(bool value) { FIsGrazing = value; }
  bool IsGrazing() const { return FIsGrazing; }

  // Checks the required links, computes one zero-length step and marks the
  // intakes and the first contents as not yet computed (-1).
  void Initialize() override;
  void Calculate(double dt) override;

private:
  // Nutrients whose diet content is the intake-weighted mean of the
  // herbage fractions and the supplement, in the order of their outputs.
  enum Nutrient : int {
    nME, nPB, nPDR, nEE, nNNP, nFDN,
    nCa, nP, nNa, nK, nS, nMg, nCo, nCu, nFe, nI, nMn, nSe, nZn,
    kNutrientCount
  };
  using NutrientInputs = std::array<const Extended*, kNutrientCount>;

public:
  // Inputs. Each Link operation comes in two forms: from another model's
  // variable, or from a plain value kept alive by the caller.
#define OSTRELINA_INPUT(Name, field)                              \
  void Link##Name(TExtVariable& v) { v.Connect(field); }          \
  void Link##Name(const Extended* p) { field = p; }
#define OSTRELINA_FRACTION_INPUTS(Nut)              \
  OSTRELINA_INPUT(Leaf##Nut, FInLeaf[n##Nut])       \
  OSTRELINA_INPUT(Stem##Nut, FInStem[n##Nut])       \
  OSTRELINA_INPUT(Dead##Nut, FInDead[n##Nut])

  // From the mob and the technologies.
  OSTRELINA_INPUT(IMSAdj, FInDMIAdj)
  OSTRELINA_INPUT(DMIMult, FDMIMult)
  OSTRELINA_INPUT(AvgLW, FInAvgLW)
  OSTRELINA_INPUT(MEDemand, FMEDemand)
  OSTRELINA_INPUT(NutDMIFactor, FInNutDMIFactor)
  // Degradable-protein limit of the rumen (1 = none); unlinked, no limit.
  OSTRELINA_INPUT(RumenDIPFactor, FInRumenDIPFactor)

  // ADF, lignin and vitamins A, D, E of the herbage fractions (index as the
  // FedOnTrough inputs: 0 ADF, 1 lignin, 2-4 vitamins A, D, E). Unlinked, a
  // diet with herbage in it does not give them.
  void LinkHerbageFibreOrVitamin(int k, const Extended* leaf, const Extended* stem, const Extended* dead) {
    FInHerbageFV[static_cast<size_t>(k)] = {leaf, stem, dead};
  }

  // Herbage of the current paddock: masses (kg DM/ha) and contents.
  OSTRELINA_INPUT(LeafMass, FLeafMass)
  OSTRELINA_INPUT(StemMass, FStemMass)
  OSTRELINA_INPUT(DeadMass, FDeadMass)
  OSTRELINA_FRACTION_INPUTS(ME)
  OSTRELINA_FRACTION_INPUTS(PB)
  OSTRELINA_FRACTION_INPUTS(PDR)
  OSTRELINA_FRACTION_INPUTS(EE)
  OSTRELINA_FRACTION_INPUTS(NNP)
  OSTRELINA_FRACTION_INPUTS(FDN)
  OSTRELINA_FRACTION_INPUTS(Ca)
  OSTRELINA_FRACTION_INPUTS(P)
  OSTRELINA_FRACTION_INPUTS(Na)
  OSTRELINA_FRACTION_INPUTS(K)
  OSTRELINA_FRACTION_INPUTS(S)
  OSTRELINA_FRACTION_INPUTS(Mg)
  OSTRELINA_FRACTION_INPUTS(Co)
  OSTRELINA_FRACTION_INPUTS(Cu)
  OSTRELINA_FRACTION_INPUTS(Fe)
  OSTRELINA_FRACTION_INPUTS(I)
  OSTRELINA_FRACTION_INPUTS(Mn)
  OSTRELINA_FRACTION_INPUTS(Se)
  OSTRELINA_FRACTION_INPUTS(Zn)

  // The trough (current ration): amount offered in kg DM/head/day, negative
  // for an open offer, and the ration's contents.
  OSTRELINA_INPUT(SupplMass, FFedOnTroughDMI)
  OSTRELINA_INPUT(SupplME, FInTrough[nME])
  OSTRELINA_INPUT(SupplPB, FInTrough[nPB])
  OSTRELINA_INPUT(SupplPDR, FInTrough[nPDR])
  OSTRELINA_INPUT(SupplDM, FFedOnTroughDM)
  // NDF that limits how much of an open-offer supplement is eaten.
  OSTRELINA_INPUT(SupplNDF, FFedOnTroughFDN)
  OSTRELINA_INPUT(FedOnTroughEE, FInTrough[nEE])
  OSTRELINA_INPUT(FedOnTroughNNP, FInTrough[nNNP])
  OSTRELINA_INPUT(FedOnTroughFDN, FInTrough[nFDN])
  OSTRELINA_INPUT(FedOnTroughCa, FInTrough[nCa])
  OSTRELINA_INPUT(FedOnTroughP, FInTrough[nP])
  OSTRELINA_INPUT(FedOnTroughNa, FInTrough[nNa])
  OSTRELINA_INPUT(FedOnTroughK, FInTrough[nK])
  OSTRELINA_INPUT(FedOnTroughS, FInTrough[nS])
  OSTRELINA_INPUT(FedOnTroughMg, FInTrough[nMg])
  OSTRELINA_INPUT(FedOnTroughCo, FInTrough[nCo])
  OSTRELINA_INPUT(FedOnTroughCu, FInTrough[nCu])
  OSTRELINA_INPUT(FedOnTroughFe, FInTrough[nFe])
  OSTRELINA_INPUT(FedOnTroughI, FInTrough[nI])
  OSTRELINA_INPUT(FedOnTroughMn, FInTrough[nMn])
  OSTRELINA_INPUT(FedOnTroughSe, FInTrough[nSe])
  OSTRELINA_INPUT(FedOnTroughZn, FInTrough[nZn])
  OSTRELINA_INPUT(FedOnTroughLignina, FInFedOnTroughLignina)
  OSTRELINA_INPUT(FedOnTroughFDA, FInFedOnTroughFDA)
  OSTRELINA_INPUT(FedOnTroughVitA, FInFedOnTroughVitA)
  OSTRELINA_INPUT(FedOnTroughVitD, FInFedOnTroughVitD)
  OSTRELINA_INPUT(FedOnTroughVitE, FInFedOnTroughVitE)
#undef OSTRELINA_FRACTION_INPUTS
#undef OSTRELINA_INPUT

  // Outputs.
  TOutputVariable& OutLeafDMI() const { return *FOutLeafDMI; }
  TOutputVariable& OutStemDMI() const { return *FOutStemDMI; }
  TOutputVariable& OutDeadDMI() const { return *FOutDeadDMI; }
  TOutputVariable& OutFedOnTroughDMI() const { return *FOutFedOnTroughDMI; }
  TOutputVariable& OutTotalDMI() const { return *FOutTotalDMI; }
  TOutputVariable& OutGrazingDMI() const { return *FOutGrazingDMI; }
  TOutputVariable& OutAccDMI() const { return *FOutAccDMI; }
  TOutputVariable& OutAvgDMI() const { return *FOutAvgDMI; }
  TOutputVariable& OutGrazingAccDMI() const { return *FOutGrazingAccDMI; }
  TOutputVariable& OutIngestaMS() const { return *FOutIngestaMS; }
  TOutputVariable& OutIngestaTDN() const { return *FOutIngestaTDN; }
  TOutputVariable& OutIngestaME() const { return *FOutIngesta[nME]; }
  TOutputVariable& OutIngestaPB() const { return *FOutIngesta[nPB]; }
  TOutputVariable& OutIngestaPDR() const { return *FOutIngesta[nPDR]; }
  TOutputVariable& OutIngestaEE() const { return *FOutIngesta[nEE]; }
  TOutputVariable& OutIngestaNNP() const { return *FOutIngesta[nNNP]; }
  TOutputVariable& OutIngestaFDN() const { return *FOutIngesta[nFDN]; }
  TOutputVariable& OutIngestaCa() const { return *FOutIngesta[nCa]; }
  TOutputVariable& OutIngestaP() const { return *FOutIngesta[nP]; }
  TOutputVariable& OutIngestaNa() const { return *FOutIngesta[nNa]; }
  TOutputVariable& OutIngestaK() const { return *FOutIngesta[nK]; }
  TOutputVariable& OutIngestaS() const { return *FOutIngesta[nS]; }
  TOutputVariable& OutIngestaMg() const { return *FOutIngesta[nMg]; }
  TOutputVariable& OutIngestaCo() const { return *FOutIngesta[nCo]; }
  TOutputVariable& OutIngestaCu() const { return *FOutIngesta[nCu]; }
  TOutputVariable& OutIngestaFe() const { return *FOutIngesta[nFe]; }
  TOutputVariable& OutIngestaI() const { return *FOutIngesta[nI]; }
  TOutputVariable& OutIngestaMn() const { return *FOutIngesta[nMn]; }
  TOutputVariable& OutIngestaSe() const { return *FOutIngesta[nSe]; }
  TOutputVariable& OutIngestaZn() const { return *FOutIngesta[nZn]; }
  TOutputVariable& OutIngestaLignina() const { return *FOutIngestaLignina; }
  TOutputVariable& OutIngestaFDA() const { return *FOutIngestaFDA; }
  TOutputVariable& OutIngestaVitA() const { return *FOutIngestaVitA; }
  TOutputVariable& OutIngestaVitD() const { return *FOutIngestaVitD; }
  TOutputVariable& OutIngestaVitE() const { return *FOutIngestaVitE; }
  TOutputVariable& OutNutConstraint() const { return *FOutNutConstraint; }
  TOutputVariable& OutGrazConstraint() const { return *FOutGrazConstraint; }
  TOutputVariable& OutGrazingTime() const { return *FOutGrazingTime; }
  TOutputVariable& OutSupplDMIperc() const { return *FOutSupplDMIperc; }

  // The last grazing day's bite figures: masses in kg DM per bite, energy in
  // Mcal per bite, times in days.
  double BiteLeafMass() const { return FAuxBiteLeafMass; }
  double BiteStemMass() const { return FAuxBiteStemMass; }
  double BiteDeadMass() const { return FAuxBiteDeadMass; }
  double BiteEnergy() const { return FAuxBiteEnergy; }
  double BiteTime() const { return FAuxBiteTime; }
  // Mcal/day of grazing.
  double EnergyIntakeRate() const { return FAuxEnergyIntakeRate; }
  // ME the animal still wants from the pasture after the supplement, Mcal/day.
  double GrazingMEDemand() const { return FAuxGrazingMEDemand; }
  // Grazing time the animal would need for that ME, days.
  double DesiredGrazingTime() const { return FAuxDesiredGT; }
  double BitesPerDay() const { return FAuxBitesPerDay; }

private:
  void FeedlotRoutine();
  void GrazingRoutine();
  // Intake multiplier: technology multiplier (1 when unlinked) times the
  // mob's intake adjustment (when linked).
  double IntakeMultiplier() const;
  // Potential ME intake, Mcal/day: the lesser of the gut-fill limit of the
  // current diet and the nutritional limit on the ME demand. Publishes the
  // nutritional restriction factor.
  double PotentialMEIntake();
  // Kilograms of supplement eaten on a grazing day.
  double SupplementEaten() const;
  // Asks the clock to end the run after this day, with a warning; without a
  // clock the day is completed and then reported as an exception.
  void StopAfterThisDay();
  // Ends the run at once: through the clock when there is one, otherwise as
  // an exception.
  [[noreturn]] void Abort(const std::string& message);
  void CheckLinks() const;

  bool FIsGrazing = false;
  // A stop requested today while no clock runs the model.
  bool FStopPending = false;

  // Inputs.
  const Extended* FInDMIAdj = nullptr;
  const Extended* FDMIMult = nullptr;
  const Extended* FInAvgLW = nullptr;
  const Extended* FMEDemand = nullptr;
  const Extended* FInNutDMIFactor = nullptr;
  const Extended* FInRumenDIPFactor = nullptr;
  std::array<std::array<const Extended*, 3>, 5> FInHerbageFV{};
  const Extended* FLeafMass = nullptr;
  const Extended* FStemMass = nullptr;
  const Extended* FDeadMass = nullptr;
  NutrientInputs FInLeaf{};
  NutrientInputs FInStem{};
  NutrientInputs FInDead{};
  NutrientInputs FInTrough{};
  const Extended* FFedOnTroughDMI = nullptr;
  const Extended* FFedOnTroughDM = nullptr;
  const Extended* FFedOnTroughFDN = nullptr;
  const Extended* FInFedOnTroughLignina = nullptr;
  const Extended* FInFedOnTroughFDA = nullptr;
  const Extended* FInFedOnTroughVitA = nullptr;
  const Extended* FInFedOnTroughVitD = nullptr;
  const Extended* FInFedOnTroughVitE = nullptr;

  // Auxiliaries of the grazing routine.
  Extended FAuxBiteLeafMass = 0, FAuxBiteStemMass = 0, FAuxBiteDeadMass = 0, FAuxBiteMass = 0;
  Extended FAuxBiteEnergy = 0, FAuxBiteNDF = 0;
  Extended FAuxMastTime = 0, FAuxRumTime = 0, FAuxBiteTime = 0;
  Extended FAuxEnergyIntakeRate = 0, FAuxNDFIntakeRate = 0;
  Extended FAuxGrazingMEDemand = 0, FAuxDesiredGT = 0, FAuxBitesPerDay = 0;

  // Outputs, owned by the object's output list.
  TOutputVariable *FOutLeafDMI, *FOutStemDMI, *FOutDeadDMI, *FOutFedOnTroughDMI, *FOutTotalDMI,
      *FOutGrazingDMI, *FOutAccDMI, *FOutAvgDMI, *FOutGrazingAccDMI;
  TOutputVariable *FOutIngestaMS, *FOutIngestaTDN;
  std::array<TOutputVariable*, kNutrientCount> FOutIngesta{};
  TOutputVariable *FOutIngestaLignina, *FOutIngestaFDA, *FOutIngestaVitA, *FOutIngestaVitD,
      *FOutIngestaVitE;
  TOutputVariable *FOutNutConstraint, *FOutGrazConstraint, *FOutGrazingTime, *FOutSupplDMIperc;
};

}  // namespace ostrelina
