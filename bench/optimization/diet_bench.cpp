// Diet formulation end to end, as formulate-file and tdn-sweep-file run it:
// the request handed to the optimization scenario, the staged least-cost
// solves with lp_solve, the growth simulations that turn the animals'
// requirements into limits, and the performance of the animals on the diet.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "common/user_interaction.h"
#include "optimization/diet_request_file.h"
#include "optimization/diet_request_setup.h"
#include "optimization/diet_optimization_scenario.h"
#include "silent_interaction.h"

namespace ostrelina {
namespace {

using nlohmann::json;

json Example(const std::string& name) {
  std::ifstream in(std::string(OSTRELINA_EXAMPLES_DIR) + "/diets/" + name);
  return json::parse(in);
}

// The feedlot finishing request with 30 candidate feeds (each shipped feed
// from three suppliers, at different prices and slightly different
// analyses) and both bounds of most of the 20 nutrients, micro minerals
// included as rows of the program.
const DietRequest& ThirtyFeedRequest() {
  static const DietRequest request = [] {
    json doc = Example("terminacao-confinamento-nelore.json");
    json feeds = json::array();
    const double price[] = {1.0, 1.04, 0.97};
    const double protein[] = {1.0, 0.96, 1.03};
    const double energy[] = {1.0, 0.99, 0.985};
    for (int supplier = 0; supplier < 3; ++supplier) {
      for (json feed : doc["feeds"]) {
        feed["code"] = feed["code"].get<int>() + 100 * supplier;
        feed["name"] = feed["name"].get<std::string>() + " (fornecedor " + std::to_string(supplier + 1) + ")";
        feed["price_per_tonne"] = feed["price_per_tonne"].get<double>() * price[supplier];
        json& c = feed["composition"];
        c["cp"] = c["cp"].get<double>() * protein[supplier];
        c["tdn"] = c["tdn"].get<double>() * energy[supplier];
        // The mineral mix must come from one supplier only.
        if (feed.contains("min_share") && supplier > 0) feed.erase("min_share");
        feeds.push_back(feed);
      }
    }
    doc["feeds"] = feeds;
    json& l = doc["limits"];
    l["dm"] = {{"min", 40}, {"max", 90}};
    l["ee"] = {{"min", 2}, {"max", 6.5}};
    l["npn"] = {{"min", 0}, {"max", 35}};
    l["k"] = {{"min", 0.6}, {"max", 2}};
    l["na"] = {{"min", 0.08}, {"max", 0.5}};
    l["mg"] = {{"min", 0.1}, {"max", 0.5}};
    l["co"] = {{"min", 0.1}, {"max", 10}};
    l["cu"] = {{"min", 10}, {"max", 100}};
    l["fe"] = {{"min", 50}, {"max", 1000}};
    l["i"] = {{"min", 0.5}, {"max", 5}};
    l["mn"] = {{"min", 20}, {"max", 300}};
    l["se"] = {{"min", 0.1}, {"max", 2}};
    l["zn"] = {{"min", 30}, {"max", 500}};
    doc["feeding"]["constrain_microminerals"] = true;
    return ParseDietRequestJson(doc.dump());
  }();
  return request;
}

// One least-cost formulation: two solves with the requirements of the
// animals simulated before each and the diet simulated after the first (three
// growth runs), as the formulation application runs it; with argument 1 also
// the animals' performance on the final diet (a fourth run), as
// formulate-file prints it.
void BM_LeastCostThirtyFeeds(benchmark::State& state) {
  const DietRequest& request = ThirtyFeedRequest();
  const bool withPerformance = state.range(0) == 1;
  SilentInteraction silent;
  ScopedUserInteraction quiet(silent);
  for (auto _ : state) {
    DietOptimizationScenario optimization;
    ApplyDietRequest(request, optimization);
    optimization.RunScenario();
    if (optimization.OptimizationState() != 0) {
      state.SkipWithError("the 30-feed request has no strict least-cost diet");
      break;
    }
    if (withPerformance) {
      const std::optional<DietPerformance> performance = optimization.SimulateFormulatedDiet();
      benchmark::DoNotOptimize(performance);
    }
  }
  state.counters["feeds"] = static_cast<double>(request.feeds.size());
}
BENCHMARK(BM_LeastCostThirtyFeeds)->ArgName("with_performance")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The TDN sweep from 50 to 90 % by 1 point over the shipped feedlot feeds:
// a least-cost solve per level, with a growth simulation before it and one
// on each recorded diet.
void BM_TdnSweepFiftyToNinety(benchmark::State& state) {
  json doc = Example("curva-ndt-confinamento.json");
  doc["tdn_range"] = {{"min", 50}, {"max", 90}, {"step", 1}};
  const DietRequest request = ParseDietRequestJson(doc.dump());
  int recorded = 0;
  SilentInteraction silent;
  ScopedUserInteraction quiet(silent);
  for (auto _ : state) {
    DietOptimizationScenario optimization;
    ApplyDietRequest(request, optimization);
    optimization.ConfigOpt(doTDNSens);
    optimization.RunScenario();
    recorded = optimization.DietCount();
  }
  state.counters["recorded_levels"] = recorded;
}
BENCHMARK(BM_TdnSweepFiftyToNinety)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina
