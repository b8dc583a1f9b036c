#pragma once
// Feeds as simulation objects. SimFeed publishes a feed's composition as
// output variables other models link to; Diet is a feed the mob eats from a
// trough, accumulating the dry and as-fed matter eaten and supplied.
//
// Utilization scale. A diet's utilization is a fraction of what is supplied
// that reaches the animals: 1 means nothing is lost. The scenario gives every
// ration utilization 1 and the feeding events state trough losses as
// (100 - losses %) / 100, so both already speak in fractions; the matter
// supplied is therefore the as-fed matter eaten divided by the utilization,
// with no percent factor, in the open-offer accumulation below and in the
// supplement's fixed-offer accumulation alike.

#include <array>
#include <string>
#include <utility>

#include "kernel/sim_object.h"
#include "models/variable_rows.h"
#include "kernel/variables.h"
#include "models/nutrient_profile.h"

namespace ostrelina {

// The catalogue row of a feed's content of each nutrient, in enumeration
// order. The catalogue's row after vitamin D carries the vitamin E content.
inline constexpr vr::Row kFeedContentRows[kNutrientCount] = {vr::Porcentagem_MS_601,
                                                             vr::EM_602,
                                                             vr::EE_603,
                                                             vr::PB_604,
                                                             vr::N_FDA_605,
                                                             vr::PDR_606,
                                                             vr::NNP_607,
                                                             vr::FDN_608,
                                                             vr::FDA_615,
                                                             vr::Lignina_616,
                                                             vr::Ca_609,
                                                             vr::P_610,
                                                             vr::K_1001,
                                                             vr::S_1002,
                                                             vr::Na_1003,
                                                             vr::Cl_1004,
                                                             vr::Mg_1005,
                                                             vr::Co_1006,
                                                             vr::Cu_1007,
                                                             vr::Fe_1008,
                                                             vr::I_1009,
                                                             vr::Mn_1010,
                                                             vr::Se_1011,
                                                             vr::Zn_1012,
                                                             vr::Vit_A_617,
                                                             vr::Vit_D_618,
                                                             vr::Vit_A_618};

class SimFeed : public SimObject {
public:
  explicit SimFeed(Component* owner);

  // Stores code and quantity and writes every output; TDN, NEm and NEg
  // follow from ME.
  void SetState(int codAlimento, double qtty, const NutrientProfile& contents);

  // A feed's composition does not change during a run.
  void Calculate(double) override {}

  const std::string& FeedName() const { return feed_name_; }
  void SetFeedName(std::string name) { feed_name_ = std::move(name); }
  int CodAlimento() const { return lc_cod_alimento_; }
  double Qtty() const { return lc_qtty_; }
  void SetQtty(double qtty) { lc_qtty_ = qtty; }

  // Rewrites the TDN output from the current ME and returns it.
  OutputVariable& TDN();

  // The output of the feed's content of a nutrient.
  OutputVariable& OutNutrient(Nutrient n) { return *out_nutrient_[Index(n)]; }
  const OutputVariable& OutNutrient(Nutrient n) const { return *out_nutrient_[Index(n)]; }
  // Every content output, indexed by nutrient.
  const std::array<OutputVariable*, kNutrientCount>& NutrientOutputs() const { return out_nutrient_; }
  OutputVariable& OutELm() { return *out_e_lm_; }
  OutputVariable& OutELg() { return *out_e_lg_; }

protected:
  std::string feed_name_;
  int lc_cod_alimento_ = 0;
  Extended lc_qtty_ = 0;

  std::array<OutputVariable*, kNutrientCount> out_nutrient_{};
  OutputVariable* out_tdn_;
  OutputVariable* out_e_lm_;
  OutputVariable* out_e_lg_;
};

// A ration as the mob eats it. With the mob's intake linked it accumulates
// the dry matter eaten, converts it to as-fed matter and to the as-fed matter
// supplied (see the utilization scale above).
class Diet : public SimFeed {
public:
  explicit Diet(Component* owner);

  int Id() const { return id_; }
  void SetId(int value) { id_ = value; }
  const std::string& RecordAccess() const { return record_access_; }
  // Fraction of the supplied matter that is eaten (1 = no losses).
  double DietUtilization() const { return lc_utilization_; }

  // An ME above 10 is read as TDN (%) and converted to ME. The diet keeps its
  // code and quantity. A dry matter or a utilization that is not positive
  // would make the as-fed accumulators meaningless and is refused, leaving
  // the diet as it was.
  void SetState(const std::string& acessoRegistro, double aproveitamento, const NutrientProfile& contents,
                double cMicrobiano);

  // The mob's dry-matter intake, kg/head/day.
  void LinkMobIntake(ExternalVariable& variable) { variable.Connect(in_intake_); }
  void LinkMobIntake(const Extended* variable) { in_intake_ = variable; }
  void UnLink() { in_intake_ = nullptr; }
  bool IntakeLinked() const { return in_intake_ != nullptr; }

  // Empties the three accumulators.
  void Initialize() override;
  void Calculate(double dt) override;

  OutputVariable& OutIMSAcc() { return out_ims_acc_; }
  OutputVariable& OutIMOAcc() { return out_imo_acc_; }
  OutputVariable& OutConsumpMO() { return out_consump_mo_; }
  OutputVariable& OutMicrobialCp() { return out_c_microbiano_; }

protected:
  // "Dieta <name>" or, for a diet without a name, "Dieta <id>".
  std::string Caption() const;

  int id_ = 0;
  std::string record_access_;
  Extended lc_utilization_ = 1;
  const Extended* in_intake_ = nullptr;

  // Declared in the order they are registered as outputs.
  OutputVariable& out_ims_acc_;     // dry matter eaten, kg
  OutputVariable& out_imo_acc_;     // as-fed matter eaten, kg
  OutputVariable& out_consump_mo_;  // as-fed matter supplied, kg
  OutputVariable& out_c_microbiano_;
};

}  // namespace ostrelina
