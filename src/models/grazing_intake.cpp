#include "models/grazing_intake.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/not_given.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "models/variable_catalogue.h"
#include "models/nrc2000.h"

namespace ostrelina {
namespace {

constexpr double kNDFCap = 1.35;     // NDF intake capacity, % of live weight
constexpr double kFill = 0.017;      // indigestible-matter capacity per kg^0.85 of live weight
constexpr double kBiteLeaf = 8e-7;   // bite-mass coefficient of leaf
constexpr double kBiteStem = 1.2e-7; // bite-mass coefficient of stem
constexpr double kBiteDead = 1.2e-7; // bite-mass coefficient of dead material
// Mastication and rumination time per kg eaten, days/kg.
constexpr double kMastLeaf = 0.0005, kMastStem = 0.002, kMastDead = 0.002;
constexpr double kRumLeaf = 0.00035, kRumStem = 0.002, kRumDead = 0.003;
constexpr double kBiteTime = 3.5e-5;  // fixed time per bite, days
// Sustainable grazing time: two saturation terms and their scale (days).
constexpr double kGTFast = 2.5, kGTSlow = 0.8, kGTMax = 0.7;

// Share of the energy demand or gut capacity an open-offer supplement may fill.
constexpr double kSupplementCapShare = 0.8;
// Below this leaf mass (kg DM/ha), with little supplement, the pasture is
// grazed out.
constexpr double kSevereLeafMass = 50;
constexpr double kSmallSupplement = 2;  // kg DM/head/day
// Desired grazing time (days) beyond which the animal cannot feed itself.
constexpr double kMaxDesiredGT = 50;
// Grazing time, days, of an animal with no potential intake.
constexpr double kIdleGrazingTime = 0.2;

const char* const kSevereGrazingStopMessage =
    "A simulação foi abortada. O pastejo foi muito severo e a massa de forragem tende a zero. "
    "\r\nPor favor, considere utilizar uma taxa de lotação mais baixa ou um período mais curto "
    "de pastejo.";
const char* const kSevereGrazingAbortMessage = "A simulação será abortada. O pastejo é muito severo";

// Mass of one bite of a herbage fraction, kg DM: a fixed share of the mass up
// to a threshold, then a part that grows with the animal's size.
double BiteMass(double coefficient, double mass, double firstLimit, double secondLimit, double lw) {
  return coefficient * std::min(mass, firstLimit) / 3 +
         (lw / 300) * std::max(mass - secondLimit, 0.0) * coefficient;
}

double ValueOr(const Extended* input, double fallback) { return input ? *input : fallback; }

}  // namespace

GrazingIntakeModel::GrazingIntakeModel(Component* owner) : SimObject(owner) {
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  out_leaf_dmi_ = out(vr::IMS_Folhas_2201);
  out_stem_dmi_ = out(vr::IMS_hastes_2202);
  out_dead_dmi_ = out(vr::IMS_Material_Morto_2203);
  out_fed_on_trough_dmi_ = out(vr::FedOnTroughDMI_2213);
  out_total_dmi_ = out(vr::IMS_Total_2204);
  out_grazing_dmi_ = out(vr::GrazingDMI_2214);
  out_acc_dmi_ = out(vr::Ingestao_Acumulada_Materia_Seca_238);
  out_avg_dmi_ = out(vr::Ingestao_Media_Materia_Seca_239);
  out_grazing_acc_dmi_ = out(vr::Provisorio_1);
  // The diet's contents, in the order they are published.
  const struct {
    Nutrient nutrient;
    vr::Row row;
  } contents[] = {
      {Nutrient::DM, vr::IngestaMS_2238},
      {Nutrient::ME, vr::Ingesta_EM_2205},
      {Nutrient::CP, vr::Ingesta_PB_2206},
      {Nutrient::DIP, vr::Ingesta_PDR_2207},
      {Nutrient::EE, vr::IngestaEE_2216},
      {Nutrient::NPN, vr::IngestaNNP_2217},
      {Nutrient::NDF, vr::IngestaFDN_2218},
      {Nutrient::Ca, vr::IngestaCa_2219},
      {Nutrient::P, vr::IngestaP_2220},
      {Nutrient::Na, vr::IngestaNa_2221},
      {Nutrient::K, vr::IngestaK_2222},
      {Nutrient::S, vr::IngestaS_2223},
      {Nutrient::Mg, vr::IngestaMg_2224},
      {Nutrient::Co, vr::IngestaCo_2225},
      {Nutrient::Cu, vr::IngestaCu_2226},
      {Nutrient::Fe, vr::IngestaFe_2227},
      {Nutrient::I, vr::IngestaI_2228},
      {Nutrient::Mn, vr::IngestaMn_2229},
      {Nutrient::Se, vr::IngestaSe_2230},
      {Nutrient::Zn, vr::IngestaZn_2231},
      {Nutrient::Lignin, vr::IngestaLignina_2232},
      {Nutrient::ADF, vr::IngestaFDA_2233},
      {Nutrient::VitA, vr::IngestaVitA_2234},
      {Nutrient::VitD, vr::IngestaVitD_2235},
      {Nutrient::VitE, vr::IngestaVitE_2236},
  };
  for (const auto& c : contents) {
    out_ingesta_[Index(c.nutrient)] = out(c.row);
    // TDN is published right after ME.
    if (c.nutrient == Nutrient::ME) out_ingesta_tdn_ = out(vr::IngestaTDN_2215);
  }
  out_nut_constraint_ = out(vr::Restricao_Nutricional_2208);
  out_graz_constraint_ = out(vr::Restricao_Pastejo_2209);
  out_grazing_time_ = out(vr::Tempo_Pastejo_2210);
  out_suppl_dmi_perc_ = out(vr::IMS_Perc_Suppl_2237);
}

void GrazingIntakeModel::CheckLinks() const {
  const struct {
    const Extended* input;
    const char* name;
  } required[] = {
      {leaf_mass_, "LeafMass"},
      {stem_mass_, "StemMass"},
      {dead_mass_, "DeadMass"},
      {fed_on_trough_dmi_, "FedOnTroughDMI"},
      {Leaf(Nutrient::ME), "LeafME"},
      {Stem(Nutrient::ME), "StemME"},
      {Dead(Nutrient::ME), "DeadME"},
      {Trough(Nutrient::ME), "FedOnTroughME"},
      {Leaf(Nutrient::CP), "LeafPB"},
      {Stem(Nutrient::CP), "StemPB"},
      {Dead(Nutrient::CP), "DeadPB"},
      {Trough(Nutrient::CP), "FeedOnThoughPB"},
      {Leaf(Nutrient::DIP), "LeafPDR"},
      {Stem(Nutrient::DIP), "StemPDR"},
      {Dead(Nutrient::DIP), "DeadPDR"},
      {Trough(Nutrient::DIP), "FeedOnThoughPDR"},
      // The animal's side, read every day in both modes.
      {in_avg_lw_, "AvgLW"},
      {me_demand_, "MEDemand"},
      {in_nut_dmi_factor_, "NutDMIFactor"},
  };
  for (const auto& link : required) {
    if (!link.input) {
      throw Exception(std::string("Input ") + link.name + " não foi conectado " + "à classe " +
                      ClassName());
    }
  }
}

void GrazingIntakeModel::Initialize() {
  SimObject::Initialize();
  CheckLinks();
  Calc(0);
  for (OutputVariable* intake :
       {out_total_dmi_, out_fed_on_trough_dmi_, out_leaf_dmi_, out_stem_dmi_, out_dead_dmi_}) {
    intake->SetValue(-1);
  }
  out_acc_dmi_->SetValue(0);
  out_grazing_acc_dmi_->SetValue(0);
  for (OutputVariable* content :
       {&OutIngesta(Nutrient::Ca), &OutIngesta(Nutrient::P), &OutIngesta(Nutrient::CP), out_ingesta_tdn_,
        &OutIngesta(Nutrient::DIP), out_suppl_dmi_perc_}) {
    content->SetValue(-1);
  }
}

void GrazingIntakeModel::Calculate(double dt) {
  stop_pending_ = false;
  if (is_grazing_) {
    GrazingRoutine();
  } else {
    FeedlotRoutine();
  }
  // Without a live weight there is no share of it to report.
  const double lw = *in_avg_lw_;
  out_suppl_dmi_perc_->SetValue(lw > 0 ? out_fed_on_trough_dmi_->Value() * 100 / lw : -1);
  out_acc_dmi_->SetValue(out_acc_dmi_->Value() + out_total_dmi_->Value() * dt);
  out_grazing_acc_dmi_->SetValue(out_grazing_acc_dmi_->Value() + out_grazing_dmi_->Value() * dt);
  const double t = CurrentTime();
  out_avg_dmi_->SetValue(t > 0 ? out_acc_dmi_->Value() / (dt + t) : -1);
  if (stop_pending_) throw Exception(kSevereGrazingStopMessage);
}

double GrazingIntakeModel::IntakeMultiplier() const {
  return ValueOr(dmi_mult_, 1) * ValueOr(in_dmi_adj_, 1);
}

double GrazingIntakeModel::PotentialMEIntake() {
  const double factor = *in_nut_dmi_factor_;
  out_nut_constraint_->SetValue(factor);
  const double me = OutIngesta(Nutrient::ME).Value();
  // A diet with no indigestible matter (TDN of 100 % or more) does not fill
  // the gut, so only the nutritional limit applies.
  const double indigestible = (100 - nrc2000::METoTDN(me)) / 100;
  // Rumen microbes short of degradable protein digest fibre more slowly, so
  // the gut clears less: the same limit that scales the energy demand scales
  // what fill allows (a dry-season protein supplement acts through both).
  const double dipFactor = ValueOr(in_rumen_dip_factor_, 1);
  const double rumenClearance = dipFactor > 0 && dipFactor < 1 ? dipFactor : 1;
  const double fillLimit =
      indigestible > 0
          ? kFill * std::pow(std::max(*in_avg_lw_, 0.0), 0.85) / indigestible * me * rumenClearance
          : std::numeric_limits<double>::infinity();
  const double nutritionalLimit = factor * *me_demand_;
  return std::min(fillLimit, nutritionalLimit);
}

void GrazingIntakeModel::FeedlotRoutine() {
  // The diet is the ration.
  for (std::size_t n = 0; n < in_trough_.size(); ++n) {
    if (in_trough_[n] && out_ingesta_[n]) out_ingesta_[n]->SetValue(*in_trough_[n]);
  }
  const double me = OutIngesta(Nutrient::ME).Value();
  out_ingesta_tdn_->SetValue(nrc2000::METoTDN(me));
  out_graz_constraint_->SetValue(1);

  double dmi;
  if (fed_on_trough_dmi_ && *fed_on_trough_dmi_ >= 0) {
    dmi = *fed_on_trough_dmi_;
  } else {
    // Open offer: what demand and gut fill allow; never a negative intake.
    const double potential = PotentialMEIntake();
    dmi = me > 0 ? std::max(IntakeMultiplier() * potential / me, 0.0) : 1;
  }
  out_leaf_dmi_->SetValue(0);
  out_stem_dmi_->SetValue(0);
  out_dead_dmi_->SetValue(0);
  out_grazing_dmi_->SetValue(0);
  out_fed_on_trough_dmi_->SetValue(dmi);
  out_total_dmi_->SetValue(dmi);
  // Cattle in the feedlot do not graze, so the mob pays no grazing activity.
  out_grazing_time_->SetValue(0);
}

double GrazingIntakeModel::SupplementEaten() const {
  if (!fed_on_trough_dmi_) return 0;
  const double offered = *fed_on_trough_dmi_;
  const double rationME = *Trough(Nutrient::ME);
  if (rationME > 0) {
    if (offered >= 0) return offered;
    // Open offer: limited by the NDF the animal can hold (no limit for a
    // ration without NDF) and by its energy demand.
    const double ndf = ValueOr(fed_on_trough_fdn_, 0);
    const double fillCap = ndf > 0 ? kNDFCap * *in_avg_lw_ / ndf
                                   : std::numeric_limits<double>::infinity();
    const double cap = kSupplementCapShare * std::min(fillCap, *me_demand_ / rationME);
    return std::max(cap, 0.0);
  }
  return offered >= 0 ? offered : 0;
}

void GrazingIntakeModel::GrazingRoutine() {
  // 1-3. The supplement first.
  const double supplement = SupplementEaten();
  const double leafMass = std::max(*leaf_mass_, 0.0);
  const double stemMass = std::max(*stem_mass_, 0.0);
  const double deadMass = std::max(*dead_mass_, 0.0);
  if (supplement <= kSmallSupplement && leafMass < kSevereLeafMass) StopAfterThisDay();
  out_fed_on_trough_dmi_->SetValue(supplement);

  // 4-6. One bite: its mass, energy and fibre, and the time it costs.
  const double lw = std::max(*in_avg_lw_, 0.0);
  aux_bite_leaf_mass_ = BiteMass(kBiteLeaf, leafMass, 300, 300, lw);
  aux_bite_stem_mass_ = BiteMass(kBiteStem, stemMass, 500, 500, lw);
  aux_bite_dead_mass_ = BiteMass(kBiteDead, deadMass, 500, 800, lw);
  aux_bite_energy_ = *Leaf(Nutrient::ME) * aux_bite_leaf_mass_ + *Stem(Nutrient::ME) * aux_bite_stem_mass_ +
                   *Dead(Nutrient::ME) * aux_bite_dead_mass_;
  aux_bite_ndf_ = ValueOr(Leaf(Nutrient::NDF), 0) * aux_bite_leaf_mass_ +
                ValueOr(Stem(Nutrient::NDF), 0) * aux_bite_stem_mass_ +
                ValueOr(Dead(Nutrient::NDF), 0) * aux_bite_dead_mass_;
  aux_bite_mass_ = aux_bite_leaf_mass_ + aux_bite_stem_mass_ + aux_bite_dead_mass_;
  aux_mast_time_ = aux_bite_leaf_mass_ * kMastLeaf + aux_bite_stem_mass_ * kMastStem +
                 aux_bite_dead_mass_ * kMastDead;
  aux_rum_time_ =
      aux_bite_leaf_mass_ * kRumLeaf + aux_bite_stem_mass_ * kRumStem + aux_bite_dead_mass_ * kRumDead;
  // Never below the fixed time per bite, so the rates below are finite.
  aux_bite_time_ = aux_rum_time_ + aux_mast_time_ + kBiteTime;
  aux_energy_intake_rate_ = aux_bite_energy_ / aux_bite_time_;
  aux_ndf_intake_rate_ = aux_bite_ndf_ / aux_bite_time_;

  // 7. Grazing time.
  const double multiplier = IntakeMultiplier();
  const double potential = PotentialMEIntake();
  if (potential <= 0) {
    out_grazing_time_->SetValue(kIdleGrazingTime);
  } else {
    aux_grazing_me_demand_ = potential - *Trough(Nutrient::ME) * supplement;
    // The supplement may already cover the demand: no grazing wanted. With
    // demand left and no energy in the sward, no grazing time suffices.
    if (aux_grazing_me_demand_ <= 0) {
      aux_desired_gt_ = 0;
    } else if (aux_energy_intake_rate_ > 0) {
      aux_desired_gt_ = aux_grazing_me_demand_ / aux_energy_intake_rate_;
    } else {
      aux_desired_gt_ = std::numeric_limits<double>::infinity();
    }
    if (aux_desired_gt_ > kMaxDesiredGT) Abort(kSevereGrazingAbortMessage);
    const double sustainable = (0.65 * (1 - std::exp(-kGTFast * aux_desired_gt_)) +
                                0.35 * (1 - std::exp(-kGTSlow * aux_desired_gt_))) *
                               kGTMax;
    out_grazing_time_->SetValue(std::min(aux_desired_gt_, sustainable) * multiplier);
    // Wanting no grazing is not a constraint.
    out_graz_constraint_->SetValue(
        aux_desired_gt_ > 0 ? out_grazing_time_->Value() / aux_desired_gt_ : 1);
  }

  // 8. Intake by fraction.
  aux_bites_per_day_ = out_grazing_time_->Value() / aux_bite_time_;
  const double leafDMI = aux_bites_per_day_ * aux_bite_leaf_mass_;
  const double stemDMI = aux_bites_per_day_ * aux_bite_stem_mass_;
  const double deadDMI = aux_bites_per_day_ * aux_bite_dead_mass_;
  out_leaf_dmi_->SetValue(leafDMI);
  out_stem_dmi_->SetValue(stemDMI);
  out_dead_dmi_->SetValue(deadDMI);
  const double grazingDMI = leafDMI + stemDMI + deadDMI;
  out_grazing_dmi_->SetValue(grazingDMI);
  const double totalDMI = supplement + grazingDMI;
  out_total_dmi_->SetValue(totalDMI);

  // 9. The day's diet: intake-weighted contents. On a day without intake
  // there is no diet to weigh, and yesterday's contents stand. A content
  // that something eaten today does not give is not given for the diet:
  // averaged in, the mark would pass for a figure.
  if (totalDMI > 0) {
    const double eaten[] = {supplement, leafDMI, stemDMI, deadDMI};
    for (Nutrient n : kMixedNutrients) {
      const Extended* const sources[] = {Trough(n), Leaf(n), Stem(n), Dead(n)};
      if (!sources[0] || !sources[1] || !sources[2] || !sources[3]) continue;
      double sum = 0;
      bool given = true;
      for (int k = 0; k < 4; ++k) {
        if (eaten[k] <= 0) continue;
        given = given && IsGiven(*sources[k]);
        sum += eaten[k] * *sources[k];
      }
      OutIngesta(n).SetValue(given ? sum / totalDMI : kNotGiven);
    }
    out_ingesta_tdn_->SetValue(nrc2000::METoTDN(OutIngesta(Nutrient::ME).Value()));
    // Fibre fractions and vitamins, weighed the same way from the ration and
    // the herbage parts' feeds.
    for (Nutrient n : kFibreAndVitamins) {
      const Extended* const sources[] = {Trough(n), Leaf(n), Stem(n), Dead(n)};
      double sum = 0;
      bool given = true;
      for (int k = 0; k < 4; ++k) {
        if (eaten[k] <= 0) continue;
        given = given && sources[k] && IsGiven(*sources[k]);
        if (given) sum += eaten[k] * *sources[k];
      }
      OutIngesta(n).SetValue(given ? sum / totalDMI : kNotGiven);
    }
  }
}

void GrazingIntakeModel::StopAfterThisDay() {
  if (SimulationControl* clock = SimControl()) {
    clock->EndEarly(kSevereGrazingStopMessage);
    CurrentUserInteraction().ShowWarning(kSevereGrazingStopMessage);
  } else {
    stop_pending_ = true;
  }
}

void GrazingIntakeModel::Abort(const std::string& message) {
  if (SimulationControl* clock = SimControl()) clock->AbortSim(message);
  throw Exception(message);
}

}  // namespace ostrelina
