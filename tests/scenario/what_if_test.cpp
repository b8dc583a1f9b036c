#include "scenario/what_if.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/not_given.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "common/work_progress.h"
#include "kernel/sim_control.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_setup.h"

namespace ostrelina {
namespace {

ScenarioDescription Example(const std::string& name) {
  return ReadScenarioFile(std::string(OSTRELINA_EXAMPLES_DIR) + "/scenarios/" + name + ".json");
}

const ScenarioDescription& TwoYears() {
  static const ScenarioDescription d = Example("recria-engorda-dois-anos");
  return d;
}

// A scenario run on its own, as `run-file` runs it, with its results read
// straight from the model by catalogue id.
struct SeparateRun {
  // Warnings of runs the pasture cannot carry are expected here.
  struct Quiet : UserInteraction {
    void ShowError(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    void ProcessMessages() override {}
  };

  explicit SeparateRun(const ScenarioDescription& d) {
    Quiet quiet;
    ScopedUserInteraction scoped(quiet);
    ApplyScenario(d, scenario);
    try {
      scenario.RunScenario();
      finished = scenario.SimControl().LastCalculationCause().empty() && scenario.SimControl().EarlyEndReason().empty();
    } catch (const std::exception&) {
      finished = false;
    }
  }
  double WholeRun(int id) const {
    const GrowingFinishingModel& m = scenario.Model();
    for (int i = 0; i < m.ResultCount(); ++i) {
      if (m.Result(i).ID() == id) return m.Result(i).Value();
    }
    ADD_FAILURE() << "no result " << id;
    return kNotGiven;
  }
  GrowingFinishingScenario scenario;
  bool finished = false;
};

WhatIfRequest Request(WhatIfAxis first, std::optional<WhatIfAxis> second = std::nullopt, int threads = 0) {
  WhatIfRequest request;
  request.first = first;
  request.second = second;
  request.threads = threads;
  return request;
}

constexpr int kGrossMargin = 5024;
constexpr int kBreakEvenSalePrice = 5064;
constexpr int kBreakEvenPurchasePrice = 5065;

// Every fat-steer quotation set to one price, written out here rather than
// through the what-if input, so the two checks do not share code.
ScenarioDescription WithFlatSalePrice(ScenarioDescription d, double price) {
  for (PriceDescription& p : d.prices) {
    if (p.cattleClass == CattleClass::FatMale) p.price = price;
  }
  return d;
}

// Re-running a scenario at its break-even prices leaves a gross margin of
// zero to the cent; the figures are those of the run's end, whether the
// scenario makes or loses money.
TEST(BreakEvenPrices, ReRunAtTheBreakEvenPriceGivesAZeroMargin) {
  for (const char* name : {"recria-engorda-dois-anos", "terminacao-confinamento", "terminacao-pasto-aguas",
                           "recria-seca-proteinado"}) {
    SCOPED_TRACE(name);
    const ScenarioDescription d = Example(name);
    const SeparateRun base(d);
    ASSERT_TRUE(base.finished);
    const double margin = base.WholeRun(kGrossMargin);
    const double salePrice = base.WholeRun(kBreakEvenSalePrice);
    const double purchasePrice = base.WholeRun(kBreakEvenPurchasePrice);
    ASSERT_TRUE(IsGiven(margin));
    ASSERT_GT(salePrice, 0);
    // The purchase price that zeroes the margin differs from the actual one
    // by exactly the margin.
    EXPECT_NEAR(purchasePrice, d.economics.purchasePrice + margin, 1e-6);

    const SeparateRun atSalePrice(WithFlatSalePrice(d, salePrice));
    EXPECT_NEAR(atSalePrice.WholeRun(kGrossMargin), 0, 0.005);
    EXPECT_NEAR(atSalePrice.WholeRun(kBreakEvenSalePrice), salePrice, 1e-6) << "the price does not change the run";

    ScenarioDescription bought = d;
    bought.economics.purchasePrice = purchasePrice;
    EXPECT_NEAR(SeparateRun(bought).WholeRun(kGrossMargin), 0, 0.005);
  }
}

TEST(WhatIfInputs, EachInputChangesOnlyWhatItNames) {
  const ScenarioDescription& d = TwoYears();
  ASSERT_EQ(d.feedingPlan.size(), 5u);
  auto set = [&d](WhatIfInput input, std::optional<int> period, double value) {
    ScenarioDescription copy = d;
    SetWhatIfInput(copy, input, period, value);
    return copy;
  };

  EXPECT_EQ(set(WhatIfInput::AnimalCount, {}, 119.6).animals.count, 120);
  EXPECT_EQ(set(WhatIfInput::InitialWeight, {}, 210).animals.initialWeight, 210);
  EXPECT_EQ(set(WhatIfInput::PurchasePrice, {}, 2500).economics.purchasePrice, 2500);

  // The fat-steer quotations take the price; the other classes keep theirs.
  const ScenarioDescription sold = set(WhatIfInput::SalePrice, {}, 290);
  ASSERT_EQ(sold.prices.size(), d.prices.size());
  for (size_t i = 0; i < d.prices.size(); ++i) {
    const bool fat = d.prices[i].cattleClass == CattleClass::FatMale;
    EXPECT_EQ(sold.prices[i].price, fat ? 290 : d.prices[i].price);
  }
  ScenarioDescription unpriced = d;
  unpriced.prices.clear();
  SetWhatIfInput(unpriced, WhatIfInput::SalePrice, {}, 290);
  ASSERT_EQ(unpriced.prices.size(), 1u);
  EXPECT_EQ(unpriced.prices[0].cattleClass, CattleClass::FatMale);
  EXPECT_EQ(unpriced.prices[0].date, d.simulation.startDate);

  // Supplement: both supplemented periods (1 and 3), or the one chosen.
  const ScenarioDescription supplemented = set(WhatIfInput::SupplementAmount, {}, 1.5);
  const ScenarioDescription third = set(WhatIfInput::SupplementAmount, 3, 1.5);
  for (size_t k = 0; k < 5; ++k) {
    const std::optional<double> before = d.feedingPlan[k].offered;
    EXPECT_EQ(supplemented.feedingPlan[k].offered, k == 0 || k == 2 ? std::optional(1.5) : before) << k;
    EXPECT_EQ(third.feedingPlan[k].offered, k == 2 ? std::optional(1.5) : before) << k;
  }
  // Grazing efficiency: the four grazing periods, not the feedlot.
  const ScenarioDescription grazed = set(WhatIfInput::GrazingEfficiency, {}, 50);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(grazed.feedingPlan[k].grazingEfficiency, k < 4 ? 50 : d.feedingPlan[k].grazingEfficiency) << k;
  }
  // The feedlot is the last period: the run ends that many days after it starts.
  const ScenarioDescription feedlot = set(WhatIfInput::FeedlotDays, {}, 60);
  EXPECT_EQ(std::floor(feedlot.simulation.endDate) - std::floor(feedlot.feedingPlan[4].startDate), 60);
  // Lengthening a middle period moves the later periods and the end with it.
  ScenarioDescription middle = d;
  middle.feedingPlan[1].kind = FeedingKind::Feedlot;
  const double length = std::floor(d.feedingPlan[2].startDate) - std::floor(d.feedingPlan[1].startDate);
  SetWhatIfInput(middle, WhatIfInput::FeedlotDays, 2, length + 10);
  EXPECT_EQ(middle.feedingPlan[2].startDate, d.feedingPlan[2].startDate + 10);
  EXPECT_EQ(middle.feedingPlan[4].startDate, d.feedingPlan[4].startDate + 10);
  EXPECT_EQ(middle.simulation.endDate, d.simulation.endDate + 10);
  EXPECT_EQ(middle.feedingPlan[1].startDate, d.feedingPlan[1].startDate);
}

TEST(WhatIfInputs, AxesThatDoNotFitTheScenarioAreRefused) {
  ScenarioDescription feedlotOnly = Example("terminacao-confinamento");
  struct Case {
    const ScenarioDescription* scenario;
    WhatIfAxis axis;
    const char* says;
  };
  const Case cases[] = {
      {&TwoYears(), {WhatIfInput::AnimalCount, {}, 10, 100, 0}, "número de passos"},
      {&TwoYears(), {WhatIfInput::AnimalCount, {}, 10, 100, kMaxWhatIfSteps + 1}, "número de passos"},
      {&TwoYears(), {WhatIfInput::AnimalCount, {}, 0, 100, 5}, "no mínimo 1"},
      {&TwoYears(), {WhatIfInput::InitialWeight, {}, 0, 300, 5}, "maior que 0"},
      {&TwoYears(), {WhatIfInput::SalePrice, {}, -10, 300, 5}, "no mínimo 0"},
      {&TwoYears(), {WhatIfInput::GrazingEfficiency, {}, 50, 120, 5}, "no máximo 100"},
      {&TwoYears(), {WhatIfInput::PurchasePrice, {}, NAN, 3000, 5}, "números"},
      {&TwoYears(), {WhatIfInput::PurchasePrice, 2, 2000, 3000, 5}, "não pertence a um período"},
      {&TwoYears(), {WhatIfInput::SupplementAmount, 2, 0, 2, 5}, "não é um período de pastejo com suplemento"},
      {&TwoYears(), {WhatIfInput::SupplementAmount, 9, 0, 2, 5}, "não existe"},
      {&feedlotOnly, {WhatIfInput::GrazingEfficiency, {}, 40, 80, 5}, "não tem período de pastejo"},
      {&feedlotOnly, {WhatIfInput::SupplementAmount, {}, 0, 2, 5}, "não tem período de pastejo com suplemento"},
  };
  for (const Case& c : cases) {
    try {
      CheckWhatIfAxis(*c.scenario, c.axis);
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
    }
  }
  EXPECT_NO_THROW(CheckWhatIfAxis(feedlotOnly, {WhatIfInput::FeedlotDays, {}, 30, 120, 4}));
  EXPECT_THROW(RunWhatIf(TwoYears(), Request({WhatIfInput::SalePrice, {}, 250, 350, 3}, WhatIfAxis{WhatIfInput::SalePrice, {}, 1, 2, 2})),
               Exception);
  // A grid of 200 × 200 runs is refused before anything runs.
  EXPECT_THROW(RunWhatIf(TwoYears(), Request({WhatIfInput::SalePrice, {}, 250, 350, 200},
                                             WhatIfAxis{WhatIfInput::PurchasePrice, {}, 1, 2, 200})),
               Exception);
}

// Fifty stocking rates on the two-year scenario: every point is what the
// same scenario run on its own gives, with one worker and with several;
// the herds the pasture cannot carry are marked, not dropped.
TEST(WhatIfAnalysis, FiftyStepsGiveTheFiguresOfFiftySeparateRuns) {
  const ScenarioDescription& d = TwoYears();
  WhatIfRequest request = Request({WhatIfInput::AnimalCount, {}, 20, 265, 50});
  request.threads = 1;
  const WhatIfResult serial = RunWhatIf(d, request);
  request.threads = 4;
  const WhatIfResult parallel = RunWhatIf(d, request);
  ASSERT_EQ(serial.points.size(), 50u);
  ASSERT_EQ(parallel.points.size(), 50u);
  EXPECT_EQ(serial.threadsUsed, 1);
  EXPECT_EQ(parallel.threadsUsed, 4);
  EXPECT_FALSE(parallel.cancelled);

  int finished = 0, failed = 0;
  for (size_t i = 0; i < 50; ++i) {
    const WhatIfPoint& p = parallel.points[i];
    SCOPED_TRACE("animals " + std::to_string(p.x));
    EXPECT_EQ(p.x, 20 + 5 * static_cast<double>(i));
    ScenarioDescription alone = d;
    alone.animals.count = static_cast<int>(p.x);
    const SeparateRun run(alone);
    ASSERT_EQ(p.state, run.finished ? PointState::Finished : PointState::Failed);
    EXPECT_EQ(serial.points[i].state, p.state);
    EXPECT_EQ(serial.points[i].values, p.values);
    if (!run.finished) {
      ++failed;
      EXPECT_FALSE(p.reason.empty());
      for (double v : p.values) { EXPECT_EQ(v, kNotGiven); }
      continue;
    }
    ++finished;
    EXPECT_EQ(p.Value(WhatIfOutput::FinalWeight), run.WholeRun(5237));
    EXPECT_EQ(p.Value(WhatIfOutput::DailyGain), run.WholeRun(5002));
    EXPECT_EQ(p.Value(WhatIfOutput::CostPerArroba), run.WholeRun(5018));
    EXPECT_EQ(p.Value(WhatIfOutput::GrossMargin), run.WholeRun(kGrossMargin));
    EXPECT_EQ(p.Value(WhatIfOutput::GrossMarginPerHectare), run.WholeRun(kGrossMargin) * run.WholeRun(5223));
    EXPECT_EQ(p.Value(WhatIfOutput::Irr), run.WholeRun(5026));
    EXPECT_GT(p.Value(WhatIfOutput::HerbageResidual), 0);
  }
  EXPECT_GT(finished, 0);
  EXPECT_GT(failed, 0) << "the range should reach herds the pasture cannot carry";

  // More head per hectare: the best margin per hectare lies above the
  // fewest animals; the best margin per head is a finished point.
  const std::optional<size_t> bestPerHectare = parallel.Best(WhatIfOutput::GrossMarginPerHectare);
  ASSERT_TRUE(bestPerHectare);
  EXPECT_GT(*bestPerHectare, 0u);
  for (const WhatIfPoint& p : parallel.points) {
    if (p.state == PointState::Finished) {
      EXPECT_LE(p.Value(WhatIfOutput::GrossMarginPerHectare),
                parallel.points[*bestPerHectare].Value(WhatIfOutput::GrossMarginPerHectare));
    }
  }
  EXPECT_FALSE(parallel.Best(WhatIfOutput::HerbageResidual)) << "the residual has no better side";
}

// Two inputs make a grid, the first varying fastest. Prices do not change
// the run, so the margins follow them exactly: one real per real of the
// purchase price, one arroba per real of the sale price.
TEST(WhatIfAnalysis, TwoInputsMakeAGridOfEveryPair) {
  const ScenarioDescription& d = Example("terminacao-confinamento");
  const WhatIfRequest request =
      Request({WhatIfInput::SalePrice, {}, 280, 320, 3}, WhatIfAxis{WhatIfInput::PurchasePrice, {}, 2000, 2600, 2});
  const WhatIfResult grid = RunWhatIf(d, request);
  ASSERT_EQ(grid.points.size(), 6u);
  const double arrobas = [&] {
    const WhatIfPoint& a = grid.points[0];
    const WhatIfPoint& b = grid.points[1];
    return (b.Value(WhatIfOutput::GrossMargin) - a.Value(WhatIfOutput::GrossMargin)) / (b.x - a.x);
  }();
  ASSERT_GT(arrobas, 0);
  for (size_t j = 0; j < 2; ++j) {
    for (size_t i = 0; i < 3; ++i) {
      const WhatIfPoint& p = grid.points[j * 3 + i];
      EXPECT_EQ(p.state, PointState::Finished);
      EXPECT_EQ(p.x, 280 + 20.0 * i);
      EXPECT_EQ(p.y, 2000 + 600.0 * j);
      EXPECT_NEAR(p.Value(WhatIfOutput::GrossMargin),
                  grid.points[0].Value(WhatIfOutput::GrossMargin) + arrobas * (p.x - 280) - (*p.y - 2000), 1e-6);
      EXPECT_EQ(p.Value(WhatIfOutput::FinalWeight), grid.points[0].Value(WhatIfOutput::FinalWeight));
    }
  }
  EXPECT_EQ(grid.Best(WhatIfOutput::GrossMargin), 2u) << "highest sale price, lowest purchase price";
}

// Asking to stop leaves the runs under way to finish and runs nothing
// more; the advance is reported from the calling thread, from 0 on.
TEST(WhatIfAnalysis, StopsWhenAskedAndKeepsWhatRan) {
  struct StopAtReport : WorkProgress {
    explicit StopAtReport(size_t stop_at) : at(stop_at) {}
    void Report(const std::string&, int current, int total) override {
      reports.push_back(current);
      last = total;
      if (reports.size() == at) RequestCancel();
    }
    size_t at;
    std::vector<int> reports;
    int last = 0;
  };

  StopAtReport beforeAnyRun(1);
  const WhatIfResult none =
      RunWhatIf(TwoYears(), Request({WhatIfInput::InitialWeight, {}, 150, 250, 40}, std::nullopt, 2), &beforeAnyRun);
  EXPECT_TRUE(none.cancelled);
  EXPECT_EQ(beforeAnyRun.reports.front(), 0);
  for (const WhatIfPoint& p : none.points) { EXPECT_EQ(p.state, PointState::NotRun); }

  StopAtReport underWay(2);
  const WhatIfResult some =
      RunWhatIf(TwoYears(), Request({WhatIfInput::InitialWeight, {}, 150, 250, 200}, std::nullopt, 2), &underWay);
  EXPECT_TRUE(some.cancelled);
  EXPECT_EQ(underWay.last, 200);
  int ran = 0, notRun = 0;
  for (const WhatIfPoint& p : some.points) {
    if (p.state == PointState::NotRun) {
      ++notRun;
      continue;
    }
    ++ran;
    if (p.state == PointState::Finished) {
      EXPECT_GT(p.Value(WhatIfOutput::FinalWeight), 0);
    }
  }
  EXPECT_GT(ran, 0);
  EXPECT_GT(notRun, 100);
}

}  // namespace
}  // namespace ostrelina
