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
#include "models/herbage_fraction.h"
#include "models/nutrient_profile.h"

namespace ostrelina {

class GrazingIntakeModel : public SimObject {
public:
  explicit GrazingIntakeModel(Component* owner);

  // Grazing routine (true) or feedlot routine (false) for the daily step.
  void SetIsGrazing(bool value) { FIsGrazing = value; }
  bool IsGrazing() const { return FIsGrazing; }

  // Checks the required links, computes one zero-length step and marks the
  // intakes and the first contents as not yet computed (-1).
  void Initialize() override;
  void Calculate(double dt) override;

  // Contents of the day's diet that are intake-weighted means of the herbage
  // parts and the supplement, worked out only when all four sources are
  // linked (otherwise the last value stands).
  static constexpr Nutrient kMixedNutrients[] = {
      Nutrient::ME, Nutrient::CP, Nutrient::DIP, Nutrient::EE, Nutrient::NPN, Nutrient::NDF, Nutrient::Ca,
      Nutrient::P,  Nutrient::Na, Nutrient::K,   Nutrient::S,  Nutrient::Mg,  Nutrient::Co,  Nutrient::Cu,
      Nutrient::Fe, Nutrient::I,  Nutrient::Mn,  Nutrient::Se, Nutrient::Zn};
  // Fibre fractions and vitamins: weighed the same way, but a source that is
  // not linked does not give the content.
  static constexpr Nutrient kFibreAndVitamins[] = {Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA,
                                                   Nutrient::VitD, Nutrient::VitE};

  // Inputs. Each Link operation comes in two forms: from another model's
  // variable, or from a plain value kept alive by the caller.
#define OSTRELINA_INPUT(Name, field)                     \
  void Link##Name(ExternalVariable& v) { v.Connect(field); } \
  void Link##Name(const Extended* p) { field = p; }

  // From the mob and the technologies.
  OSTRELINA_INPUT(IMSAdj, FInDMIAdj)
  OSTRELINA_INPUT(DMIMult, FDMIMult)
  OSTRELINA_INPUT(AvgLW, FInAvgLW)
  OSTRELINA_INPUT(MEDemand, FMEDemand)
  OSTRELINA_INPUT(NutDMIFactor, FInNutDMIFactor)
  // Degradable-protein limit of the rumen (1 = none); unlinked, no limit.
  OSTRELINA_INPUT(RumenDIPFactor, FInRumenDIPFactor)

  // Herbage of the current paddock: masses (kg DM/ha).
  OSTRELINA_INPUT(LeafMass, FLeafMass)
  OSTRELINA_INPUT(StemMass, FStemMass)
  OSTRELINA_INPUT(DeadMass, FDeadMass)

  // The trough (current ration): amount offered in kg DM/head/day, negative
  // for an open offer; its DM; and the NDF that limits how much of an
  // open-offer supplement is eaten.
  OSTRELINA_INPUT(SupplMass, FFedOnTroughDMI)
  OSTRELINA_INPUT(SupplDM, FInTrough[Index(Nutrient::DM)])
  OSTRELINA_INPUT(SupplNDF, FFedOnTroughFDN)
#undef OSTRELINA_INPUT

  // A content of a herbage part of the current paddock, and of the ration in
  // the trough (kMixedNutrients and kFibreAndVitamins).
  void LinkPart(HerbagePart part, Nutrient n, ExternalVariable& v) { v.Connect(FInPart[Index(part)][Index(n)]); }
  void LinkPart(HerbagePart part, Nutrient n, const Extended* p) { FInPart[Index(part)][Index(n)] = p; }
  void LinkTrough(Nutrient n, ExternalVariable& v) { v.Connect(FInTrough[Index(n)]); }
  void LinkTrough(Nutrient n, const Extended* p) { FInTrough[Index(n)] = p; }

  // Outputs.
  OutputVariable& OutLeafDMI() const { return *FOutLeafDMI; }
  OutputVariable& OutStemDMI() const { return *FOutStemDMI; }
  OutputVariable& OutDeadDMI() const { return *FOutDeadDMI; }
  OutputVariable& OutFedOnTroughDMI() const { return *FOutFedOnTroughDMI; }
  OutputVariable& OutTotalDMI() const { return *FOutTotalDMI; }
  OutputVariable& OutGrazingDMI() const { return *FOutGrazingDMI; }
  OutputVariable& OutAccDMI() const { return *FOutAccDMI; }
  OutputVariable& OutAvgDMI() const { return *FOutAvgDMI; }
  OutputVariable& OutGrazingAccDMI() const { return *FOutGrazingAccDMI; }
  OutputVariable& OutIngestaTDN() const { return *FOutIngestaTDN; }
  // The day's diet content of a nutrient (DM, kMixedNutrients and
  // kFibreAndVitamins).
  OutputVariable& OutIngesta(Nutrient n) const { return *FOutIngesta[Index(n)]; }
  OutputVariable& OutNutConstraint() const { return *FOutNutConstraint; }
  OutputVariable& OutGrazConstraint() const { return *FOutGrazConstraint; }
  OutputVariable& OutGrazingTime() const { return *FOutGrazingTime; }
  OutputVariable& OutSupplDMIperc() const { return *FOutSupplDMIperc; }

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
  const Extended* Leaf(Nutrient n) const { return FInPart[Index(HerbagePart::Leaf)][Index(n)]; }
  const Extended* Stem(Nutrient n) const { return FInPart[Index(HerbagePart::Stem)][Index(n)]; }
  const Extended* Dead(Nutrient n) const { return FInPart[Index(HerbagePart::Dead)][Index(n)]; }
  const Extended* Trough(Nutrient n) const { return FInTrough[Index(n)]; }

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
  const Extended* FLeafMass = nullptr;
  const Extended* FStemMass = nullptr;
  const Extended* FDeadMass = nullptr;
  std::array<std::array<const Extended*, kNutrientCount>, kHerbagePartCount> FInPart{};
  std::array<const Extended*, kNutrientCount> FInTrough{};
  const Extended* FFedOnTroughDMI = nullptr;
  const Extended* FFedOnTroughFDN = nullptr;

  // Auxiliaries of the grazing routine.
  Extended FAuxBiteLeafMass = 0, FAuxBiteStemMass = 0, FAuxBiteDeadMass = 0, FAuxBiteMass = 0;
  Extended FAuxBiteEnergy = 0, FAuxBiteNDF = 0;
  Extended FAuxMastTime = 0, FAuxRumTime = 0, FAuxBiteTime = 0;
  Extended FAuxEnergyIntakeRate = 0, FAuxNDFIntakeRate = 0;
  Extended FAuxGrazingMEDemand = 0, FAuxDesiredGT = 0, FAuxBitesPerDay = 0;

  // Outputs, owned by the object's output list.
  OutputVariable *FOutLeafDMI, *FOutStemDMI, *FOutDeadDMI, *FOutFedOnTroughDMI, *FOutTotalDMI,
      *FOutGrazingDMI, *FOutAccDMI, *FOutAvgDMI, *FOutGrazingAccDMI;
  OutputVariable* FOutIngestaTDN;
  std::array<OutputVariable*, kNutrientCount> FOutIngesta{};
  OutputVariable *FOutNutConstraint, *FOutGrazConstraint, *FOutGrazingTime, *FOutSupplDMIperc;
};

}  // namespace ostrelina
