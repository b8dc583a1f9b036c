#include "kernel/sim_control.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/sim_exceptions.h"
#include "kernel/sim_object.h"
#include "models/variable_catalogue.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Records what the clock asks of it.
class SimProbe : public SimObject {
public:
  explicit SimProbe(Component* owner) : SimObject(owner) { AddOutput(CatalogueRow(vr::Input_2001)); }
  void Initialize() override { ++inits; }
  void Calculate(double dt) override {
    calcTimes.push_back(CurrentTime());
    calcSteps.push_back(dt);
    if (failAt >= 0 && CurrentTime() >= failAt) throw std::runtime_error("falha no modelo");
    if (abortAt >= 0 && CurrentTime() >= abortAt) SimControl()->AbortSim("Os animais morreram.");
    if (endEarlyAt >= 0 && CurrentTime() >= endEarlyAt) SimControl()->EndEarly("O pasto acabou.");
  }
  void Finalize() override { ++finals; }

  int inits = 0, finals = 0;
  double failAt = -1, abortAt = -1, endEarlyAt = -1;
  std::vector<double> calcTimes, calcSteps;
};

struct ClockFixture : ::testing::Test {
  testing::RecordingInteraction ui;
  SimulationControl clock;
  SimProbe& probe = clock.CreateOwned<SimProbe>();
};

TEST_F(ClockFixture, RunsWholeStepsToTheEnd) {
  clock.Setdt(1);
  clock.SetEndTime(10);
  clock.SetInitTime(EncodeDate(2026, 1, 1));
  int afterIterate = 0;
  clock.OnAfterIterate = [&](Object&) { ++afterIterate; };
  clock.Run();
  EXPECT_EQ(clock.CurrIteration(), 10);
  EXPECT_EQ(clock.CurrentTime(), 10);
  EXPECT_EQ(clock.ProgressPercent(), 100);
  EXPECT_EQ(clock.CurrentDate(), EncodeDate(2026, 1, 11));
  EXPECT_EQ(afterIterate, 11) << "initial state plus one per step";
  // A zero-length step first, then ten daily steps starting at 0..9.
  ASSERT_EQ(probe.calcSteps.size(), 11u);
  EXPECT_EQ(probe.calcSteps[0], 0);
  EXPECT_EQ(probe.calcTimes[10], 9);
  EXPECT_EQ(probe.inits, 1);
  EXPECT_EQ(probe.finals, 1);
  EXPECT_FALSE(clock.Running());
  EXPECT_GE(ui.processCalls, 2) << "once before the first step and every 10 steps";
}

TEST_F(ClockFixture, StepThatPassesTheEndBecomesTheEnd) {
  clock.Setdt(3);
  clock.SetEndTime(10);
  clock.Run();
  const std::vector<double> starts(probe.calcTimes.begin() + 1, probe.calcTimes.end());
  EXPECT_EQ(starts, (std::vector<double>{0, 3, 6, 9}));
  EXPECT_EQ(clock.CurrentTime(), 12);
  EXPECT_EQ(clock.EndTime(), 12);
}

TEST_F(ClockFixture, EventsFireAtTheFirstStepStartingAtOrAfterThem) {
  clock.SetEndTime(5);
  std::vector<std::pair<double, double>> fired;  // event time, clock time
  for (double t : {2.5, 0.0}) {
    auto event = std::make_unique<SimEvent>(t);
    event->SetExecuteProc([&, t](Object&) {
      fired.emplace_back(t, clock.CurrentTime());
      EXPECT_EQ(probe.calcSteps.size(), t == 0 ? 0u : 4u) << "before any model of that step";
    });
    clock.FEC().Push(std::move(event));
  }
  clock.Run();
  EXPECT_EQ(fired, (std::vector<std::pair<double, double>>{{0, 0}, {2.5, 3}}));
}

TEST_F(ClockFixture, PauseAndResumeContinueWithoutReinitialising) {
  clock.SetEndTime(30);
  ui.onProcessMessages = [&] {
    if (clock.CurrIteration() == 10 && !clock.Paused() && clock.Running()) clock.Pause();
  };
  clock.Run();
  EXPECT_TRUE(clock.Paused());
  EXPECT_EQ(probe.finals, 0) << "a paused run is not finished";
  const double pausedAt = clock.CurrentTime();
  EXPECT_EQ(pausedAt, 10);

  ui.onProcessMessages = nullptr;
  clock.Run();
  EXPECT_EQ(probe.inits, 1);
  EXPECT_EQ(probe.finals, 1);
  EXPECT_EQ(clock.CurrentTime(), 30);
  EXPECT_EQ(probe.calcSteps.size(), 31u) << "no second zero-length step";
}

TEST_F(ClockFixture, CalculationErrorIsReportedAndTheRunEndsInOrder) {
  clock.SetEndTime(10);
  probe.failAt = 4;
  EXPECT_NO_THROW(clock.Run());
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0],
            "Um erro ocorreu durante a simulação. Por favor, verifique os dados de entrada do cenário.");
  EXPECT_EQ(clock.LastCalculationError().rfind("Erro nos cálculos do objeto de simulação da classe SimProbe", 0), 0u);
  EXPECT_EQ(clock.CurrentTime(), 4);
  EXPECT_EQ(probe.finals, 1);
  EXPECT_FALSE(clock.Running());
}

TEST_F(ClockFixture, AModelEndingTheRunEarlyClosesItInOrderWithItsReason) {
  clock.SetEndTime(10);
  probe.endEarlyAt = 3;
  clock.Run();
  EXPECT_FALSE(clock.Aborted());
  EXPECT_EQ(clock.EarlyEndReason(), "O pasto acabou.");
  EXPECT_EQ(clock.CurrentTime(), 4);
  EXPECT_EQ(probe.finals, 1) << "the run closes as at its end";

  // A new run starts without the reason, and a plain Stop (the person's, or
  // a goal reached) is no early end.
  probe.endEarlyAt = -1;
  clock.SetEndTime(10);
  clock.OnAfterIterate = [&](Object&) {
    if (clock.CurrentTime() >= 5) clock.Stop();
  };
  clock.Run();
  EXPECT_EQ(clock.CurrentTime(), 5);
  EXPECT_EQ(clock.EarlyEndReason(), "");
}

TEST_F(ClockFixture, AbortWarnsStopsAndMarksTheRun) {
  clock.SetEndTime(10);
  probe.abortAt = 3;
  clock.Run();
  EXPECT_TRUE(clock.Aborted());
  EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Os animais morreram."}));
  EXPECT_EQ(clock.AbortMessage(), "Os animais morreram.");
  EXPECT_TRUE(ui.errors.empty());
  // The aborted step still completes, so the run ends after it.
  EXPECT_EQ(clock.CurrentTime(), 4);
  EXPECT_EQ(clock.EndTime(), 4) << "Stop records where the run really ended";
}

TEST_F(ClockFixture, AnEventCanStopTheRun) {
  clock.SetEndTime(10);
  auto stop = std::make_unique<SimEvent>(6);
  stop->SetExecuteProc([&](Object&) { clock.Stop(); });
  clock.FEC().Push(std::move(stop));
  clock.Run();
  EXPECT_EQ(clock.CurrentTime(), 6);
  EXPECT_EQ(probe.calcSteps.size(), 7u);
}

TEST(SimControl, DayOfYearFollowsTheCalendarClock) {
  SimulationControl clock;
  clock.SetInitTime(EncodeDate(2025, 12, 30));
  clock.SetEndTime(3);
  std::vector<int> days;
  clock.OnAfterIterate = [&](Object&) { days.push_back(clock.DayofYear()); };
  clock.Run();
  EXPECT_EQ(days, (std::vector<int>{364, 365, 1, 2}));
  EXPECT_EQ(clock.RealClockVar().Value(), EncodeDate(2026, 1, 2));
}

}  // namespace
}  // namespace ostrelina
