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
  void ConfigLeaf(int codAlimento, const NutrientProfile& contents);
  void ConfigStem(int codAlimento, const NutrientProfile& contents);
  void ConfigDead(int codAlimento, const NutrientProfile& contents);

  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  Extended PaddockArea() const { return paddock_area_; }
  // Refuses an area that is not positive (the stocking rate divides by it).
  void SetPaddockArea(Extended area);

  // Grazing efficiency as a fraction; 1 (no trampling) until a grazing
  // event sets it.
  double GrazingEff() const { return grazing_eff_; }
  // Takes percent: above 100 or not positive is refused.
  void SetGrazingEff(double percent);
  // Target residual herbage mass, kg DM/ha; -1 when none was given. Stored
  // for the grazing event; the paddock's calculation does not use it.
  double TargetResidualMass() const { return residual_mass_; }
  // -1 or 0 mean "no target" (continuous grazing); any other value below
  // 500 kg DM/ha is refused.
  void SetTargetResidualMass(double mass);

  // Pasture growth response, written by the growing/finishing model: lower
  // base temperature and upper limit (°C) and growth per degree-day above
  // the base (kg DM/ha/°C/day).
  double PastureLBT() const { return pasture_lbt_; }
  void SetPastureLBT(double temp) { pasture_lbt_ = temp; }
  double PastureUBT() const { return pasture_ubt_; }
  void SetPastureUBT(double temp) { pasture_ubt_ = temp; }
  double PasturePGRDDSlope() const { return pasture_pgr_dd_slope_; }
  void SetPasturePGRDDSlope(double slope) { pasture_pgr_dd_slope_ = slope; }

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
  void LinkPastureAccumulation(ExternalVariable& v) { v.Connect(in_ppa_); }
  void LinkPastureAccumulation(const Extended* p) { in_ppa_ = p; }
  void LinkMinT(ExternalVariable& v) { v.Connect(in_min_t_); }
  void LinkMinT(const Extended* p) { in_min_t_ = p; }
  void LinkMeanT(ExternalVariable& v) { v.Connect(in_mean_t_); }
  void LinkMeanT(const Extended* p) { in_mean_t_ = p; }
  void LinkMaxT(ExternalVariable& v) { v.Connect(in_max_t_); }
  void LinkMaxT(const Extended* p) { in_max_t_ = p; }
  void LinkRad(ExternalVariable& v) { v.Connect(in_rad_); }
  void LinkRad(const Extended* p) { in_rad_ = p; }
  void LinkNAnimals(ExternalVariable& v) { v.Connect(in_n_animais_); }
  void LinkNAnimals(const Extended* p) { in_n_animais_ = p; }
  void LinkLeafIntake(ExternalVariable& v) { v.Connect(in_leaf_intake_); }
  void LinkLeafIntake(const Extended* p) { in_leaf_intake_ = p; }
  void LinkStemIntake(ExternalVariable& v) { v.Connect(in_stem_intake_); }
  void LinkStemIntake(const Extended* p) { in_stem_intake_ = p; }
  void LinkDeadIntake(ExternalVariable& v) { v.Connect(in_dead_intake_); }
  void LinkDeadIntake(const Extended* p) { in_dead_intake_ = p; }
  void LinkMEDemand(ExternalVariable& v) { v.Connect(in_me_demand_); }
  void LinkMEDemand(const Extended* p) { in_me_demand_ = p; }
  void LinkAvgLW(ExternalVariable& v) { v.Connect(in_avg_lw_); }
  void LinkAvgLW(const Extended* p) { in_avg_lw_ = p; }
  // Empties every link.
  void Unlink();
  // Empties the links to the mob and its intake (the mob left the paddock).
  void UnlinkGrazing();

  // "Pasture Id = ", "Pasture área = ", "Grazing Eff = ", "Target Residual
  // Mass = ", the base temperatures and the temperature response, one a line.
  std::string GetStateStr() const;

  const HerbageFraction& Leaf() const { return leaf_; }
  const HerbageFraction& Stem() const { return stem_; }
  const Feed& Dead() const { return dead_; }
  const Feed& RefLeaf() const { return ref_leaf_; }
  const Feed& RefStem() const { return ref_stem_; }
  Extended InitialDead() const { return initial_dead_; }
  // The last day's leaf and stem growth, net dead accumulation and dead
  // decomposition, kg DM/ha.
  Extended LeafAcc() const { return leaf_acc_; }
  Extended StemAcc() const { return stem_acc_; }
  Extended DeadAcc() const { return dead_acc_; }
  Extended DeadDecomp() const { return dead_decomp_; }

  // Gains and losses since Initialize.
  const PaddockMassBalance& MassBalance() const { return balance_; }
  // The herbage standing now (leaf and stem states and dead material), after
  // the day's grazing and trampling. The mass outputs lag: they are taken
  // when the fractions age, before the animals graze.
  Extended HerbageNow() const;

  // Outputs.
  OutputVariable& OutLeafMass() const { return out_leaf_mass_; }
  OutputVariable& OutStemMass() const { return out_stem_mass_; }
  OutputVariable& OutDeadMass() const { return out_dead_mass_; }
  OutputVariable& OutHerbageMass() const { return out_herbage_mass_; }
  OutputVariable& OutStockingRate() const { return out_stocking_rate_; }
  OutputVariable& OutME() const { return out_me_; }
  OutputVariable& OutTDN() const { return out_tdn_; }
  OutputVariable& OutPB() const { return out_pb_; }
  OutputVariable& OutPDR() const { return out_pdr_; }
  // A content of leaf, stem or dead material (kGrazedPartOutputs and
  // kFixedPartOutputs); the nutrient must be one of those tables'.
  OutputVariable& OutPart(HerbagePart part, Nutrient n) const { return *out_part_[Index(part)][Index(n)]; }
  const HerbagePartOutputs& PartOutputs() const { return out_part_; }
  OutputVariable& OutPastureAccumulationRate() const { return *out_pasture_accumulation_rate_; }
  OutputVariable& OutperhaDisapRate() const { return *outperha_disap_rate_; }

private:
  friend class PaddockList;
  // The list's placeholder: area 0 and masses -1, never calculated.
  void SetPlaceholderState();
  // Leaf, stem and whole-herbage energy and protein from the fractions and
  // the dead material.
  void PublishNutritiveValues();

  int id_ = 0;
  Extended paddock_area_ = 0;
  double dead_decomp_ = 0;
  double grazing_eff_ = 1;
  double pasture_lbt_ = 10;
  double pasture_ubt_ = 25;
  double pasture_pgr_dd_slope_ = 9;

  const Extended* in_me_demand_ = nullptr;
  const Extended* in_avg_lw_ = nullptr;
  const Extended* in_ppa_ = nullptr;
  const Extended* in_leaf_intake_ = nullptr;
  const Extended* in_stem_intake_ = nullptr;
  const Extended* in_dead_intake_ = nullptr;
  const Extended* in_n_animais_ = nullptr;
  const Extended* in_min_t_ = nullptr;
  const Extended* in_mean_t_ = nullptr;
  const Extended* in_max_t_ = nullptr;
  const Extended* in_rad_ = nullptr;

  HerbageFraction leaf_;
  HerbageFraction stem_;
  // qtty_ is the dead mass, kg DM/ha.
  Feed dead_;
  // Reference leaf and stem as entered; qtty_ is the initial mass.
  Feed ref_leaf_;
  Feed ref_stem_;
  double initial_dead_ = 0;
  double residual_mass_ = -1;
  Extended leaf_acc_ = 0;
  Extended stem_acc_ = 0;
  Extended dead_acc_ = 0;
  PaddockMassBalance balance_;

  // Declared in the order they are registered as outputs.
  OutputVariable& out_leaf_mass_;
  OutputVariable& out_stem_mass_;
  OutputVariable& out_dead_mass_;
  OutputVariable& out_herbage_mass_;
  OutputVariable& out_stocking_rate_;
  OutputVariable& out_me_;
  OutputVariable& out_tdn_;
  OutputVariable& out_pb_;
  OutputVariable& out_pdr_;
  HerbagePartOutputs out_part_{};
  OutputVariable* out_pasture_accumulation_rate_;
  OutputVariable* outperha_disap_rate_;
};

}  // namespace ostrelina
