#include "cli/diet_results.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/cli_output.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "optimization/min_dmc_diet_problem.h"

namespace ostrelina::cli {
namespace {

// JSON names of the nutrients (those of a diet request's limits) and their
// units, in DietConstraintType order.
struct NutrientKey {
  const char* key;
  const char* unit;
};
constexpr std::array<NutrientKey, kNutrientConstraintCount> kNutrients = {{
    {"tdn", "% MS"},  {"cp", "% MS"},      {"dm", "%"},     {"ee", "% MS"},   {"ndf", "% MS"},
    {"npn", "% PDR"}, {"dip", "% MS"},     {"ca", "% MS"},  {"p", "% MS"},    {"k", "% MS"},
    {"s", "% MS"},    {"na", "% MS"},      {"mg", "% MS"},  {"co", "mg/kg"},  {"cu", "mg/kg"},
    {"fe", "mg/kg"},  {"i", "mg/kg"},      {"mn", "mg/kg"}, {"se", "mg/kg"},  {"zn", "mg/kg"},
}};

bool IsMicromineral(DietConstraintType t) { return t >= ctCo && t <= ctZn; }

std::optional<double> DefinedMin(double value) {
  return value == MinDmcDietProblem::kUndefinedMin ? std::nullopt : std::optional<double>(value);
}
std::optional<double> DefinedMax(double value) {
  return value >= MinDmcDietProblem::kUndefinedMax ? std::nullopt : std::optional<double>(value);
}

// A bound is met up to the solver's rounding.
bool Meets(double value, const std::optional<double>& min, const std::optional<double>& max) {
  auto slack = [](double bound) { return 1e-6 * std::max(1.0, std::fabs(bound)); };
  return (!min || value >= *min - slack(*min)) && (!max || value <= *max + slack(*max));
}

std::string Num(double value, int decimals) { return NumberFormat::Current().Number(value, 15, decimals); }
std::string NumOrDash(const std::optional<double>& value, int decimals) {
  return value ? Num(*value, decimals) : "—";
}
// -1 marks a figure that could not be worked out; an infinite or undefined
// one could not be either.
std::string Figure(double value, int decimals) { return IsGiven(value) ? Num(value, decimals) : "—"; }

nlohmann::json Optional(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}
nlohmann::json FigureJson(double value) { return IsGiven(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

nlohmann::json PerformanceJson(const DietPerformance& p) {
  return {{"tdn", FigureJson(p.tdnLevel)},
          {"feeding_days", FigureJson(p.feedingPeriod)},
          {"final_weight", FigureJson(p.finalLW)},
          {"daily_gain", FigureJson(p.avgLWG)},
          {"dm_intake", FigureJson(p.avgDMI)},
          {"ration_cost", FigureJson(p.rationCost)},
          {"feeding_cost", FigureJson(p.feedingCost)},
          {"cost_per_kg_gain", FigureJson(p.lwgCost)}};
}

std::vector<DietNutrientView> NutrientViews(const MinDmcDietOptimizer& worker) {
  std::vector<DietNutrientView> views;
  const double dip = worker.SolutionNutrient(ctDIP);
  for (int i = 0; i < kNutrientConstraintCount; ++i) {
    const auto t = static_cast<DietConstraintType>(i);
    DietNutrientView v;
    v.type = t;
    v.key = kNutrients[static_cast<size_t>(i)].key;
    v.unit = kNutrients[static_cast<size_t>(i)].unit;
    v.value = worker.SolutionNutrient(t);
    v.min = DefinedMin(worker.MinLimit(t));
    v.max = DefinedMax(worker.MaxLimit(t));
    if (t == ctDIP) {
      // The program bounds DIP in % of DM: its limits (% of CP) times the CP minimum.
      const double scale = worker.MinCP() / 100;
      if (v.min) *v.min *= scale;
      if (v.max) *v.max *= scale;
    } else if (t == ctNNP) {
      v.value = dip > 0 ? v.value * 100 / dip : 0;
    }
    v.row = !IsMicromineral(t) || worker.MicromineralsConstrained();
    // A content an ingredient of the diet does not give cannot be judged
    // against its limits; it is shown not given rather than as unmet.
    v.met = v.value == -1 || Meets(v.value, v.min, v.max);
    views.push_back(std::move(v));
  }
  return views;
}

}  // namespace

DietView BuildDietView(const DietRequest& request, const DietOptimizationScenario& optimization,
                       const std::optional<DietPerformance>& performance) {
  const MinDmcDietOptimizer& worker = optimization.Sensitivity().Optimizer().DietOptimizer();
  const FeedMixture& mix = worker.FeedMix();
  DietView view;
  view.name = request.name;
  view.state = optimization.OptimizationState();
  view.objective = worker.FinalObjective();
  view.relaxed = worker.Relaxed();
  view.unmetLimits = worker.UnmetLimits();
  for (const std::string& slack : view.unmetLimits) {
    view.unmetMessages.push_back("A restrição de " + slack + " não foi atendida");
  }
  view.performance = performance;

  // As-fed amounts per unit of diet dry matter.
  double asFedTotal = 0;
  for (int i = 0; i < mix.IngredientCount(); ++i) {
    const Ingredient& food = mix.Ingredients(i);
    asFedTotal += food.proportion_ / food.nutrients_[Nutrient::DM];
  }
  for (int i = 0; i < mix.IngredientCount(); ++i) {
    const Ingredient& food = mix.Ingredients(i);
    DietIngredientView v;
    v.code = food.CodAlimento();
    v.name = food.FeedName();
    v.share = food.proportion_;
    v.shareAsFed = asFedTotal > 0 ? food.proportion_ / food.nutrients_[Nutrient::DM] / asFedTotal * 100 : 0;
    v.minShare = food.min_proportion_;
    v.maxShare = food.max_proportion_;
    v.pricePerTonneDM = food.price_;
    v.pricePerTonneAsFed = food.price_ * food.nutrients_[Nutrient::DM] / 100;
    if (performance && performance->avgDMI >= 0) {
      v.kgDMPerHeadDay = performance->avgDMI * v.share / 100;
      v.kgAsFedPerHeadDay = *v.kgDMPerHeadDay * 100 / food.nutrients_[Nutrient::DM];
    }
    view.costPerTonneDM += v.share * v.pricePerTonneDM / 100;
    view.costPerTonneAsFed += v.shareAsFed * v.pricePerTonneAsFed / 100;
    view.ingredients.push_back(std::move(v));
  }
  double shares = 0;
  for (const DietIngredientView& v : view.ingredients) shares += v.share;
  view.dmContent = asFedTotal > 0 ? shares / asFedTotal : 0;
  view.nutrients = NutrientViews(worker);
  return view;
}

nlohmann::json DietJson(const DietView& view) {
  nlohmann::json ingredients = nlohmann::json::array();
  for (const DietIngredientView& v : view.ingredients) {
    ingredients.push_back({{"code", v.code},
                           {"name", v.name},
                           {"share", v.share},
                           {"share_as_fed", v.shareAsFed},
                           {"min_share", v.minShare},
                           {"max_share", v.maxShare},
                           {"price_per_tonne", v.pricePerTonneAsFed},
                           {"price_per_tonne_dm", v.pricePerTonneDM},
                           {"kg_dm_per_head_day", Optional(v.kgDMPerHeadDay)},
                           {"kg_as_fed_per_head_day", Optional(v.kgAsFedPerHeadDay)}});
  }
  nlohmann::json nutrients = nlohmann::json::array();
  for (const DietNutrientView& v : view.nutrients) {
    nutrients.push_back({{"key", v.key},
                         {"tag", std::string(DietConstraintTag(v.type))},
                         {"name", std::string(DietConstraintName(v.type))},
                         {"unit", v.unit},
                         {"value", FigureJson(v.value)},
                         {"min", Optional(v.min)},
                         {"max", Optional(v.max)},
                         {"row", v.row},
                         {"met", v.met}});
  }
  nlohmann::json unmet = nlohmann::json::array();
  for (size_t i = 0; i < view.unmetLimits.size(); ++i) {
    unmet.push_back({{"limit", view.unmetLimits[i]}, {"message", view.unmetMessages[i]}});
  }
  nlohmann::json performance = view.performance ? PerformanceJson(*view.performance) : nlohmann::json::object();
  performance["simulated"] = view.performance.has_value();
  return {{"name", view.name},
          {"state", view.state},
          {"objective", view.objective},
          {"relaxed", view.relaxed},
          {"unmet_limits", unmet},
          {"cost", {{"per_tonne_dm", view.costPerTonneDM},
                    {"per_tonne_as_fed", view.costPerTonneAsFed},
                    {"dm_content", view.dmContent}}},
          {"ingredients", ingredients},
          {"nutrients", nutrients},
          {"performance", performance}};
}

void PrintDiet(const DietView& view) {
  fmt::print("{}\n", WithoutControlCharacters(view.name));
  fmt::print("{}\n\n", view.relaxed ? "Dieta relaxada: nenhuma dieta atende todas as restrições"
                                    : "Dieta de custo mínimo da matéria seca");

  std::vector<std::vector<std::string>> rows;
  for (const DietIngredientView& v : view.ingredients) {
    rows.push_back({v.name, Num(v.share, 2), Num(v.shareAsFed, 2), NumOrDash(v.kgDMPerHeadDay, 3),
                    NumOrDash(v.kgAsFedPerHeadDay, 3), Num(v.pricePerTonneAsFed, 2)});
  }
  PrintTable({"Alimento", "% MS", "% MN", "kg MS/cab/dia", "kg MN/cab/dia", "R$/t MN"}, rows);
  fmt::print("\nCusto da dieta: R$ {} por tonelada de MS; R$ {} por tonelada de matéria natural (MS da dieta: {} %)\n",
             Num(view.costPerTonneDM, 2), Num(view.costPerTonneAsFed, 2), Num(view.dmContent, 1));
  fmt::print("Valor ótimo do programa: {}\n\n", NumberFormat::Current().General(view.objective, 10));

  rows.clear();
  for (const DietNutrientView& v : view.nutrients) {
    const char* status = !v.row ? "(não restrito)" : v.value == -1 ? "—" : v.met ? "sim" : "NÃO";
    rows.push_back({std::string(DietConstraintTag(v.type)), v.unit, Figure(v.value, 3), NumOrDash(v.min, 3),
                    NumOrDash(v.max, 3), status});
  }
  PrintTable({"Nutriente", "Unidade", "Teor", "Mínimo", "Máximo", "Atende"}, rows);

  if (view.relaxed) {
    fmt::print("\nRestrições não atendidas:\n");
    for (const std::string& message : view.unmetMessages) fmt::print("  {}\n", message);
  }

  fmt::print("\nDesempenho simulado (um animal do lote, em confinamento com esta dieta):\n");
  if (!view.performance) {
    fmt::print("  não simulado: a dieta tem NDT abaixo do mínimo de uma ração de confinamento\n");
    return;
  }
  const DietPerformance& p = *view.performance;
  rows = {{"Período de alimentação", Figure(p.feedingPeriod, 0), "dias"},
          {"Peso vivo final", Figure(p.finalLW, 1), "kg"},
          {"Ganho médio diário", Figure(p.avgLWG, 3), "kg/dia"},
          {"Ingestão de matéria seca", Figure(p.avgDMI, 2), "kg/cab/dia"},
          {"NDT da ração", Figure(p.tdnLevel, 2), "% MS"},
          {"Custo da alimentação", Figure(p.feedingCost, 2), "R$/cab"},
          {"Custo por kg de ganho", Figure(p.lwgCost, 2), "R$/kg"}};
  PrintTable({"Resultado", "Valor", "Unidade"}, rows);
}

namespace {

// The recorded level with the cheapest gain, when any has a cost per kg.
std::optional<int> CheapestLevel(const DietOptimizationScenario& o) {
  const int best = o.Sensitivity().MinCWGCostIdx();
  if (best < 0 || best >= o.DietCount() || o.LWGCost(best) < 0) return std::nullopt;
  return best;
}

// The level at which the sweep stopped because no diet met the limits.
std::optional<double> StoppedAt(const DietOptimizationScenario& o) {
  const TdnSweepOptimizer& optimizer = o.Sensitivity().Optimizer();
  if (optimizer.OptimizationState() == 0) return std::nullopt;
  return optimizer.MinTDN();
}

}  // namespace

nlohmann::json SweepJson(const DietRequest& request, const DietOptimizationScenario& o) {
  nlohmann::json levels = nlohmann::json::array();
  for (int i = 0; i < o.DietCount(); ++i) levels.push_back(PerformanceJson(o.Sensitivity().Result(i)));
  const std::optional<int> best = CheapestLevel(o);
  nlohmann::json cheapest = nullptr;
  if (best) {
    cheapest = {{"index", *best}, {"tdn", o.TDNLevel(*best)}, {"cost_per_kg_gain", o.LWGCost(*best)}};
  }
  return {{"name", request.name},
          {"tdn_range",
           {{"min", request.tdnRange.min}, {"max", request.tdnRange.max}, {"step", request.tdnRange.step}}},
          {"levels", levels},
          {"cheapest", cheapest},
          {"stopped_at", Optional(StoppedAt(o))}};
}

void PrintSweep(const DietRequest& request, const DietOptimizationScenario& o) {
  fmt::print("{}\n", WithoutControlCharacters(request.name));
  fmt::print("Curva de NDT de {} a {} % da MS, a cada {} ponto(s)\n\n", Num(request.tdnRange.min, 1),
             Num(request.tdnRange.max, 1), Num(request.tdnRange.step, 2));
  const std::optional<int> best = CheapestLevel(o);
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < o.DietCount(); ++i) {
    const DietPerformance& p = o.Sensitivity().Result(i);
    rows.push_back({Num(p.tdnLevel, 2), Figure(p.feedingPeriod, 0), Figure(p.finalLW, 1), Figure(p.avgLWG, 3),
                    Figure(p.avgDMI, 2), Figure(p.rationCost, 2), Figure(p.feedingCost, 2), Figure(p.lwgCost, 2),
                    best && *best == i ? "*" : ""});
  }
  PrintTable({"NDT (%)", "Período (dias)", "PV final (kg)", "GMD (kg/dia)", "IMS (kg/dia)", "Ração (R$/t MS)",
              "Alimentação (R$/cab)", "Custo do ganho (R$/kg)", "Mais barato"},
             rows);
  fmt::print("\n");
  if (best) {
    fmt::print("Ganho mais barato: NDT de {} % (R$ {} por kg de ganho)\n", Num(o.TDNLevel(*best), 2),
               Num(o.LWGCost(*best), 2));
  } else {
    fmt::print("Nenhum nível teve ganho de peso: não há custo por kg de ganho a comparar\n");
  }
  if (const std::optional<double> stop = StoppedAt(o)) {
    fmt::print("A curva parou no NDT de {} %: nenhuma dieta atende as restrições a partir desse nível\n",
               Num(*stop, 2));
  }
}

}  // namespace ostrelina::cli
