// The scenario report as a document: the variables the scenario chose for
// its report (CENARIO_VARIAVEL) or the default set, per period and for the
// whole run, its identification from the farm, and the charts of its
// stored series.

#include <QRegularExpression>

#include "scenario/growing_finishing_scenario.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_report.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// Runs the growing/finishing simulation of a scenario and builds its report from the stored report
// source, the executed scenario and the results kept in results_. Tests read those same results to
// count what the report must show.
class ScenarioReportTest : public WorkflowDatabase {
protected:
  ReportDocument Report(int scenario) {
    // results_ is a member, so tests compare the report with the same run's results after Report
    // returns.
    SimulationRun runner(*conexao_, results_);
    runner.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    return BuildScenarioReport(LoadScenarioReportSource(*conexao_, scenario), *runner.CenarioExecutado(), results_);
  }
  // The first block of type T after the heading `title`.
  template <typename T>
  static const T* After(const ReportDocument& doc, const QString& title) {
    // seen follows the latest heading, so only blocks directly under a heading with exactly this
    // title can match; a later heading with another title stops the matching.
    bool seen = false;
    for (const ReportBlock& b : doc.blocks) {
      if (const auto* h = std::get_if<ReportHeading>(&b)) seen = h->text == title;
      else if (seen && std::holds_alternative<T>(b)) return &std::get<T>(b);
    }
    return nullptr;
  }
  // An absent label gives an empty string, which the identity check counts as missing.
  static QString Field(const ReportFields& fields, const QString& label) {
    for (const auto& [l, v] : fields.rows)
      if (l == label) return v;
    return {};
  }
  StoredResults results_;
};

TEST_F(ScenarioReportTest, TheDefaultSetShowsEveryWholeRunResultAndThePeriodsSideBySide) {
  const ReportDocument doc = Report(kCenarioDoisAnos);
  EXPECT_EQ(doc.subtitle.value(0), QStringLiteral("Ciclo de dois anos com terminação em confinamento"));
  EXPECT_EQ(doc.subtitle.value(1), QStringLiteral("Período: 01/05/2026 a 30/04/2028"));

  const ReportFields* identity = After<ReportFields>(doc, QStringLiteral("Cenário"));
  ASSERT_NE(identity, nullptr);
  // An empty value and the dash placeholder both count as missing.
  EXPECT_FALSE(Field(*identity, QStringLiteral("Fazenda")).isEmpty());
  EXPECT_NE(Field(*identity, QStringLiteral("Fazenda")), QStringLiteral("—"));
  EXPECT_NE(Field(*identity, QStringLiteral("Estação meteorológica")), QStringLiteral("—"));

  // Every whole-run result the run gives, none left out, no value missing.
  const ReportTable* whole = After<ReportTable>(doc, QStringLiteral("Resultados do ciclo"));
  ASSERT_NE(whole, nullptr);
  int given = 0;
  // Counts the period-0 results that have a value; each must have its own row.
  for (const StaticResult& r : results_.Estaticos()) given += r.PERIODO == 0 && r.VALOR.has_value();
  EXPECT_EQ(static_cast<int>(whole->rows.size()), given);
  // Column 3 holds the formatted value, where a dash would mean no value.
  for (const QStringList& row : whole->rows) { EXPECT_NE(row.value(3), QStringLiteral("—")) << row.join('|').toStdString(); }

  // Periods five to a table, every period once.
  int periods = 0;
  // The highest period number is taken as the number of periods.
  for (const StaticResult& r : results_.Estaticos()) periods = std::max(periods, r.PERIODO);
  ASSERT_GT(periods, 1);
  int columns = 0, tables = 0;
  bool seen = false;
  for (const ReportBlock& b : doc.blocks) {
    if (const auto* h = std::get_if<ReportHeading>(&b)) seen = h->text == QStringLiteral("Resultados por período");
    else if (const auto* t = std::get_if<ReportTable>(&b); t && seen) {
      ++tables;
      // Each table has a label column plus up to five periods, so the columns summed over all
      // tables equal the periods. For example, 12 periods give (12 + 4) / 5 = 3 tables.
      columns += t->header.size() - 1;
      EXPECT_LE(t->header.size(), 6);
    }
  }
  EXPECT_EQ(columns, periods);
  EXPECT_EQ(tables, (periods + 4) / 5);

  // The four charts, each with points; the break-even price has a value.
  int charts = 0;
  for (const ReportBlock& b : doc.blocks) {
    if (const auto* c = std::get_if<ReportChart>(&b)) {
      ++charts;
      ASSERT_FALSE(c->series.empty()) << c->title.toStdString();
      EXPECT_FALSE(c->series[0].points.empty()) << c->title.toStdString();
    }
  }
  EXPECT_EQ(charts, 4);
  const ReportFields* economics = nullptr;
  bool inEconomics = false;
  for (const ReportBlock& b : doc.blocks) {
    // The last fields block under the "Economia" heading is kept.
    if (const auto* h = std::get_if<ReportHeading>(&b)) inEconomics = h->text == QStringLiteral("Economia");
    else if (const auto* f = std::get_if<ReportFields>(&b); f && inEconomics) economics = f;
  }
  ASSERT_NE(economics, nullptr);
  // An optional minus, then digits with dots for thousands, a comma and two decimals, as in
  // 1.234,57.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9.]+,[0-9]{2}$"))
                  .match(Field(*economics, QStringLiteral("Preço de equilíbrio da arroba (R$/@)")))
                  .hasMatch());
}

TEST_F(ScenarioReportTest, TheVariablesTheScenarioChoseAreShownInTheirOrder) {
  // Final weight, then gain, then a catalogue row the run never reports.
  Exec(QStringLiteral("INSERT INTO CENARIO_VARIAVEL (ID_CENARIO, ID_VARIAVEL, ORDEM_IMPRESSAO) VALUES (?, ?, ?)"),
       {kCenarioSeca, 5239, 2});
  Exec(QStringLiteral("INSERT INTO CENARIO_VARIAVEL (ID_CENARIO, ID_VARIAVEL, ORDEM_IMPRESSAO) VALUES (?, ?, ?)"),
       {kCenarioSeca, 5237, 1});
  Exec(QStringLiteral("INSERT INTO CENARIO_VARIAVEL (ID_CENARIO, ID_VARIAVEL, ORDEM_IMPRESSAO) VALUES (?, ?, ?)"),
       {kCenarioSeca, 1, 3});
  const ReportDocument doc = Report(kCenarioSeca);
  const ReportTable* whole = After<ReportTable>(doc, QStringLiteral("Resultados do ciclo"));
  ASSERT_NE(whole, nullptr);
  // Only two rows: the third chosen variable has no whole-run value, so the report leaves it out.
  ASSERT_EQ(whole->rows.size(), 2u);
  EXPECT_EQ(whole->rows[0].value(1), QStringLiteral("Peso Vivo Final"));
  EXPECT_EQ(whole->rows[1].value(1), QStringLiteral("Ganho Médio Diário"));
  // The final weight is a whole-run result only: the period table leaves it out.
  const ReportTable* periods = After<ReportTable>(doc, QStringLiteral("Resultados por período"));
  ASSERT_NE(periods, nullptr);
  ASSERT_EQ(periods->rows.size(), 1u);
  EXPECT_EQ(periods->rows[0].value(0), QStringLiteral("Ganho Médio Diário (kg/dia)"));
}

TEST_F(ScenarioReportTest, ARunTheModelEndedEarlySaysWhenAndWhyUnderTheIdentification) {
  // Pastures that grow nothing are grazed out in the first dry season.
  Exec(QStringLiteral("UPDATE CONFIG_AC_FORRAGEM SET TAXA_ACM_FORRAGEM = 0"));
  const ReportDocument doc = Report(kCenarioSeca);
  const ReportNote* note = After<ReportNote>(doc, QStringLiteral("Cenário"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text.startsWith(QStringLiteral("A simulação terminou antes do fim, no dia "))) << note->text.toStdString();
  EXPECT_FALSE(note->text.contains(QLatin1Char('\r')));
  // The note comes before the lot.
  bool noteSeen = false;
  for (const ReportBlock& b : doc.blocks) {
    // The note is matched by its text, and the lot heading must come after it.
    if (std::holds_alternative<ReportNote>(b) && std::get<ReportNote>(b).text == note->text) noteSeen = true;
    if (const auto* h = std::get_if<ReportHeading>(&b); h && h->text == QStringLiteral("Lote")) {
      EXPECT_TRUE(noteSeen);
      break;
    }
  }
}

TEST_F(ScenarioReportTest, ValuesReadAsTheResultsGridShowsThem) {
  // Each case gives a name, a unit, a value and the expected text. The value for "Data Final" is
  // shown as a date, while -1 or no value shows a dash.
  const struct {
    QString name, unit;
    std::optional<double> value;
    QString text;
  } cases[] = {
      {QStringLiteral("Peso Vivo Final"), QStringLiteral("kg"), 1234.567, QStringLiteral("1.234,57")},
      {QStringLiteral("Margem Bruta"), QStringLiteral("R$/cab"), -12.5, QStringLiteral("-12,50")},
      {QStringLiteral("Data Final"), QString(), 46508.0, QStringLiteral("01/05/2027")},
      {QStringLiteral("Taxa de Lotação"), QStringLiteral("cab/ha"), -1.0, QStringLiteral("—")},
      {QStringLiteral("Taxa de Lotação"), QStringLiteral("cab/ha"), std::nullopt, QStringLiteral("—")},
  };
  for (const auto& c : cases) { EXPECT_EQ(ReportValueText(c.name, c.unit, c.value), c.text) << c.name.toStdString(); }
}

}  // namespace
}  // namespace ostrelina::testing
