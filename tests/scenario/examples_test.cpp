// Every example scenario shipped with the program reads, runs, and gives
// results that hold together and that an advisor would find plausible.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/not_given.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_setup.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

enum Id {
  kDataInicial = 5200,
  kDataFinal = 5201,
  kPVInicialPeriodo = 5043,
  kPVFinalPeriodo = 5044,
  kGMD = 5239,
  kPesoFinal = 5237,
  kGanhoPeriodo = 5042,
  kMassaMedia = 5203,
  kIMSPastagem = 5228,
  kIMS_PV_Periodo = 5059,
  kGanhoPesoTotalGeral = 5003,
  kCustoGanho = 5018,
  kCustoTotal = 5022,
  kDuracaoTotal = 5038,
};

std::vector<std::string> ExampleFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(OSTRELINA_EXAMPLES_DIR "/scenarios")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ExampleScenarios, FolderHoldsExamples) { EXPECT_FALSE(ExampleFiles().empty()); }

class ExampleScenario : public ::testing::TestWithParam<std::string> {
protected:
  const PeriodResult& R(int id) const {
    const GrowingFinishingModel& model = scenario.Model();
    for (int i = 0; i < model.ResultCount(); ++i) {
      if (model.Result(i).ID() == id) return model.Result(i);
    }
    throw Exception("no result " + std::to_string(id));
  }

  testing::RecordingInteraction ui;
  GrowingFinishingScenario scenario;
};

TEST_P(ExampleScenario, RunsToPlausibleConsistentResults) {
  const ScenarioDescription description = ReadScenarioFile(GetParam());
  ApplyScenario(description, scenario);
  ASSERT_NO_THROW(scenario.RunScenario()) << scenario.SimControl().AbortMessage();
  ASSERT_TRUE(scenario.SimControl().LastCalculationCause().empty()) << scenario.SimControl().LastCalculationCause();
  EXPECT_TRUE(ui.errors.empty());

  const int periods = scenario.PeriodCount();
  ASSERT_GT(periods, 0);
  ASSERT_EQ(R(kDataInicial).Count(), periods);

  // The period gains add up to the run's gain.
  double gains = 0;
  for (int p = 0; p < periods; ++p) gains += R(kGanhoPeriodo).ValueAt(p);
  EXPECT_NEAR(gains, R(kGanhoPesoTotalGeral).Value(), 1e-6);

  // The periods tile the run: from its start, each ending where the next
  // begins, the last on the end date or the day the final weight was met.
  const DateTime start = description.simulation.startDate;
  const DateTime end = description.simulation.endDate;
  EXPECT_EQ(R(kDataInicial).ValueAt(0), start);
  for (int p = 0; p + 1 < periods; ++p) {
    EXPECT_EQ(R(kDataFinal).ValueAt(p), R(kDataInicial).ValueAt(p + 1)) << "period " << p + 1;
    EXPECT_EQ(R(kPVFinalPeriodo).ValueAt(p), R(kPVInicialPeriodo).ValueAt(p + 1)) << "period " << p + 1;
  }
  const double lastEnd = R(kDataFinal).ValueAt(periods - 1);
  EXPECT_EQ(lastEnd, start + R(kDuracaoTotal).Value());
  EXPECT_EQ(lastEnd, R(kDataFinal).Value());
  if (lastEnd != end) {
    ASSERT_TRUE(description.animals.finalWeight.has_value()) << "ended early without a final weight";
    EXPECT_LT(lastEnd, end);
    EXPECT_GE(R(kPesoFinal).Value(), *description.animals.finalWeight);
  }

  for (int p = 0; p < periods; ++p) {
    SCOPED_TRACE("period " + std::to_string(p + 1));
    EXPECT_GE(R(kGMD).ValueAt(p), -0.2);
    EXPECT_LE(R(kGMD).ValueAt(p), 1.8);
    EXPECT_GE(R(kIMS_PV_Periodo).ValueAt(p), 1.2);
    EXPECT_LE(R(kIMS_PV_Periodo).ValueAt(p), 3.5);
    if (R(kIMSPastagem).ValueAt(p) > 0) {
      EXPECT_GE(R(kMassaMedia).ValueAt(p), 500);
      EXPECT_LE(R(kMassaMedia).ValueAt(p), 10000);
    }
  }
  EXPECT_GT(R(kCustoTotal).Value(), 0);
  EXPECT_GT(R(kCustoGanho).Value(), 0);

  // Nothing undefined anywhere, neither in the results nor in the series.
  const GrowingFinishingModel& model = scenario.Model();
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& r = model.Result(i);
    EXPECT_TRUE(std::isfinite(r.Value())) << r.ID() << " " << r.Name();
    for (int p = 0; p < r.Count(); ++p) {
      EXPECT_TRUE(std::isfinite(r.ValueAt(p))) << r.ID() << " " << r.Name() << " period " << p + 1;
    }
  }
  const DynDataStore& store = scenario.GetDynDataStore();
  ASSERT_GT(store.RecordCount(), 1);
  for (int v = 0; v < store.Count(); ++v) {
    const VariableVector& series = store.Vector(v);
    const int firstBad = [&] {
      for (int k = 0; k < series.Count(); ++k) {
        if (!std::isfinite(series.ValueAt(k))) return k;
      }
      return -1;
    }();
    EXPECT_EQ(firstBad, -1) << series.Name();
  }
}

INSTANTIATE_TEST_SUITE_P(ExampleScenarios, ExampleScenario, ::testing::ValuesIn(ExampleFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param_info) {
                           std::string name = std::filesystem::path(param_info.param).stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The dry-season growing example, run as shipped or with its supplement
// changed, and its results read by id.
class DrySeasonGrowing : public ::testing::Test {
protected:
  DrySeasonGrowing() : description(ReadScenarioFile(OSTRELINA_EXAMPLES_DIR "/scenarios/recria-seca-proteinado.json")) {}

  FeedComposition& Supplement() { return description.rations.at(0).composition; }

  // Runs the description and returns the result row `id` of the whole run.
  const PeriodResult& Run(int id) {
    scenario = std::make_unique<GrowingFinishingScenario>();
    ApplyScenario(description, *scenario);
    scenario->RunScenario();
    EXPECT_TRUE(scenario->SimControl().LastCalculationCause().empty());
    return Result(id);
  }
  const PeriodResult& Result(int id) const {
    const GrowingFinishingModel& model = scenario->Model();
    for (int i = 0; i < model.ResultCount(); ++i) {
      if (model.Result(i).ID() == id) return model.Result(i);
    }
    throw Exception("no result " + std::to_string(id));
  }

  testing::RecordingInteraction ui;
  ScenarioDescription description;
  std::unique_ptr<GrowingFinishingScenario> scenario;
};

TEST_F(DrySeasonGrowing, ProteinOfTheSupplementRaisesTheGainOnDryPasture) {
  ASSERT_EQ(description.feedingPlan.size(), 1u);
  ASSERT_EQ(description.feedingPlan[0].kind, FeedingKind::GrazingWithSupplement);
  ASSERT_EQ(Supplement().cp, 40);
  const double proteinSupplement = Run(kGMD).ValueAt(0);

  // The same amount of the same supplement, but at 8 % CP.
  Supplement().cp = 8;
  const double energySupplement = Run(kGMD).ValueAt(0);

  // No supplement: the same pasture grazed alone.
  description.feedingPlan[0].kind = FeedingKind::Grazing;
  description.feedingPlan[0].ration = 0;
  description.feedingPlan[0].offered.reset();
  const double pastureAlone = Run(kGMD).ValueAt(0);

  // Dry-season forage lacks degradable protein for the rumen microbes; a
  // protein supplement makes it up and the steers eat and gain more.
  EXPECT_GT(proteinSupplement, energySupplement + 0.03);
  EXPECT_GT(proteinSupplement, pastureAlone + 0.03);
  EXPECT_GE(energySupplement, pastureAlone);
}

TEST_F(DrySeasonGrowing, ContentsTheDietDoesNotGiveAreReportedNotGiven) {
  // The supplement has no selenium figure; the herbage has.
  Supplement().se = kNotGiven;
  enum { kSeIngesta = 5292, kSeExigencia, kSeDiferenca, kSeSuplemento, kCuIngesta = 5276, kNaExigencia = 5257 };
  const PeriodResult& se = Run(kSeIngesta);
  EXPECT_EQ(se.ValueAt(0), kNotGiven) << "never averaged in as a content";
  EXPECT_GT(Result(kSeExigencia).ValueAt(0), 0);
  EXPECT_EQ(Result(kSeDiferenca).ValueAt(0), kNotGiven);
  EXPECT_EQ(Result(kSeSuplemento).ValueAt(0), kNotGiven);
  EXPECT_GT(Result(kCuIngesta).ValueAt(0), 0) << "the contents both give stay figures";

  // The sodium requirement is a figure of the days eaten, not of day 0.
  EXPECT_GT(Result(kNaExigencia).ValueAt(0), 0);
}

TEST_F(DrySeasonGrowing, FibreOfTheIntakeIsWeighedFromWhatIsEaten) {
  // Mostly herbage (ADF 32-48 % of DM) with a little supplement (ADF 9 %):
  // the intake's ADF lies between, not at the supplement's figure.
  enum { kFdaIngesta = 5300, kLigninaIngesta = 5304 };
  const double adf = Run(kFdaIngesta).ValueAt(0);
  EXPECT_GT(adf, 30);
  EXPECT_LT(adf, 48);
  EXPECT_GT(Result(kLigninaIngesta).ValueAt(0), 3);

  // A fraction eaten whose feed has no ADF figure: the intake has none.
  description.paddocks.at(0).stem.adf = kNotGiven;
  EXPECT_EQ(Run(kFdaIngesta).ValueAt(0), kNotGiven);
  EXPECT_GT(Result(kLigninaIngesta).ValueAt(0), 3) << "lignin is still given by all";
}

// A cost that overflows (a technology costing 1e308 a day, which only a
// caller past the file's limits can give) is not given, and so is every
// whole-run figure computed from it: none may come out of the marker -1 in
// arithmetic (a "Custo do Ganho Final" of -0,32 R$/@, say).
TEST(ExampleScenarioCosts, ACostThatOverflowsLeavesTheFiguresFromItNotGiven) {
  testing::RecordingInteraction ui;
  ScenarioDescription description = ReadScenarioFile(OSTRELINA_EXAMPLES_DIR "/scenarios/terminacao-confinamento.json");
  TechnologyDescription costly;
  costly.name = "custo fora de escala";
  costly.startDate = description.simulation.startDate;
  costly.endDate = description.simulation.endDate;
  costly.dailyCost = 1e308;
  description.technologies.push_back(costly);
  GrowingFinishingScenario scenario;
  ApplyScenario(description, scenario);
  scenario.RunScenario();
  const GrowingFinishingModel& model = scenario.Model();
  auto value = [&](int id) {
    for (int i = 0; i < model.ResultCount(); ++i)
      if (model.Result(i).ID() == id) return model.Result(i).Value();
    ADD_FAILURE() << "no result " << id;
    return 0.0;
  };
  EXPECT_EQ(value(kCustoTotal), -1);
  EXPECT_EQ(value(kCustoGanho), -1) << "cost per arroba computed from a cost that is not given";
  EXPECT_EQ(value(5017), -1) << "daily cost computed from a cost that is not given";
  // Figures that do not depend on the cost are still there.
  EXPECT_GT(value(kGanhoPesoTotalGeral), 0);
  EXPECT_GT(value(5020), 0);
}

}  // namespace
}  // namespace ostrelina
