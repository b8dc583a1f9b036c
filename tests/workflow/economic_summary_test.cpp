// The economic summary of a run and its warnings, from real runs of the
// demonstration scenarios on copies of the seeded database.

#include <cmath>

#include "models/economics.h"
#include "scenario/growing_finishing_scenario.h"
#include "workflow/economic_summary.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_targets.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class EconomicSummaryOfARun : public WorkflowDatabase {
protected:
  void SetUp() override {
    WorkflowDatabase::SetUp();
    execucao_ = std::make_unique<SimulationRun>(*conexao_, resultados_);
  }
  void TearDown() override {
    execucao_.reset();
    WorkflowDatabase::TearDown();
  }

  // Runs the stored scenario and summarises it against its stored targets.
  EconomicSummary Run(int scenario) {
    execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    EXPECT_NE(execucao_->CenarioExecutado(), nullptr);
    figures_ = CollectRunFigures(*execucao_->CenarioExecutado());
    return SummarizeRun(figures_, StoredScenarioTargets(*conexao_, scenario));
  }
  double Result(int id) const { return figures_.wholeRun.at(id); }
  const EconomicsModel& Economics() const { return execucao_->CenarioExecutado()->Model().Economics(); }

  StoredResults resultados_;
  std::unique_ptr<SimulationRun> execucao_;
  RunFigures figures_;
};

TEST_F(EconomicSummaryOfARun, FiguresAreTheRunsOwnAndTheDerivedOnesFollowFromThem) {
  const EconomicSummary s = Run(kCenarioSeca);
  const EconomicsModel& economics = Economics();
  // Taken from the run's outputs as they are.
  ASSERT_TRUE(s.revenue && s.marginPerHead && s.npv && s.irr && s.costPerArroba && s.salePrice);
  EXPECT_EQ(*s.revenue, economics.OutRevenue().Value());
  EXPECT_EQ(*s.marginPerHead, economics.OutGrossMargin().Value());
  EXPECT_EQ(*s.npv, economics.OutNPV().Value());
  EXPECT_EQ(*s.irr, economics.OutIRR().Value());
  EXPECT_EQ(*s.salePrice, economics.OutCattleSlaughterPrice().Value());
  EXPECT_EQ(*s.costPerArroba, Result(5018));
  EXPECT_EQ(*s.runCosts, economics.OutCost().Value());
  EXPECT_DOUBLE_EQ(*s.purchase, 2700) << "the lot's purchase price";

  // The cost of a head is what the model's margin takes from the revenue.
  ASSERT_TRUE(s.totalCost);
  EXPECT_NEAR(*s.revenue - *s.totalCost, *s.marginPerHead, 1e-6);
  // 183 days of 30,5 are six months; a hectare carried 1,875 heads on average.
  EXPECT_DOUBLE_EQ(Result(5038), 183);
  EXPECT_NEAR(Result(5223), 1.875, 1e-12);
  EXPECT_NEAR(*s.marginPerMonth, *s.marginPerHead / 6, 1e-9);
  EXPECT_NEAR(*s.marginPerHectare, *s.marginPerHead * 1.875, 1e-9);
  // At the break-even price the arrobas sold (revenue ÷ price) pay the cost.
  ASSERT_TRUE(s.breakEvenPrice);
  const double arrobasSold = *s.revenue / *s.salePrice;
  EXPECT_NEAR(arrobasSold, Result(5237) * Result(5054) / 100 / 15, 1e-6) << "carcass of the final weight";
  EXPECT_NEAR(*s.breakEvenPrice * arrobasSold - *s.totalCost, 0, 1e-6);
  EXPECT_GT(*s.breakEvenPrice, *s.salePrice) << "the seeded lot loses money";
  EXPECT_LT(*s.marginPerHead, 0);
}

TEST_F(EconomicSummaryOfARun, AFeedlotHasNoMarginPerHectare) {
  const EconomicSummary s = Run(kCenarioConfinamento);
  EXPECT_TRUE(s.marginPerHead);
  EXPECT_FALSE(s.marginPerHectare);
  EXPECT_TRUE(s.marginPerMonth);
}

// Each case changes one stored target (or the pasture) of the dry-season
// scenario and runs it: the warnings name what the run missed, and only that.
struct WarningCase {
  const char* name;
  const char* change;  // SQL on the copy before the run, or ""
  // Each warning expected, in order: how it begins and a part it holds.
  std::vector<std::pair<std::string, std::string>> warnings;
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class WarningsOfARun : public EconomicSummaryOfARun, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningsOfARun, NameTheTargetsTheRunMissed) {
  const WarningCase& c = GetParam();
  if (*c.change) Exec(QString::fromUtf8(c.change));
  const EconomicSummary s = Run(kCenarioSeca);
  std::string shown;
  for (const std::string& w : s.warnings) shown += "\n" + w;
  ASSERT_EQ(s.warnings.size(), c.warnings.size()) << shown;
  for (size_t i = 0; i < c.warnings.size(); ++i) {
    EXPECT_EQ(s.warnings[i].rfind(c.warnings[i].first, 0), 0u) << s.warnings[i];
    EXPECT_NE(s.warnings[i].find(c.warnings[i].second), std::string::npos) << s.warnings[i];
  }
}

const std::pair<std::string, std::string> kWeightMissed{
    "O lote não atingiu o peso de abate previsto (310,00 kg): terminou com ", " kg em "};

INSTANTIATE_TEST_SUITE_P(
    DrySeasonScenario, WarningsOfARun,
    ::testing::Values(
        WarningCase{"AsSeeded", "",
                    {{"O lote não atingiu o peso de abate previsto (310,00 kg): terminou com ",
                      "terminou com 266,14 kg em 31/10/2026."}}},
        WarningCase{"ResidualAboveWhatThePastureKept",
                    "UPDATE MA_PASTEJO SET MASSA_RESID_FORRAGEM = 6000 WHERE ID_CENARIO = 1",
                    {kWeightMissed,
                     // The lowest mass of the period, below the 5 455,86 it ended with.
                     {"Período 1: a massa de forragem chegou a ",
                      "chegou a 5.259,39 kg MS/ha, abaixo do resíduo previsto de 6.000,00 kg MS/ha."}}},
        // The leaves run out while stems and dead matter still hold about
        // 2 900 kg/ha, above the 1 500 kg/ha residual: no pasture warning.
        WarningCase{"PastureGrazedOutBeforeTheEnd", "UPDATE CONFIG_AC_FORRAGEM SET TAXA_ACM_FORRAGEM = 0",
                    {{"O lote não atingiu o peso de abate previsto (310,00 kg): terminou com ", " em 14/10/2026."},
                     {"A simulação terminou em 14/10/2026", ", antes da data de abate prevista (31/10/2026)."}}}),
    [](const ::testing::TestParamInfo<WarningCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(EconomicSummaryOfARun, AWeightReachedEarlyEndsTheRunBeforeItsLastDayWithoutAWarning) {
  Exec(QStringLiteral("UPDATE CENARIO_LOTE SET PESO_FINAL_ANIMAL = 230 WHERE ID_CENARIO = 1"));
  const EconomicSummary s = Run(kCenarioSeca);
  EXPECT_GE(Result(5237), 230);
  EXPECT_LT(Result(5201), EncodeDate(2026, 10, 31));
  EXPECT_TRUE(s.warnings.empty());
}

// What the run does not give stays empty; what can be derived is.
TEST(EconomicSummary, FiguresNotGivenStayEmptyAndAMissingMarginIsDerived) {
  const EconomicSummary none = SummarizeRun({}, {});
  for (const auto& figure : {none.revenue, none.totalCost, none.marginPerHead, none.marginPerHectare,
                             none.marginPerMonth, none.costPerArroba, none.breakEvenPrice, none.npv, none.irr}) {
    EXPECT_FALSE(figure);
  }
  EXPECT_TRUE(none.warnings.empty());

  RunFigures figures;
  // Revenue 3 000, price 300 (10 arrobas), animal 2 000 and 500 of capital
  // and costs; the model's margin, NPV and IRR not given (-1).
  figures.wholeRun = {{1408, 3000}, {1403, 300}, {1406, 2000}, {1412, 500}, {1409, -1}, {5038, 61}, {5223, 0}};
  const EconomicSummary s = SummarizeRun(figures, {});
  ASSERT_TRUE(s.marginPerHead && s.breakEvenPrice && s.marginPerMonth);
  EXPECT_DOUBLE_EQ(*s.totalCost, 2500);
  EXPECT_DOUBLE_EQ(*s.marginPerHead, 500);
  EXPECT_DOUBLE_EQ(*s.breakEvenPrice, 250);  // 2 500 ÷ 10 arrobas
  EXPECT_DOUBLE_EQ(*s.marginPerMonth, 250);  // 61 days are two months of 30,5
  EXPECT_FALSE(s.marginPerHectare) << "no grazing";
  EXPECT_FALSE(s.npv);
}

}  // namespace
}  // namespace ostrelina::testing
