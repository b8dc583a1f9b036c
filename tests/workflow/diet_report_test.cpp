// The workbench's reports of a stored diet: the complete report carries the
// diet's ingredients with their shares, its technologies, the levels against
// the requirements and the performance; a diet whose shares do not sum to
// 100 % is refused with the message the person sees.

#include <gtest/gtest.h>

#include <variant>

#include "workflow/diet_report.h"
#include "workflow/diet_store.h"
#include "workflow/diet_workbench.h"
#include "workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

// The five shares in the trailing comment sum to 100, so this diet passes the report check in the
// first test; the second test moves one share to break that.
constexpr int kFeedlotDiet = 2;  // silage 40, corn 46, soybean meal 10, urea 1, premix 3

// Returns the first table after the heading with this text. Each later heading resets the match,
// so a table under another heading is never returned. Returns null when the heading is absent or
// no table comes before the next heading.
const ReportTable* TableAfter(const ReportDocument& doc, const QString& heading) {
  bool found = false;
  for (const ReportBlock& b : doc.blocks) {
    if (const auto* h = std::get_if<ReportHeading>(&b)) found = h->text == heading;
    if (const auto* t = std::get_if<ReportTable>(&b); t && found) return t;
  }
  return nullptr;
}

class DietReportTest : public WorkflowDatabase {};

TEST_F(DietReportTest, TheCompleteReportCarriesIngredientsLevelsTechnologiesAndPerformance) {
  // The technology is stored with the diet before the workbench loads it, so the report reads it
  // back from the database; replacing the list leaves exactly one technology.
  DietStore store(*conexao_);
  NewDietRecord record = store.DietRecord(kFeedlotDiet);
  DietTechnology ionophore;
  ionophore.technologyId = 1;
  ionophore.wholePeriod = true;
  record.technologies = {ionophore};
  store.UpdateDietSettings(kFeedlotDiet, record);
  const DietWorkbench bench(store.LoadDiet(kFeedlotDiet));
  // An empty refusal means the full report may be built; every check below depends on it.
  ASSERT_EQ(DietReportRefusal(bench), "");

  const ReportDocument doc = DietFullReport(bench);
  EXPECT_EQ(doc.subtitle.front(), bench.Diet().name);
  const ReportTable* ingredients = TableAfter(doc, QStringLiteral("Ingredientes"));
  ASSERT_NE(ingredients, nullptr);
  ASSERT_EQ(ingredients->rows.size(), bench.Diet().ingredients.size() + 1) << "one row per food and the total";
  // Shares print with three decimals and a comma as the decimal separator, in the same order as
  // the shares noted on kFeedlotDiet.
  const QString shares[] = {QStringLiteral("40,000"), QStringLiteral("46,000"), QStringLiteral("10,000"),
                            QStringLiteral("1,000"), QStringLiteral("3,000")};
  for (size_t i = 0; i < bench.Diet().ingredients.size(); ++i) {
    EXPECT_EQ(ingredients->rows[i][0], bench.Diet().ingredients[i].name);
    EXPECT_EQ(ingredients->rows[i][1], shares[i]) << i;
  }
  // The total is 40 + 46 + 10 + 1 + 3 = 100.
  EXPECT_EQ(ingredients->rows.back()[1], QStringLiteral("100,000"));

  const ReportTable* levels = TableAfter(doc, QStringLiteral("Níveis e Exigências Nutricionais"));
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->rows.size(), bench.Comparison().size());
  bool requirementShown = false;
  // Column 2 holds the requirement; the test only needs one row where it is filled.
  for (const QStringList& row : levels->rows) requirementShown = requirementShown || !row[2].isEmpty();
  EXPECT_TRUE(requirementShown) << "the simulated animals' requirements are in the report";

  const ReportTable* technologies = TableAfter(doc, QStringLiteral("Tecnologias"));
  ASSERT_NE(technologies, nullptr);
  ASSERT_EQ(technologies->rows.size(), 1u);
  // The third column reads "Período Completo" because the technology was stored with wholePeriod
  // set.
  EXPECT_EQ(technologies->rows[0][2], QStringLiteral("Período Completo"));

  bool performance = false;
  for (const ReportBlock& b : doc.blocks) {
    if (const auto* f = std::get_if<ReportFields>(&b)) {
      // Performance appears as a fields block carrying the mean dry-matter intake label, and it
      // may sit anywhere among the blocks.
      for (const auto& [label, value] : f->rows) performance = performance || label == QStringLiteral("IMS Média (kg/cab/dia)");
    }
  }
  EXPECT_TRUE(performance);
}

TEST_F(DietReportTest, SharesNotSummingToAHundredAreRefusedAndTheGridReportStillShowsThem) {
  StoredDiet diet = DietStore(*conexao_).LoadDiet(kFeedlotDiet);
  // 40 becomes 39.5, so the shares sum to 99.5.
  diet.ingredients[0].share = 39.5;
  const DietWorkbench bench(diet);
  EXPECT_EQ(DietReportRefusal(bench),
            "Para gerar o relatório da dieta " + diet.name.toStdString() +
                " e necessário que a proporção total dos ingredientes seja de 100 %.");
  // The ingredients report is built even for a refused diet, so the person can see the shares that
  // fail.
  const ReportDocument grid = DietIngredientsReport(bench);
  ASSERT_FALSE(grid.blocks.empty());
  // std::get throws if the first block is not a table, which fails the test.
  const auto& table = std::get<ReportTable>(grid.blocks.front());
  EXPECT_EQ(table.rows.front()[1], QStringLiteral("39,500"));
  // The total row reads 39.5 + 46 + 10 + 1 + 3 = 99.5.
  EXPECT_EQ(table.rows.back()[1], QStringLiteral("99,500"));
}

}  // namespace
}  // namespace ostrelina
