// A whole growing/finishing run: the two-year chained example (dry season
// with a supplement, rainy-season grazing, a second dry season with a
// supplement, grazing again and a feedlot finish) with every day stored.

#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_setup.h"

namespace ostrelina {
namespace {

const ScenarioDescription& TwoYearChain() {
  static const ScenarioDescription description =
      ReadScenarioFile(std::string(OSTRELINA_EXAMPLES_DIR) + "/scenarios/recria-engorda-dois-anos.json");
  return description;
}

// Building the scenario from its description and running it, as a run
// from a file or the database does.
void BM_TwoYearChainBuildAndRun(benchmark::State& state) {
  const ScenarioDescription& description = TwoYearChain();
  for (auto _ : state) {
    GrowingFinishingScenario scenario;
    ApplyScenario(description, scenario);
    scenario.RunScenario();
    benchmark::DoNotOptimize(scenario.GetDynDataStore().RecordCount());
  }
  state.counters["runs_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TwoYearChainBuildAndRun)->Unit(benchmark::kMillisecond);

// The run alone (730 daily steps, storing, period and run closes), and the
// heap allocations made from the second step to the last.
void BM_TwoYearChainRunOnly(benchmark::State& state) {
  const ScenarioDescription& description = TwoYearChain();
  std::uint64_t stepAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scenario = std::make_unique<GrowingFinishingScenario>();
    ApplyScenario(description, *scenario);
    SysDynModel& model = *scenario->DynModel();
    std::uint64_t first = 0, last = 0;
    int steps = 0;
    model.OnBeforeIterate = [&](Object&) {
      if (++steps == 2) first = bench::AllocationCount();
    };
    // The frame stores each day after the step; count up to that point.
    NotifyEvent store = model.OnAfterIterate;
    model.OnAfterIterate = [&, store](Object& sender) {
      store(sender);
      last = bench::AllocationCount();
    };
    state.ResumeTiming();
    scenario->RunScenario();
    state.PauseTiming();
    stepAllocations += last - first;
    benchmark::DoNotOptimize(scenario->GetDynDataStore().RecordCount());
    scenario.reset();
    state.ResumeTiming();
  }
  state.counters["allocs_during_steps"] =
      benchmark::Counter(static_cast<double>(stepAllocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwoYearChainRunOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina
