// One day of a grazed paddock: leaf and stem growing and ageing through
// their age states, the mob eating leaf, stem and dead material, trampling,
// senescence and decomposition.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "kernel/sim_control.h"
#include "models/paddock.h"
#include "models/paddock_list.h"

namespace ostrelina {
namespace {

struct GrazedPaddock {
  SimulationControl clock;
  PaddockList& list = clock.CreateOwned<PaddockList>();
  Component farm{nullptr};
  PaddockModel& paddock = farm.CreateOwned<PaddockModel>();
  // Summer nights, a tabled growth rate and 3 head/ha eating 6.5 kg DM a
  // day: the herbage settles at a level the mob can graze indefinitely.
  Extended minT = 20, ppa = 45;
  Extended animals = 30, leafDMI = 4, stemDMI = 2, deadDMI = 0.5;

  GrazedPaddock() {
    paddock.SetId(1);
    paddock.SetState(10, 1500, 2500, 800);
    paddock.ConfigLeaf(11, {22,   2.4, 3,    16,   4, 11,  25,  58, 30,   4,  0.45, 0.32, 2.1, 0.21,
                            0.03, 0.5, 0.22, 0.11, 8, 150, 0.4, 60, 0.07, 28, 0,    0,    0});
    paddock.ConfigStem(12, {30,   2.0, 2,    8,    6, 5,   15,  70, 40,   6,  0.3, 0.2, 1.5, 0.15,
                            0.02, 0.4, 0.18, 0.09, 6, 120, 0.3, 50, 0.05, 22, 0,   0,   0});
    paddock.ConfigDead(13, {60,   1.5, 1,    4,    9, 2,  6,   78, 50,   10, 0.25, 0.1, 0.6, 0.1,
                            0.01, 0.2, 0.12, 0.05, 4, 90, 0.2, 40, 0.03, 15, 0,    0,   0});
    paddock.SetGrazingEff(70);
    list.AddPaddock(paddock);
    list.LinkMinT(&minT);
    list.LinkPastureAccumulation(&ppa);
    list.LinkNAnimals(&animals);
    list.LinkLeafIntake(&leafDMI);
    list.LinkStemIntake(&stemDMI);
    list.LinkDeadIntake(&deadDMI);
    // One day on the clock, so that the list calculates its paddock from
    // then on (it does not at time 0).
    clock.SetEndTime(1);
    clock.Run();
  }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_step"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The paddock's own day, inputs already in place.
void BM_PaddockStep(benchmark::State& state) {
  GrazedPaddock f;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    f.paddock.Calc(1);
    benchmark::DoNotOptimize(f.paddock.OutHerbageMass().Value());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PaddockStep);

// The same day through the paddock list, which republishes the outputs.
void BM_PaddockListStep(benchmark::State& state) {
  GrazedPaddock f;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    f.list.Calc(1);
    benchmark::DoNotOptimize(f.list.OutHerbageMass().Value());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PaddockListStep);

}  // namespace
}  // namespace ostrelina
