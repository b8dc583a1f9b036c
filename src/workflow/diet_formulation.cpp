#include "workflow/diet_formulation.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "optimization/diet_optimizers.h"
#include "optimization/diet_request_setup.h"

namespace ostrelina {
namespace {

std::string Num(double v, int decimals) { return NumberFormat::Current().Number(v, 15, decimals); }

const char* Unit(DietConstraintType t) {
  if (t == ctNNP) return "% PDR";
  if (t == ctDM) return "%";
  if (t >= ctCo) return "mg/kg MS";
  return "% MS";
}

std::vector<FormulatedShare> Shares(const FeedMixture& mix) {
  std::vector<FormulatedShare> shares;
  for (int i = 0; i < mix.IngredientCount(); ++i) {
    const Ingredient& food = mix.Ingredients(i);
    shares.push_back({food.CodAlimento(), food.FeedName(), food.proportion_});
  }
  return shares;
}

// The limits of the final program the diet misses, with the amounts: DIP is
// limited in % of DM (its limits, % of CP, times the CP minimum), NPN in %
// of the diet's DIP.
std::vector<UnmetLimit> Unmet(const MinDmcDietOptimizer& worker) {
  std::vector<UnmetLimit> unmet;
  const double dip = worker.SolutionNutrient(ctDIP);
  for (int i = 0; i < kNutrientConstraintCount; ++i) {
    const auto t = static_cast<DietConstraintType>(i);
    if (t >= ctCo && !worker.MicromineralsConstrained()) continue;
    double value = worker.SolutionNutrient(t);
    if (value == -1) continue;
    double min = worker.MinLimit(t), max = worker.MaxLimit(t);
    const bool hasMin = min != MinDmcDietProblem::kUndefinedMin;
    const bool hasMax = max < MinDmcDietProblem::kUndefinedMax;
    if (t == ctDIP) {
      min *= worker.MinCP() / 100;
      max *= worker.MinCP() / 100;
    } else if (t == ctNNP) {
      value = dip > 0 ? value * 100 / dip : 0;
    }
    auto slack = [](double bound) { return 1e-6 * std::max(1.0, std::fabs(bound)); };
    if (hasMin && value < min - slack(min)) unmet.push_back({t, true, min, value, min - value, Unit(t)});
    if (hasMax && value > max + slack(max)) unmet.push_back({t, false, max, value, value - max, Unit(t)});
  }
  return unmet;
}

std::string NoDietReason(DietOptimizationScenario& optimization) {
  const TdnSweepOptimizer& optimizer = optimization.Sensitivity().Optimizer();
  const MinDmcDietOptimizer& worker = optimizer.DietOptimizer();
  const int state = optimization.OptimizationState();
  if (state == kDietRunRaised) {
    // The checks' own lines say what is wrong with the foods or limits.
    const std::string& why = optimizer.FailureMessage();
    return why.empty() ? "a formulação foi interrompida por um erro" : why;
  }
  if (state != 0 && state != kDietRelaxed) return worker.LpProblem::MsgForSolution(state);
  if (worker.SolutionState() != 0) {
    return "nem o programa relaxado tem solução (" + worker.LpProblem::MsgForSolution(worker.SolutionState()) + ")";
  }
  return "";
}

}  // namespace

std::string UnmetLimit::Text() const {
  const std::string name(DietConstraintTag(type));
  return name + " (" + (minimum ? "mínimo " : "máximo ") + Num(limit, 4) + " " + unit + "): a dieta tem " +
         Num(value, 4) + (minimum ? " (faltam " : " (passa ") + Num(missed, 4) + ")";
}

DietFormulation::DietFormulation(const DietRequest& request)
    : request_(request), optimization_(std::make_unique<DietOptimizationScenario>()) {
  ApplyDietRequest(request_, *optimization_);
}

DietFormulation::~DietFormulation() = default;

FormulationOutcome DietFormulation::RunLeastCost() {
  FormulationOutcome out;
  if (request_.run == doTDNSens) {
    out.state = -1;
    out.failure = "o pedido é de uma curva de NDT, não de uma dieta";
    return out;
  }
  optimization_->ConfigOpt(request_.run);
  try {
    optimization_->RunScenario();
  } catch (const EAbort&) {
    out.state = -1;
    out.failure = "Não foi possível formular nenhuma dieta atendendo suas especificações";
    return out;
  }
  out.state = optimization_->OptimizationState();
  out.failure = NoDietReason(*optimization_);
  if (!out.failure.empty()) return out;
  const MinDmcDietOptimizer& worker = optimization_->Sensitivity().Optimizer().DietOptimizer();
  out.hasDiet = true;
  out.relaxed = worker.Relaxed();
  out.objective = worker.FinalObjective();
  out.shares = Shares(worker.FeedMix());
  if (out.relaxed) out.unmet = Unmet(worker);
  out.performance = optimization_->SimulateFormulatedDiet();
  return out;
}

SweepOutcome DietFormulation::RunSweep() {
  SweepOutcome out;
  optimization_->ConfigOpt(doTDNSens);
  try {
    optimization_->RunScenario();
  } catch (const EAbort&) {
    out.failure = "Não foi possível formular nenhuma dieta atendendo suas especificações";
    return out;
  }
  DietOptimizationScenario& o = *optimization_;
  for (int i = 0; i < o.DietCount(); ++i) {
    out.points.push_back({o.Sensitivity().Result(i), Shares(o.RecordedFeedMix(i))});
  }
  const int best = o.Sensitivity().MinCWGCostIdx();
  if (best >= 0 && best < o.DietCount() && o.LWGCost(best) >= 0) out.cheapest = best;
  const TdnSweepOptimizer& optimizer = o.Sensitivity().Optimizer();
  if (optimizer.OptimizationState() != 0) out.stoppedAt = optimizer.MinTDN();
  return out;
}

}  // namespace ostrelina

namespace ostrelina {

void ApplyFormulatedShares(StoredDiet& diet, const std::vector<FormulatedShare>& shares) {
  for (const FormulatedShare& s : shares) {
    for (DietIngredient& i : diet.ingredients) {
      if (i.feedId == s.feedId) i.share = std::round(s.share * 100) / 100;
    }
  }
  if (diet.ingredients.empty()) return;
  auto largest = std::max_element(diet.ingredients.begin(), diet.ingredients.end(),
                                   [](const DietIngredient& a, const DietIngredient& b) { return a.share < b.share; });
  const double sum = diet.ShareSum();
  if (std::fabs(sum - 100) > 1e-9) largest->share = std::round((largest->share + 100 - sum) * 100) / 100;
}

}  // namespace ostrelina
