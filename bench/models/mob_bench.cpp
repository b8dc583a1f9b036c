// One day of the animal model fed from a ration through the ration list and
// under a technology period, as in a feedlot run.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "kernel/sim_control.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/supplement.h"
#include "models/technology_adjustment.h"

namespace ostrelina {
namespace {

struct FeedlotMob {
  SimulationControl clock;
  TechnologyAdjustment& technology = clock.CreateOwned<TechnologyAdjustment>();
  RationList& rations = clock.CreateOwned<RationList>();
  MobModel& mob = clock.CreateOwned<MobModel>();
  StaticSupplement ration{nullptr};
  Extended dmi = 9;

  FeedlotMob() {
    // A finishing ration: 60 % DM, 72 % TDN (2.6 Mcal ME), 13 % CP.
    ration.SetId(1);
    ration.SetState("racao-terminacao", -1, 1,
                    {60,   2.6, 4,   13,  0.8, 8.5, 20,  30, 20,  3,  0.6,  0.35, 0.7, 0.2,
                     0.15, 0.1, 0.2, 0.2, 12,  80,  0.6, 40, 0.2, 40, 3000, 300,  25},
                    13);
    ration.SetkgperheadDayMO(15);
    rations.AddRation(ration);
    rations.LinkIntake(&dmi);
    // A growth promoter over the whole feeding period.
    technology.AddTechRecord(0, 1000, 0.35, 1.05, 1.08, 1.0, 0.97, 1.02);

    MobParameters p;
    p.PesoAdulto = 550;
    p.CoefMantenca = 0.9;
    p.PesoInicialMedio = 380;
    p.Rendimento = 53;
    p.NAnimais = 100;
    mob.SetState(p);
    mob.LinkDMI(&dmi);
    mob.LinkIngestaME(rations.OutNutrient(Nutrient::ME));
    mob.LinkIngestaCP(rations.OutNutrient(Nutrient::CP));
    mob.LinkIngestaDIP(rations.OutNutrient(Nutrient::DIP));
    mob.LinkIngestaEE(rations.OutNutrient(Nutrient::EE));
    mob.LinkIngestaNFDA(rations.OutNutrient(Nutrient::ADIN));
    mob.LinkMicrobialCp(rations.OutMicrobialCp());
    mob.LinkTechSMult(technology.TechSMult());
    mob.LinkTechMatureWeightMult(technology.TechMatureWeightMult());
    mob.LinkTechMaintMult(technology.TechMaintMult());
    mob.LinkTechRumenEffMult(technology.TechRumenEffMult());
    clock.SetEndTime(1e9);
    clock.InitSimulation();
  }
};

// The mob's own day, inputs already in place.
void BM_MobStep(benchmark::State& state) {
  FeedlotMob f;
  const std::uint64_t before = bench::AllocationCount();
  int day = 0;
  for (auto _ : state) {
    f.mob.Calc(1);
    // Start the same animal again every 200 days so it stays a finishing steer.
    if (++day == 200) {
      day = 0;
      f.mob.ResetState();
    }
    benchmark::DoNotOptimize(f.mob.OutCurrLW().Value());
  }
  state.counters["allocs_per_step"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MobStep);

// The technology period, the ration list and the mob, one day each.
void BM_MobWithRationAndTechnologyStep(benchmark::State& state) {
  FeedlotMob f;
  const std::uint64_t before = bench::AllocationCount();
  int day = 0;
  for (auto _ : state) {
    f.technology.Calc(1);
    f.rations.Calc(1);
    f.mob.Calc(1);
    if (++day == 200) {
      day = 0;
      f.mob.ResetState();
    }
    benchmark::DoNotOptimize(f.mob.OutCurrLW().Value());
  }
  state.counters["allocs_per_step"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MobWithRationAndTechnologyStep);

}  // namespace
}  // namespace ostrelina
