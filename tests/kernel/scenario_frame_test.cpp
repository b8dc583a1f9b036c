#include "kernel/scenario_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// A herd that gains a fixed weight per day, and dies on a chosen day.
class SimGainer : public SimObject {
public:
  explicit SimGainer(Component* owner)
      : SimObject(owner), weight_(AddOutput(CatalogueRow(vr::Peso_201))) {}
  void Initialize() override {
    weight_.SetValue(300);
    ++inits;
  }
  void Calculate(double dt) override {
    if (dieAt >= 0 && CurrentTime() >= dieAt) SimControl()->AbortSim("Animais não sobrevivem.");
    weight_.SetValue(weight_.Value() + 0.5 * dt);
  }
  void Finalize() override { ++finals; }
  OutputVariable& weight_;
  double dieAt = -1;
  int inits = 0, finals = 0;
};

class GainerModel : public SysDynModel {
public:
  GainerModel(SimulationControl* clock, DynDataStore* store) : SysDynModel(nullptr, clock, store) {
    BuildModel();
  }
  void CreateModels() override { gainer = &sim_control_->CreateOwned<SimGainer>(); }
  SimGainer* gainer = nullptr;
};

class GainerScenario : public DynModelScenario {
public:
  explicit GainerScenario(double interval, double days = 10) {
    auto model = std::make_unique<GainerModel>(sim_control_.get(), dyn_data_store_.get());
    model_ = model.get();
    dyn_data_store_->AddAllOutputs(*model->gainer);
    SetDynModel(std::move(model));
    ConfigSim(EncodeDate(2026, 7, 1), 1, "Dias", interval, days,
              [this](Object&) { ++afterSteps; });
  }
  GainerModel& Model() { return *model_; }
  std::vector<double> StoredTimes() const {
    std::vector<double> t;
    for (int i = 0; i < GetDynDataStore().RecordCount(); ++i) t.push_back(GetDynDataStore().GetTimeVector().ValueAt(i));
    return t;
  }
  int afterSteps = 0;

private:
  GainerModel* model_;
};

TEST(ScenarioFrame, StoresEveryDayThenTheFinalStateAgain) {
  testing::RecordingInteraction ui;
  GainerScenario scenario(1);
  int progressCalls = 0;
  scenario.OnProgress = [&](Object&) { ++progressCalls; };
  scenario.RunScenario();
  EXPECT_EQ(scenario.SimStatus(), SimulationStatus::ssDone);
  const auto times = scenario.StoredTimes();
  ASSERT_EQ(times.size(), 12u);
  EXPECT_EQ(times.front(), 0);
  EXPECT_EQ(times[10], 10);
  EXPECT_EQ(times[11], 10) << "the final state is stored once more";
  const VariableVector& weight = scenario.GetDynDataStore().Vector(0);
  EXPECT_EQ(weight.FirstValue(), 300);
  EXPECT_EQ(weight.LastValue(), 305);
  EXPECT_EQ(scenario.ProgressPercent(), 100);
  EXPECT_EQ(scenario.afterSteps, 11);
  EXPECT_EQ(progressCalls, 11);
}

TEST(ScenarioFrame, IntervalsThinTheStoredSeries) {
  testing::RecordingInteraction ui;
  GainerScenario everyThird(3);
  everyThird.RunScenario();
  EXPECT_EQ(everyThird.StoredTimes(), (std::vector<double>{0, 3, 6, 9, 10}));

  GainerScenario longerThanRun(50);
  longerThanRun.RunScenario();
  EXPECT_EQ(longerThanRun.StoredTimes(), (std::vector<double>{0, 10}));
}

TEST(ScenarioFrame, RunningAgainStartsANewSeries) {
  testing::RecordingInteraction ui;
  GainerScenario scenario(1);
  scenario.RunScenario();
  const auto first = scenario.StoredTimes();
  scenario.SimControl().SetEndTime(10);
  scenario.RunScenario();
  EXPECT_EQ(scenario.StoredTimes(), first);
  EXPECT_EQ(scenario.GetDynDataStore().Vector(0).LastValue(), 305);
}

TEST(ScenarioFrame, PausedRunResumesAndFinishesOnce) {
  testing::RecordingInteraction ui;
  GainerScenario scenario(1, 40);
  ui.onProcessMessages = [&] {
    // The interface gets its turn at the start of every tenth step.
    if (scenario.SimControl().CurrIteration() == 20 && scenario.SimControl().Running()) scenario.Pause();
  };
  scenario.RunScenario();
  EXPECT_EQ(scenario.SimStatus(), SimulationStatus::ssPaused);
  EXPECT_EQ(scenario.Model().gainer->finals, 0);
  const int storedAtPause = scenario.GetDynDataStore().RecordCount();
  EXPECT_EQ(storedAtPause, 21) << "no final record while paused";

  ui.onProcessMessages = nullptr;
  scenario.RunScenario();
  EXPECT_EQ(scenario.SimStatus(), SimulationStatus::ssDone);
  EXPECT_EQ(scenario.Model().gainer->inits, 1);
  EXPECT_EQ(scenario.Model().gainer->finals, 1);
  const auto times = scenario.StoredTimes();
  EXPECT_EQ(times.back(), 40);
  EXPECT_EQ(scenario.GetDynDataStore().Vector(0).LastValue(), 320);
  for (size_t i = 1; i + 1 < times.size(); ++i) EXPECT_LT(times[i - 1], times[i]) << i;
}

TEST(ScenarioFrame, AbortedRunReachesTheCallerAsSilentAbort) {
  testing::RecordingInteraction ui;
  GainerScenario scenario(1);
  scenario.Model().gainer->dieAt = 4;
  EXPECT_THROW(scenario.RunScenario(), EAbort);
  EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Animais não sobrevivem."}));
  EXPECT_EQ(scenario.Model().gainer->finals, 1) << "the clock still ends the run in order";
}

TEST(ScenarioFrame, ModelOutputsAndResultFiles) {
  testing::RecordingInteraction ui;
  GainerScenario scenario(5);
  scenario.RunScenario();
  const std::string text = scenario.Model().ModelOutputs();
  EXPECT_EQ(text.rfind("\r\nSimGainer\n\r201: Peso(kg);305\n\rTempo;Peso;\r\n", 0), 0u);
  EXPECT_THROW(scenario.Model().SaveResults("/nonexistent-folder/r.txt"), Exception);
  try {
    scenario.Model().SaveResults("/nonexistent-folder/r.txt");
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Arquivo de resultadosnão pode ser gravado\n\r", 0), 0u);
  }
}

}  // namespace
}  // namespace ostrelina
