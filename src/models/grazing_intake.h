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
  void SetIsGrazing(bool value) { is_grazing_ = value; }
  bool IsGrazing() const { return is_grazing_; }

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
  OSTRELINA_INPUT(IMSAdj, in_dmi_adj_)
  OSTRELINA_INPUT(DMIMult, dmi_mult_)
  OSTRELINA_INPUT(AvgLW, in_avg_lw_)
  OSTRELINA_INPUT(MEDemand, me_demand_)
  OSTRELINA_INPUT(NutDMIFactor, in_nut_dmi_factor_)
  // Degradable-protein limit of the rumen (1 = none); unlinked, no limit.
  OSTRELINA_INPUT(RumenDIPFactor, in_rumen_dip_factor_)

  // Herbage of the current paddock: masses (kg DM/ha).
  OSTRELINA_INPUT(LeafMass, leaf_mass_)
  OSTRELINA_INPUT(StemMass, stem_mass_)
  OSTRELINA_INPUT(DeadMass, dead_mass_)

  // The trough (current ration): amount offered in kg DM/head/day, negative
  // for an open offer; its DM; and the NDF that limits how much of an
  // open-offer supplement is eaten.
  OSTRELINA_INPUT(SupplMass, fed_on_trough_dmi_)
  OSTRELINA_INPUT(SupplDM, in_trough_[Index(Nutrient::DM)])
  OSTRELINA_INPUT(SupplNDF, fed_on_trough_fdn_)
#undef OSTRELINA_INPUT

  // A content of a herbage part of the current paddock, and of the ration in
  // the trough (kMixedNutrients and kFibreAndVitamins).
  void LinkPart(HerbagePart part, Nutrient n, ExternalVariable& v) { v.Connect(in_part_[Index(part)][Index(n)]); }
  void LinkPart(HerbagePart part, Nutrient n, const Extended* p) { in_part_[Index(part)][Index(n)] = p; }
  void LinkTrough(Nutrient n, ExternalVariable& v) { v.Connect(in_trough_[Index(n)]); }
  void LinkTrough(Nutrient n, const Extended* p) { in_trough_[Index(n)] = p; }

  // Outputs.
  OutputVariable& OutLeafDMI() const { return *out_leaf_dmi_; }
  OutputVariable& OutStemDMI() const { return *out_stem_dmi_; }
  OutputVariable& OutDeadDMI() const { return *out_dead_dmi_; }
  OutputVariable& OutFedOnTroughDMI() const { return *out_fed_on_trough_dmi_; }
  OutputVariable& OutTotalDMI() const { return *out_total_dmi_; }
  OutputVariable& OutGrazingDMI() const { return *out_grazing_dmi_; }
  OutputVariable& OutAccDMI() const { return *out_acc_dmi_; }
  OutputVariable& OutAvgDMI() const { return *out_avg_dmi_; }
  OutputVariable& OutGrazingAccDMI() const { return *out_grazing_acc_dmi_; }
  OutputVariable& OutIngestaTDN() const { return *out_ingesta_tdn_; }
  // The day's diet content of a nutrient (DM, kMixedNutrients and
  // kFibreAndVitamins).
  OutputVariable& OutIngesta(Nutrient n) const { return *out_ingesta_[Index(n)]; }
  OutputVariable& OutNutConstraint() const { return *out_nut_constraint_; }
  OutputVariable& OutGrazConstraint() const { return *out_graz_constraint_; }
  OutputVariable& OutGrazingTime() const { return *out_grazing_time_; }
  OutputVariable& OutSupplDMIperc() const { return *out_suppl_dmi_perc_; }

  // The last grazing day's bite figures: masses in kg DM per bite, energy in
  // Mcal per bite, times in days.
  double BiteLeafMass() const { return aux_bite_leaf_mass_; }
  double BiteStemMass() const { return aux_bite_stem_mass_; }
  double BiteDeadMass() const { return aux_bite_dead_mass_; }
  double BiteEnergy() const { return aux_bite_energy_; }
  double BiteTime() const { return aux_bite_time_; }
  // Mcal/day of grazing.
  double EnergyIntakeRate() const { return aux_energy_intake_rate_; }
  // ME the animal still wants from the pasture after the supplement, Mcal/day.
  double GrazingMEDemand() const { return aux_grazing_me_demand_; }
  // Grazing time the animal would need for that ME, days.
  double DesiredGrazingTime() const { return aux_desired_gt_; }
  double BitesPerDay() const { return aux_bites_per_day_; }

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
  const Extended* Leaf(Nutrient n) const { return in_part_[Index(HerbagePart::Leaf)][Index(n)]; }
  const Extended* Stem(Nutrient n) const { return in_part_[Index(HerbagePart::Stem)][Index(n)]; }
  const Extended* Dead(Nutrient n) const { return in_part_[Index(HerbagePart::Dead)][Index(n)]; }
  const Extended* Trough(Nutrient n) const { return in_trough_[Index(n)]; }

  bool is_grazing_ = false;
  // A stop requested today while no clock runs the model.
  bool stop_pending_ = false;

  // Inputs.
  const Extended* in_dmi_adj_ = nullptr;
  const Extended* dmi_mult_ = nullptr;
  const Extended* in_avg_lw_ = nullptr;
  const Extended* me_demand_ = nullptr;
  const Extended* in_nut_dmi_factor_ = nullptr;
  const Extended* in_rumen_dip_factor_ = nullptr;
  const Extended* leaf_mass_ = nullptr;
  const Extended* stem_mass_ = nullptr;
  const Extended* dead_mass_ = nullptr;
  std::array<std::array<const Extended*, kNutrientCount>, kHerbagePartCount> in_part_{};
  std::array<const Extended*, kNutrientCount> in_trough_{};
  const Extended* fed_on_trough_dmi_ = nullptr;
  const Extended* fed_on_trough_fdn_ = nullptr;

  // Auxiliaries of the grazing routine.
  Extended aux_bite_leaf_mass_ = 0, aux_bite_stem_mass_ = 0, aux_bite_dead_mass_ = 0, aux_bite_mass_ = 0;
  Extended aux_bite_energy_ = 0, aux_bite_ndf_ = 0;
  Extended aux_mast_time_ = 0, aux_rum_time_ = 0, aux_bite_time_ = 0;
  Extended aux_energy_intake_rate_ = 0, aux_ndf_intake_rate_ = 0;
  Extended aux_grazing_me_demand_ = 0, aux_desired_gt_ = 0, aux_bites_per_day_ = 0;

  // Outputs, owned by the object's output list.
  OutputVariable *out_leaf_dmi_, *out_stem_dmi_, *out_dead_dmi_, *out_fed_on_trough_dmi_, *out_total_dmi_,
      *out_grazing_dmi_, *out_acc_dmi_, *out_avg_dmi_, *out_grazing_acc_dmi_;
  OutputVariable* out_ingesta_tdn_;
  std::array<OutputVariable*, kNutrientCount> out_ingesta_{};
  OutputVariable *out_nut_constraint_, *out_graz_constraint_, *out_grazing_time_, *out_suppl_dmi_perc_;
};

}  // namespace ostrelina
