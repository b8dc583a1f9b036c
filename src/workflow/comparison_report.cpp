#include "workflow/comparison_report.h"

#include <QDate>

#include <algorithm>
#include <map>

#include "workflow/scenario_comparison.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_report.h"

namespace ostrelina {
namespace {

// Rows of the summary: one per variable, a cell per scenario.
struct SummaryRow {
  int type = 0, order = 0;
  QString name;
  std::vector<std::optional<double>> values;
};

}  // namespace

ReportDocument BuildComparisonReport(const ScenarioComparison& comparison, const QString& chartTitle) {
  const QString& groupName = comparison.NomeGrupo();
  const std::vector<ComparedScenario>& scenarios = comparison.Selecionados();
  ReportDocument doc;
  doc.title = QStringLiteral("Comparação de Cenários");
  QStringList names;
  for (const ComparedScenario& c : scenarios) names << c.NOME_CENARIO;
  if (!groupName.isEmpty()) doc.subtitle << QStringLiteral("Grupo: %1").arg(groupName);
  doc.subtitle << names.join(QStringLiteral(" × "));
  doc.subtitle << QStringLiteral("Emitido em %1").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  doc.footer = QStringLiteral("Ostrelina – comparação de cenários");

  doc.blocks.push_back(ReportHeading{QStringLiteral("Cenários comparados")});
  ReportTable list;
  list.header = {QStringLiteral("Nº"), QStringLiteral("Cenário"), QStringLiteral("Código")};
  list.textColumns = 2;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    list.rows.push_back({QString::number(i + 1), scenarios[i].NOME_CENARIO, QString::number(scenarios[i].ID_CENARIO)});
  }
  doc.blocks.push_back(std::move(list));

  std::map<QString, std::size_t> columnOf;
  for (std::size_t i = 0; i < scenarios.size(); ++i) columnOf.try_emplace(scenarios[i].NOME_CENARIO, i);
  std::vector<SummaryRow> rows;
  std::map<int, std::size_t> rowOf;
  for (const SummaryLine& r : comparison.Resumo()) {
    auto [at, added] = rowOf.try_emplace(r.ID_VARIAVEL, rows.size());
    if (added) rows.push_back({r.TIPO_VARIAVEL, r.ORDEM_IMPRESSAO, r.NOME_VARIAVEL,
                               std::vector<std::optional<double>>(scenarios.size())});
    const auto column = columnOf.find(r.NOME_CENARIO);
    if (column != columnOf.end()) rows[at->second].values[column->second] = r.VALOR;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
    return a.type != b.type ? a.type < b.type : a.order < b.order;
  });
  doc.blocks.push_back(ReportHeading{QStringLiteral("Resultados do ciclo")});
  ReportTable summary;
  summary.header << QStringLiteral("Variável") << names;
  for (const SummaryRow& r : rows) {
    // Variables no scenario gives say nothing about the comparison.
    if (std::none_of(r.values.begin(), r.values.end(), [](const auto& v) { return v.has_value(); })) continue;
    QStringList cells{r.name};
    // The name carries its unit ("name (unit)"); dates have none.
    const bool isDate = r.name.startsWith(QStringLiteral("Data ")) && !r.name.endsWith(QLatin1Char(')'));
    for (const auto& v : r.values) cells << ReportValueText(r.name, isDate ? QString() : QStringLiteral("-"), v);
    summary.rows.push_back(std::move(cells));
  }
  doc.blocks.push_back(std::move(summary));

  doc.blocks.push_back(ReportHeading{QStringLiteral("Gráfico")});
  ReportChart chart;
  chart.title = chartTitle;
  chart.yLabel = comparison.TituloEixo();
  chart.xLabel = QStringLiteral("Dias");
  for (const ComparedScenario& c : scenarios) chart.series.push_back({c.NOME_CENARIO, {}});
  for (const ChartPointValue& p : comparison.Grafico()) {
    const auto column = columnOf.find(p.NOME_CENARIO);
    if (column != columnOf.end()) chart.series[column->second].points.push_back({static_cast<double>(p.DIA), p.VALOR});
  }
  doc.blocks.push_back(std::move(chart));
  return doc;
}

}  // namespace ostrelina
