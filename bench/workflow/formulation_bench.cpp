// The formulation workbench on the demonstration's feedlot diet read from a
// seeded embedded Firebird file: one share changed (levels, the requirement
// comparison and the animals' simulated performance refreshed), and the
// performance curve of its least-cost request from 50 to 90 % TDN.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/user_interaction.h"
#include "data/connection.h"
#include "data/database_startup.h"
#include "silent_interaction.h"
#include "workflow/diet_formulation.h"
#include "workflow/diet_request_builder.h"
#include "workflow/diet_store.h"
#include "workflow/diet_workbench.h"

namespace ostrelina {
namespace {

constexpr int kFeedlotDiet = 2;     // silage, grain, soybean meal, urea, premix
constexpr int kDietToFormulate = 3;

class FormulationDatabase {
public:
  FormulationDatabase() {
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    qputenv("OSTRELINA_DB", folder_.filePath("bd/formulacao.fdb").toUtf8());
    QDir().mkpath(folder_.filePath("programa"));
    PrepararBanco(conexao_, folder_.filePath("programa"));
    DietStore store(conexao_);
    feedlot_ = store.LoadDiet(kFeedlotDiet);
    to_formulate_ = store.LoadDiet(kDietToFormulate);
  }
  const StoredDiet& Feedlot() const { return feedlot_; }
  const StoredDiet& ToFormulate() const { return to_formulate_; }

private:
  QTemporaryDir folder_;
  Connection conexao_;
  StoredDiet feedlot_, to_formulate_;
};

FormulationDatabase& Diets() {
  static SilentInteraction silent;
  static ScopedUserInteraction scoped(silent);
  static FormulationDatabase database;
  return database;
}

// Grain and silage trade one point of the diet's dry matter back and forth.
void BM_WorkbenchShareEdit(benchmark::State& state) {
  DietWorkbench bench(Diets().Feedlot());
  const double grain = bench.Diet().ingredients[1].share;
  bool up = true;
  for (auto _ : state) {
    bench.SetShare(1, up ? grain + 1 : grain, true);
    up = !up;
    benchmark::DoNotOptimize(bench.Performance()->dailyGain);
  }
  state.counters["days"] = bench.Performance()->feedingDays;
}
BENCHMARK(BM_WorkbenchShareEdit)->Unit(benchmark::kMillisecond);

void BM_PerformanceCurve50To90(benchmark::State& state) {
  FormulationSettings settings;
  settings.run = doTDNSens;
  settings.tdnRange = {50, 90, 1};
  const DietRequest request = BuildDietRequest(Diets().ToFormulate(), settings);
  size_t levels = 0;
  for (auto _ : state) {
    DietFormulation formulation(request);
    const SweepOutcome out = formulation.RunSweep();
    levels = out.points.size();
    benchmark::DoNotOptimize(levels);
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_PerformanceCurve50To90)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina
