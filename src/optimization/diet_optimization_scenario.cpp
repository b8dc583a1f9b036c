#include "optimization/diet_optimization_scenario.h"

#include <algorithm>
#include <vector>

#include "common/currency.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "common/user_interaction.h"
#include "models/variable_catalogue.h"
#include "models/economics.h"
#include "models/nrc2000.h"
#include "models/ration_list.h"
#include "models/mob_model.h"

namespace ostrelina {
namespace {

const char* const kNoDietMessage = "Não foi possível formular nenhuma dieta atendendo suas especificações";
const char* const kOptimizedMessage = "Dieta otimizada com sucesso";

// Share-weighted mean of one value of the mixture's ingredients; 0 when no
// ingredient has a share, not given when an ingredient in the mixture does
// not give it. The mixture itself keeps only the major nutrients up to date,
// and nothing at all before its first update.
// Price of the mixture per tonne of dry matter: the share-weighted mean of
// the ingredients' prices, which are per tonne of their dry matter.
double MixturePrice(const FeedMixture& mix) {
  double total = 0, sum = 0;
  for (int i = 0; i < mix.IngredientCount(); ++i) {
    const Ingredient& ingredient = mix.Ingredients(i);
    total += ingredient.proportion_;
    sum += ingredient.proportion_ * ingredient.price_;
  }
  return total != 0 ? sum / total : 0;
}

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---------------------------------------------------------------------------
// TdnSensitivityScenario

TdnSensitivityScenario::TdnSensitivityScenario() : tdn_sweep_optimizer_(std::make_unique<TdnSweepOptimizer>()) {
  adj_table_.AddVariable(CatalogueRow(vr::Ajuste_IMS_3002));
  adj_table_.AddVariable(CatalogueRow(vr::Ajuste_ganho_magro_3003));
  adj_table_.AddVariable(CatalogueRow(vr::Ajuste_peso_adulto_3004));
  adj_table_.AddVariable(CatalogueRow(vr::Ajuste_exig_mantenca_3005));
  adj_table_.AddVariable(CatalogueRow(vr::Ajuste_eficiencia_ruminal_3006));

  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  o.SetOnBeforeTDNsOptimize([this](TdnSweepOptimizer&) { BeforeOptimize(); });
  o.SetOnBeforeMCDMOptimize([this](TdnSweepOptimizer&) { BeforeOptimize(); });
  o.SetOnMCDMFormulate([this](TdnSweepOptimizer&) { RecordDiet(); });
  o.SetOnTDNsRationFormulate([this](TdnSweepOptimizer&) { RecordDiet(); });
}

TdnSensitivityScenario::~TdnSensitivityScenario() = default;

void TdnSensitivityScenario::ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria,
                                     double pesoAdulto, double coefMantenca, double coefIMS, double coefPB,
                                     double pesoInicialMedio, double condCorpMed, double rendimento,
                                     double ajusteIMS, double ajustePB, double finalLW, int nAnimais) {
  acesso_registro_ = acessoRegistro;
  coef_peso_maturidade_categoria_ = coefPesoMaturidadeCategoria;
  peso_adulto_ = pesoAdulto;
  coef_mantenca_ = coefMantenca;
  coef_ims_ = coefIMS;
  coef_pb_ = coefPB;
  peso_inicial_medio_ = pesoInicialMedio;
  cond_corp_med_ = condCorpMed;
  rendimento_ = rendimento;
  ajuste_ims_ = ajusteIMS;
  ajuste_pb_ = ajustePB;
  constr_final_lw_ = finalLW;
  n_animais_ = nAnimais;
}

void TdnSensitivityScenario::ConfigDMIModel(DmiModel aDMIModel, double maxNDFI, double aDMIMult, double fixedDMI,
                                       double aLWPercDMI) {
  dmi_model_ = aDMIModel;
  max_ndfi_ = maxNDFI;
  dmi_mult_ = aDMIMult;
  fixed_dmi_ = fixedDMI;
  lw_perc_dmi_ = aLWPercDMI;
}

void TdnSensitivityScenario::ConfigOpt(bool calcPBconstraint, bool calcPDRconstraint) {
  calc_pb_constraint_ = calcPBconstraint;
  calc_pdr_constraint_ = calcPDRconstraint;
}

void TdnSensitivityScenario::AddDietConstraint(DietConstraintType cType, double cValue, char cSense) {
  if (cType < 0 || cType >= kNutrientConstraintCount) return;
  if (cSense == 'G') {
    SetMinLimit(cType, cValue);
  } else {
    SetMaxLimit(cType, cValue);
  }
}

void TdnSensitivityScenario::AddTech(int startDay, int endDay, double techDailyCost, double techDMIMult,
                                double techSMult, double techMatWtMult, double techMaintMult,
                                double techRumenEffMult) {
  cost_table_.AddTableRecord(startDay, endDay, techDailyCost);
  const double multipliers[] = {techDMIMult, techSMult, techMatWtMult, techMaintMult, techRumenEffMult};
  for (int v = 0; v < 5; ++v) adj_table_.AddTableRecord(v, startDay, endDay, multipliers[v]);
}

// The limits the optimizer formulates with, from the requirements of the
// animals of the last simulation. Whatever the switches, the CP minimum is
// at least 10 % of DM and the DIP minimum between 60 and 80 % of CP, and the
// DIP maximum lies just above the minimum.
void TdnSensitivityScenario::UpdateLimits() {
  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  double cpReq = -1, dipReq = -1, caReq = -1, pReq = -1;
  if (stocking_finishing_model_) {
    const MobModel& mob = stocking_finishing_model_->Model().Mob();
    cpReq = mob.OutCPReq().Value();
    dipReq = mob.OutDIPReq().Value();
    caReq = mob.OutCaReq().Value();
    pReq = mob.OutPReq().Value();
  }
  if (calc_pb_constraint_ && cpReq > o.MinCP()) o.SetMinCP(cpReq);
  if (calc_pdr_constraint_ && o.MinCP() > 0) o.SetMinDIP(dipReq * 100 / o.MinCP());
  if (!(o.MinCP() > 10)) o.SetMinCP(10);
  if (!(o.MinDIP() > 60)) {
    o.SetMinDIP(60);
  } else if (o.MinDIP() >= 80) {
    o.SetMinDIP(80);
  }
  o.SetMaxDIP((pdr_max_tol_ / 100 + 1) * o.MinDIP());
  if (calc_ca_req_) o.SetMinCa(std::max(caReq, MinCa()));
  if (calc_p_req_) o.SetMinP(std::max(pReq, MinP()));
}

// Runs a new growth scenario: the animals in a feedlot on one ration, until
// they reach the final weight or the longest feeding period.
bool TdnSensitivityScenario::SimulateDiet(bool useSolution) {
  stocking_finishing_model_.reset();
  stocking_finishing_model_ = std::make_unique<GrowingFinishingScenario>();
  GrowingFinishingScenario& scenario = *stocking_finishing_model_;
  const TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  const FeedMixture& mix = o.DietOptimizer().FeedMix();

  // The ration: the formulated diet when there is one worth the name,
  // otherwise a provisional diet at the TDN level being formulated, made up
  // from the limits. DIP and NPN in % of DM.
  RationComposition c;
  if (useSolution && mix.TDN() > kMinSimulatedTDN) {
    const NutrientProfile& m = mix.nutrients_;
    c = {m[Nutrient::DM],  mix.TDN(),        m[Nutrient::EE],  m[Nutrient::CP], m[Nutrient::ADIN],
         m[Nutrient::DIP], m[Nutrient::NPN], m[Nutrient::NDF], m[Nutrient::ADF]};
  } else {
    // A limit that is not defined (-1) contributes nothing to the ration.
    const double dip = 0.7 * o.MinCP() > 7 ? 0.7 * o.MinCP() : 7;
    const double npnOfDIP = std::max(o.MinNPN(), 0.0);
    const double ndf = std::max(o.MinNDF(), 0.0);
    c = {std::max(o.MinDM(), 8.0), o.CurrentTDNConstraint(), std::max(o.MinEE(), 0.0), std::max(o.MinCP(), 10.0),
         1, dip, dip * npnOfDIP / 100, ndf, 0.6 * ndf};
  }
  if (c.tdn <= kMinSimulatedTDN) return false;

  scenario.ConfigBovine(acesso_registro_, coef_peso_maturidade_categoria_, static_cast<int>(peso_adulto_),
                        coef_mantenca_, coef_ims_, coef_pb_, peso_inicial_medio_, cond_corp_med_, rendimento_,
                        ajuste_ims_, ajuste_pb_, constr_final_lw_, n_animais_);
  scenario.ConfigEndSim(true);
  scenario.ConfigDMIModel(dmi_model_, max_ndfi_, dmi_mult_, fixed_dmi_, lw_perc_dmi_);
  scenario.ConfigSim(0, 1, "dias", 7, max_feeding_time_, nullptr);

  // The ration takes degradable protein in % of CP and non-protein nitrogen
  // in % of the degradable protein; its price is per tonne as fed, which the
  // economics turn back into the mixture's price per tonne of DM with the
  // same DM content.
  const double dipOfCP = c.cp > 0 ? c.dip * 100 / c.cp : 0;
  const double npnOfDIP = c.dip > 0 ? c.npn * 100 / c.dip : 0;
  const Currency asFedPrice = Currency::FromDouble(MixturePrice(mix) * c.dm / 100);
  NutrientProfile contents;
  // Lignin, the minerals and the vitamins as the mixture mixes them.
  for (Nutrient n : kAllNutrients) {
    if (Index(n) >= Index(Nutrient::Lignin)) contents[n] = mix.MixedValue(n);
  }
  contents[Nutrient::DM] = c.dm;
  contents[Nutrient::ME] = nrc2000::TDNToME(c.tdn);
  contents[Nutrient::EE] = c.ee;
  contents[Nutrient::CP] = c.cp;
  contents[Nutrient::ADIN] = c.nAdf;
  contents[Nutrient::DIP] = dipOfCP;
  contents[Nutrient::NPN] = npnOfDIP;
  contents[Nutrient::NDF] = c.ndf;
  contents[Nutrient::ADF] = c.adf;
  scenario.AddDiet(1, "", asFedPrice, contents, crescimento_microbiano_);
  scenario.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, 1, -1, 0, 0);
  for (int i = 0; i < cost_table_.Count(); ++i) {
    scenario.AddTechnology(static_cast<int>(cost_table_.StartTime(i)), static_cast<int>(cost_table_.EndTime(i)),
                     cost_table_.Value(i), adj_table_.VariableValue(0, i), adj_table_.VariableValue(1, i),
                     adj_table_.VariableValue(2, i), adj_table_.VariableValue(3, i), adj_table_.VariableValue(4, i));
  }
  scenario.RunScenario();
  return true;
}

DietPerformance TdnSensitivityScenario::Performance() const {
  const GrowingFinishingModel& model = stocking_finishing_model_->Model();
  const MobModel& mob = model.Mob();
  DietPerformance row;
  row.tdnLevel = model.DietsQueue().OutTDN().Value();
  row.feedingPeriod = stocking_finishing_model_->SimTime();
  row.finalLW = mob.OutCurrLW().Value();
  row.avgLWG = mob.OutAvgLWG().Value();
  row.avgDMI = mob.OutAvgDMI().Value();
  row.rationCost = MixturePrice(tdn_sweep_optimizer_->DietOptimizer().FeedMix());
  row.feedingCost = model.Economics().OutFeedingCost().Value();
  // Animals that gained nothing have no cost per kg of gain.
  const double gain = mob.OutAccLWG().Value();
  row.lwgCost = gain > 0 ? row.feedingCost / gain : -1;
  return row;
}

void TdnSensitivityScenario::BeforeOptimize() {
  if (!calc_pb_constraint_ && !calc_pdr_constraint_) return;
  SetMinTDN(tdn_sweep_optimizer_->CurrentTDNConstraint());
  SimulateDiet(false);
  UpdateLimits();
}

void TdnSensitivityScenario::RecordDiet() {
  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  if (o.OptimizationState() > 0) return;
  FeedMix().CopyFeedMix(o.GetCurrentFeedMix());
  const bool simulated = SimulateDiet(true);
  UpdateLimits();

  const int k = DietCount();
  if (k >= 1) {
    results_.resize(static_cast<size_t>(k) + 1);
    DietPerformance row;
    if (simulated) {
      row = Performance();
    } else {
      // Too poor to feed: only what the diet itself says.
      row.tdnLevel = o.GetCurrentFeedMix().TDN();
      row.rationCost = MixturePrice(o.GetCurrentFeedMix());
    }
    const size_t at = static_cast<size_t>(k - 1);
    results_[at] = row;
    // A diet without a cost per kg of gain never ranks as the cheapest, and
    // any diet with one ranks above it.
    const DietPerformance& best = results_.at(static_cast<size_t>(min_cwg_cost_idx_));
    if (row.lwgCost >= 0 && (best.lwgCost < 0 || row.lwgCost < best.lwgCost)) min_cwg_cost_idx_ = k - 1;
    if (row.feedingCost >= 0 && row.feedingCost < results_.at(static_cast<size_t>(min_cwg_cost_idx_)).feedingCost) {
      min_feeding_cost_idx_ = k - 1;
    }
  }
  if (on_ration_formulate_) on_ration_formulate_(*this);
}

void TdnSensitivityScenario::RunMCDM() {
  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  o.MirrorDMCDProblem(*this);
  UpdateLimits();
  optimization_state_ = o.RunMCDM();
  // The least-cost diet is recorded without a result row of its own; keep
  // one row per recorded diet and the next.
  if (results_.size() < static_cast<size_t>(DietCount()) + 1) results_.resize(static_cast<size_t>(DietCount()) + 1);
  if (optimization_state_ == 0) {
    FeedMix().CopyFeedMix(o.GetCurrentFeedMix());
    CurrentUserInteraction().ShowMessage(kOptimizedMessage);
    if (on_ration_formulate_) on_ration_formulate_(*this);
  }
}

void TdnSensitivityScenario::RunTDNS(double fromTDN, double toTDN, double tdnInterval) {
  min_cwg_cost_idx_ = 0;
  min_feeding_cost_idx_ = 0;
  results_.clear();
  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  o.Clear();
  o.MirrorDMCDProblem(*this);
  o.Run(fromTDN, toTDN, tdnInterval);
  if (DietCount() == 0) {
    CurrentUserInteraction().ShowWarning(kNoDietMessage);
    throw EAbort();
  }
}

void TdnSensitivityScenario::RunMCLWG(double fromTDN, double toTDN, double precision) {
  double half = (toTDN - fromTDN) / 2;
  double mid = fromTDN + half;
  while (half > precision) {
    RunTDNS(mid - half, mid + half, half / 10);
    mid = TDNLevel(min_cwg_cost_idx_);
    half = half / 10;
  }
  SetMinTDN(mid);
  RunMCDM();
}

void TdnSensitivityScenario::RunMFC(double fromTDN, double toTDN, double precision) {
  RunMCLWG(fromTDN, toTDN, precision);
}

std::optional<DietPerformance> TdnSensitivityScenario::SimulateFormulatedDiet() {
  TdnSweepOptimizer& o = *tdn_sweep_optimizer_;
  const MinDmcDietOptimizer& worker = o.DietOptimizer();
  const FeedMixture& mix = o.GetCurrentFeedMix();
  if (worker.SolutionState() != 0 || mix.IngredientCount() == 0) return std::nullopt;
  if (mix.TDN() < GrowingFinishingModel::kMinFeedlotTDN) return std::nullopt;
  if (!SimulateDiet(true)) return std::nullopt;
  return Performance();
}

std::string TdnSensitivityScenario::TDNsText() const {
  const NumberFormat& f = NumberFormat::Current();
  auto n = [&](double value) { return f.Number(value, 6, 3); };
  std::vector<std::string> lines;
  lines.push_back("Model Calculation of CP Constraints: " + TrueFalse(calc_pb_constraint_));
  lines.push_back("Model Calculation of DIP Constraints: " + TrueFalse(calc_pdr_constraint_));
  lines.emplace_back();
  if (results_.size() > 1) {
    lines.emplace_back("    TDNLevel    RationCost      AvgLWG     AvgDMI");
    for (int i = 0; i < DietCount(); ++i) {
      const DietPerformance& r = Result(i);
      lines.push_back("     " + n(r.tdnLevel) + "        " + n(r.rationCost) + "         " + n(r.avgLWG) +
                      "      " + n(r.avgDMI));
    }
    lines.emplace_back("    TDNLevel  FeedingPeriod   FinalLWG  FeedingCost  LWGCost");
    for (int i = 0; i < DietCount(); ++i) {
      const DietPerformance& r = Result(i);
      lines.push_back("     " + n(r.tdnLevel) + "      " + n(r.feedingPeriod) + "       " + n(r.finalLW) +
                      "    " + n(r.feedingCost) + "     " + n(r.lwgCost));
    }
  }
  lines.emplace_back();
  return JoinLinesCrLf(lines) + tdn_sweep_optimizer_->SolutionString();
}

void TdnSensitivityScenario::WriteTDNs(const std::string& fileName) const { WriteTextFile(fileName, TDNsText()); }

// ---------------------------------------------------------------------------
// DietOptimizationScenario

DietOptimizationScenario::DietOptimizationScenario() : sc_diet_tdn_sensitivity_(std::make_unique<TdnSensitivityScenario>()) {
  sc_diet_tdn_sensitivity_->SetOnRationFormulate([](TdnSensitivityScenario&) {});
}

DietOptimizationScenario::~DietOptimizationScenario() = default;

void DietOptimizationScenario::ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria,
                                       int pesoAdulto, double coefMantenca, double coefIMS, double coefPB,
                                       double pesoInicialMedio, double condCorpMed, double rendimento,
                                       double ajusteIMS, double ajustePB, double finalLW, int nAnimais) {
  acesso_registro_ = acessoRegistro;
  coef_peso_maturidade_categoria_ = coefPesoMaturidadeCategoria;
  peso_adulto_ = pesoAdulto;
  coef_mantenca_ = coefMantenca;
  coef_ims_ = coefIMS;
  coef_pb_ = coefPB;
  peso_inicial_medio_ = pesoInicialMedio;
  cond_corp_med_ = condCorpMed;
  rendimento_ = rendimento;
  ajuste_ims_ = ajusteIMS;
  ajuste_pb_ = ajustePB;
  final_lw_ = finalLW;
  n_animais_ = nAnimais;
}

void DietOptimizationScenario::ConfigDMIModel(DmiModel aDMIModel, double maxNDFI, double aDMIMult, double fixedDMI,
                                         double aLWPercDMI) {
  dmi_model_ = aDMIModel;
  max_ndfi_ = maxNDFI;
  dmi_mult_ = aDMIMult;
  fixed_dmi_ = fixedDMI;
  lw_perc_dmi_ = aLWPercDMI;
}

void DietOptimizationScenario::ConfigTDNRange(double minTDN, double maxTDN, double tdnInterval) {
  min_tdn_ = minTDN;
  max_tdn_ = maxTDN;
  tdn_interval_ = tdnInterval;
}

void DietOptimizationScenario::AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion,
                                        double min, double max, double price,
                                        const NutrientProfile& contents) {
  sc_diet_tdn_sensitivity_->AddIngredient(codAlimento, nomeAlimento, proportion, min, max, price, contents);
}

void DietOptimizationScenario::AddDietConstraint(DietConstraintType cType, double cValue, char cSense) {
  sc_diet_tdn_sensitivity_->AddDietConstraint(cType, cValue, cSense);
}

void DietOptimizationScenario::AddTechnology(int startDay, int endDay, double techDailyCost, double techDMIMult,
                                  double techSMult, double techMatWtMult, double techMaintMult,
                                  double techRumenEffMult) {
  sc_diet_tdn_sensitivity_->AddTech(startDay, endDay, techDailyCost, techDMIMult, techSMult, techMatWtMult,
                                 techMaintMult, techRumenEffMult);
}

void DietOptimizationScenario::RunScenario() {
  TdnSensitivityScenario& s = *sc_diet_tdn_sensitivity_;
  // The requirements are those of one animal of the lot.
  s.ConfigBovine(acesso_registro_, coef_peso_maturidade_categoria_, peso_adulto_, coef_mantenca_, coef_ims_, coef_pb_,
                 peso_inicial_medio_, cond_corp_med_, rendimento_, ajuste_ims_, ajuste_pb_, final_lw_, 1);
  s.ConfigOpt(calc_pb_req_, calc_pdr_req_);
  s.SetCalcCaReq(calc_ca_req_);
  s.SetCalcPReq(calc_p_req_);
  s.SetCalcNNPConstraint(calc_nnp_constraint_);
  s.SetPDRMaxTol(pdr_max_tol_);
  s.ConfigDMIModel(dmi_model_, max_ndfi_, 1, -1, -1);
  s.SetMaxFeedingTime(max_feeding_time_);
  s.SetCrescimentoMicrobiano(crescimento_microbiano_);

  switch (diet_opt_type_) {
    case doMinCDM: s.RunMCDM(); break;
    case doMinTDN: s.RunMFC(min_tdn_, max_tdn_, 0.5); break;
    case doMinCWGCost: s.RunMCLWG(min_tdn_, max_tdn_, 0.5); break;
    case doTDNSens: s.RunTDNS(min_tdn_, max_tdn_, tdn_interval_); break;
    case doMaxTDN:
    case doFeedLotOpt: break;
  }
}

}  // namespace ostrelina
