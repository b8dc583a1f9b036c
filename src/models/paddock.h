#pragma once
// One paddock of pasture: leaf and stem herbage fractions plus a pool of
// dead material. Each day it grows herbage from the pasture accumulation
// rate and the temperature, splits the growth between leaf and stem, ages
// the fractions, removes what the mob eats and tramples, turns senescent
// herbage into dead material and decomposes dead material, and publishes
// herbage masses, stocking rate and nutritive values for the grazing-intake
// model. A paddock is calculated only while it is the paddock list's current
// paddock, that is while the mob grazes it.

#include <array>
#include <string>

#include "kernel/sim_object.h"
#include "models/variable_rows.h"
#include "kernel/variables.h"
#include "models/feed.h"
#include "models/herbage_fraction.h"
#include "models/nutrient_profile.h"

namespace ostrelina {

class PaddockList;

// One nutrient published for each herbage part: the catalogue rows of its
// leaf, stem and dead-material outputs.
struct HerbagePartRows {
  Nutrient nutrient;
  std::array<vr::Row, kHerbagePartCount> rows;
};

// Contents that follow the age of the herbage and the day's grazing,
// published nutrient by nutrient (leaf, stem, dead of ME, then of CP, then of
// DIP).
inline constexpr HerbagePartRows kGrazedPartOutputs[] = {
    {Nutrient::ME, {vr::EM_Folhas_1804, vr::EM_Hastes_1805, vr::EM_Material_Morto_1806}},
    {Nutrient::CP, {vr::PB_Folhas_1807, vr::PB_hastes_1808, vr::PB_Material_Morto_1809}},
    {Nutrient::DIP, {vr::PDR_Folhas_1810, vr::PDR_hastes_1811, vr::PDR_Material_Morto_1812}},
};

// Contents that stay those of the reference feeds for the whole run,
// published part by part (every leaf content, then every stem content, then
// every dead-material content) in the paddock's order.
inline constexpr HerbagePartRows kFixedPartOutputs[] = {
    {Nutrient::Ca, {vr::LeafCa_1828, vr::StemCa_1829, vr::DeadCa_1830}},
    {Nutrient::P, {vr::LeafP_1831, vr::StemP_1832, vr::DeadP_1833}},
    {Nutrient::NDF, {vr::LeafFDN_1819, vr::StemFDN_1820, vr::DeadFDN_1825}},
    {Nutrient::EE, {vr::LeafEE_1821, vr::StemEE_1822, vr::DeadEE_1826}},
    {Nutrient::NPN, {vr::LeafNNP_1823, vr::StemNNP_1824, vr::DeadNNP_1827}},
    {Nutrient::I, {vr::LeafI_1834, vr::StemI_1846, vr::DeadI_1858}},
    {Nutrient::Se, {vr::LeafSe_1835, vr::StemSe_1847, vr::DeadSe_1859}},
    {Nutrient::Cu, {vr::LeafCu_1836, vr::StemCu_1848, vr::DeadCu_1860}},
    {Nutrient::Mn, {vr::LeafMn_1837, vr::StemMn_1849, vr::DeadMn_1861}},
    {Nutrient::Co, {vr::LeafCo_1838, vr::StemCo_1850, vr::DeadCo_1862}},
    {Nutrient::Cl, {vr::LeafCl_1839, vr::StemCl_1851, vr::DeadCl_1863}},
    {Nutrient::Na, {vr::LeafNa_1840, vr::StemNa_1852, vr::DeadNa_1864}},
    {Nutrient::Zn, {vr::LeafZn_1841, vr::StemZn_1853, vr::DeadZn_1865}},
    {Nutrient::Mg, {vr::LeafMg_1842, vr::StemMg_1854, vr::DeadMg_1866}},
    {Nutrient::S, {vr::LeafS_1843, vr::StemS_1855, vr::DeadS_1867}},
    {Nutrient::Fe, {vr::LeafFe_1844, vr::StemFe_1856, vr::DeadFe_1868}},
    {Nutrient::K, {vr::LeafK_1845, vr::StemK_1857, vr::DeadK_1869}},
};

// The rows of a nutrient of kFixedPartOutputs; null for one not published.
const HerbagePartRows* FixedPartRows(Nutrient n);

// Output variables per herbage part and nutrient; null where the nutrient is
// not published.
using HerbagePartOutputs = std::array<std::array<OutputVariable*, kNutrientCount>, kHerbagePartCount>;

// What a paddock gained and lost since Initialize, kg DM/ha. Senescence only
// moves herbage from leaf and stem into dead material and is not a term of
// the balance: initial herbage + growth - grazed - trampled - decomposed is
// the herbage standing now.
struct PaddockMassBalance {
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

class PaddockModel : public SimObject {
public:
  explicit PaddockModel(Component* owner);
  ~PaddockModel() override;

  // Area (ha) and initial leaf, stem and dead masses (kg DM/ha). Refuses an
  // area that is not positive and negative masses.
  void SetState(Extended paddockArea, Extended inLeafMass, Extended inStemMass,
                Extended inDeadMass);
  // Nutritive value of the reference leaf, reference stem and dead material
  // as entered; the masses given to SetState are kept (-1 when not positive:
  // not given).
  void ConfigLeaf(int aCodAlimento, const NutrientProfile& contents);
  void ConfigStem(int aCodAlimento, const NutrientProfile& contents);
  void ConfigDead(int aCodAlimento, const NutrientProfile& contents);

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
  void LinkPastureAccumulation(ExternalVariable& v) { v.Connect(FInPPA); }
  void LinkPastureAccumulation(const Extended* p) { FInPPA = p; }
  void LinkMinT(ExternalVariable& v) { v.Connect(FInMinT); }
  void LinkMinT(const Extended* p) { FInMinT = p; }
  void LinkMeanT(ExternalVariable& v) { v.Connect(FInMeanT); }
  void LinkMeanT(const Extended* p) { FInMeanT = p; }
  void LinkMaxT(ExternalVariable& v) { v.Connect(FInMaxT); }
  void LinkMaxT(const Extended* p) { FInMaxT = p; }
  void LinkRad(ExternalVariable& v) { v.Connect(FInRad); }
  void LinkRad(const Extended* p) { FInRad = p; }
  void LinkNAnimals(ExternalVariable& v) { v.Connect(FInNAnimais); }
  void LinkNAnimals(const Extended* p) { FInNAnimais = p; }
  void LinkLeafIntake(ExternalVariable& v) { v.Connect(FInLeafIntake); }
  void LinkLeafIntake(const Extended* p) { FInLeafIntake = p; }
  void LinkStemIntake(ExternalVariable& v) { v.Connect(FInStemIntake); }
  void LinkStemIntake(const Extended* p) { FInStemIntake = p; }
  void LinkDeadIntake(ExternalVariable& v) { v.Connect(FInDeadIntake); }
  void LinkDeadIntake(const Extended* p) { FInDeadIntake = p; }
  void LinkMEDemand(ExternalVariable& v) { v.Connect(FInMEDemand); }
  void LinkMEDemand(const Extended* p) { FInMEDemand = p; }
  void LinkAvgLW(ExternalVariable& v) { v.Connect(FInAvgLW); }
  void LinkAvgLW(const Extended* p) { FInAvgLW = p; }
  // Empties every link.
  void Unlink();
  // Empties the links to the mob and its intake (the mob left the paddock).
  void UnlinkGrazing();

  // "Pasture Id = ", "Pasture área = ", "Grazing Eff = ", "Target Residual
  // Mass = ", the base temperatures and the temperature response, one a line.
  std::string GetStateStr() const;

  const HerbageFraction& Leaf() const { return FLeaf; }
  const HerbageFraction& Stem() const { return FStem; }
  const Feed& Dead() const { return FDead; }
  const Feed& RefLeaf() const { return FRefLeaf; }
  const Feed& RefStem() const { return FRefStem; }
  Extended InitialDead() const { return FInitialDead; }
  // The last day's leaf and stem growth, net dead accumulation and dead
  // decomposition, kg DM/ha.
  Extended LeafAcc() const { return FLeafAcc; }
  Extended StemAcc() const { return FStemAcc; }
  Extended DeadAcc() const { return FDeadAcc; }
  Extended DeadDecomp() const { return FDeadDecomp; }

  // Gains and losses since Initialize.
  const PaddockMassBalance& MassBalance() const { return FBalance; }
  // The herbage standing now (leaf and stem states and dead material), after
  // the day's grazing and trampling. The mass outputs lag: they are taken
  // when the fractions age, before the animals graze.
  Extended HerbageNow() const;

  // Outputs.
  OutputVariable& OutLeafMass() const { return FOutLeafMass; }
  OutputVariable& OutStemMass() const { return FOutStemMass; }
  OutputVariable& OutDeadMass() const { return FOutDeadMass; }
  OutputVariable& OutHerbageMass() const { return FOutHerbageMass; }
  OutputVariable& OutStockingRate() const { return FOutStockingRate; }
  OutputVariable& OutME() const { return FOutME; }
  OutputVariable& OutTDN() const { return FOutTDN; }
  OutputVariable& OutPB() const { return FOutPB; }
  OutputVariable& OutPDR() const { return FOutPDR; }
  // A content of leaf, stem or dead material (kGrazedPartOutputs and
  // kFixedPartOutputs); the nutrient must be one of those tables'.
  OutputVariable& OutPart(HerbagePart part, Nutrient n) const { return *FOutPart[Index(part)][Index(n)]; }
  const HerbagePartOutputs& PartOutputs() const { return FOutPart; }
  OutputVariable& OutPastureAccumulationRate() const { return *FOutPastureAccumulationRate; }
  OutputVariable& OutperhaDisapRate() const { return *FOutperhaDisapRate; }

private:
  friend class PaddockList;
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

  HerbageFraction FLeaf;
  HerbageFraction FStem;
  // FQtty is the dead mass, kg DM/ha.
  Feed FDead;
  // Reference leaf and stem as entered; FQtty is the initial mass.
  Feed FRefLeaf;
  Feed FRefStem;
  double FInitialDead = 0;
  double FResidualMass = -1;
  Extended FLeafAcc = 0;
  Extended FStemAcc = 0;
  Extended FDeadAcc = 0;
  PaddockMassBalance FBalance;

  // Declared in the order they are registered as outputs.
  OutputVariable& FOutLeafMass;
  OutputVariable& FOutStemMass;
  OutputVariable& FOutDeadMass;
  OutputVariable& FOutHerbageMass;
  OutputVariable& FOutStockingRate;
  OutputVariable& FOutME;
  OutputVariable& FOutTDN;
  OutputVariable& FOutPB;
  OutputVariable& FOutPDR;
  HerbagePartOutputs FOutPart{};
  OutputVariable* FOutPastureAccumulationRate;
  OutputVariable* FOutperhaDisapRate;
};

}  // namespace ostrelina
