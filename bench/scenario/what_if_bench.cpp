// The what-if analysis of stocking: fifty herd sizes on the two-year chained
// example, each run on its own scenario objects, with one worker thread and
// with two.

#include <benchmark/benchmark.h>

#include <string>

#include "scenario/scenario_file.h"
#include "scenario/what_if.h"

namespace ostrelina {
namespace {

void BM_WhatIfFiftyStockingRates(benchmark::State& state) {
  const ScenarioDescription description =
      ReadScenarioFile(std::string(OSTRELINA_EXAMPLES_DIR) + "/scenarios/recria-engorda-dois-anos.json");
  WhatIfRequest request;
  request.first = {WhatIfInput::AnimalCount, {}, 20, 265, 50};
  request.threads = static_cast<int>(state.range(0));
  int finished = 0;
  for (auto _ : state) {
    const WhatIfResult result = RunWhatIf(description, request);
    finished = 0;
    for (const WhatIfPoint& p : result.points) finished += p.state == PointState::Finished;
    benchmark::DoNotOptimize(finished);
  }
  state.counters["finished_runs"] = finished;
  state.counters["runs_per_second"] = benchmark::Counter(50, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WhatIfFiftyStockingRates)->Arg(1)->Arg(2)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same fifty runs one after another on the calling thread, without the
// pool: what the pool's figures are measured against.
void BM_FiftyStockingRatesOneByOne(benchmark::State& state) {
  const ScenarioDescription description =
      ReadScenarioFile(std::string(OSTRELINA_EXAMPLES_DIR) + "/scenarios/recria-engorda-dois-anos.json");
  const WhatIfAxis axis{WhatIfInput::AnimalCount, {}, 20, 265, 50};
  for (auto _ : state) {
    int finished = 0;
    for (double animals : axis.Values()) {
      ScenarioDescription variant = description;
      SetWhatIfInput(variant, axis.input, axis.period, animals);
      finished += RunWhatIfVariant(variant).state == PointState::Finished;
    }
    benchmark::DoNotOptimize(finished);
  }
}
BENCHMARK(BM_FiftyStockingRatesOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ostrelina
