#include "cli/compare_command.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QGuiApplication>

#include <cstdio>

#include "cli/cli_output.h"
#include "cli/report_command.h"
#include "cli/staged_outputs.h"
#include "cli/workflow_database.h"
#include "common/date_time.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_groups.h"
#include "workflow/comparison_report.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"

namespace ostrelina::cli {
namespace {

struct CompareOptions {
  std::vector<std::string> scenarios;
  int variable = 201;  // "Peso Vivo"
  bool json = false;
  std::string pdf;
  std::string group;
};

std::string Text(const QString& text) { return text.toStdString(); }

const ComparedVariable& ChartVariable(int id) {
  for (const ComparedVariable& v : VariaveisComparacao()) {
    if (v.ID_VARIAVEL == id) return v;
  }
  std::vector<std::string> valid;
  for (const ComparedVariable& v : VariaveisComparacao()) valid.push_back(fmt::format("{} ({})", v.ID_VARIAVEL, v.Titulo));
  throw Exception(fmt::format("a variável {} não está entre as comparáveis: {}", id, fmt::join(valid, ", ")));
}

// The scenarios in the order given, the first being the one the others are
// compared with: every one named once, all of its type, no two of one name
// (the comparison tells them apart by name).
std::vector<ScenarioListItem> ChosenScenarios(const ActiveScenario& cenarios, const std::vector<std::string>& named) {
  std::vector<ScenarioListItem> chosen;
  for (const std::string& keyOrName : named) {
    const ScenarioListItem& c = *cenarios.Cenario(FindScenario(cenarios, keyOrName));
    for (const ScenarioListItem& earlier : chosen) {
      if (earlier.ID_CENARIO == c.ID_CENARIO)
        throw Exception(fmt::format("o cenário \"{}\" foi indicado mais de uma vez", Text(c.NOME_CENARIO)));
      if (earlier.NOME_CENARIO == c.NOME_CENARIO)
        throw Exception(fmt::format("os cenários {} e {} têm o mesmo nome, \"{}\", e não se distinguiriam na comparação",
                                    earlier.ID_CENARIO, c.ID_CENARIO, Text(c.NOME_CENARIO)));
    }
    const ScenarioListItem* first = chosen.empty() ? nullptr : &chosen.front();
    if (first && first->ID_TIPO_CENARIO != c.ID_TIPO_CENARIO) {
      throw Exception(fmt::format(
          "o cenário \"{}\" ({}) não pode ser comparado com \"{}\" ({}): a comparação reúne cenários do mesmo tipo",
          Text(c.NOME_CENARIO), Text(c.NOME_TIPO_CENARIO), Text(first->NOME_CENARIO), Text(first->NOME_TIPO_CENARIO)));
    }
    chosen.push_back(c);
  }
  return chosen;
}

// One summary row: a variable with its whole-run value in every scenario.
struct SummaryRow {
  int id = 0;
  std::string name;
  int order = 0;
  int type = 0;
  std::vector<std::optional<double>> values;
};

bool IsDate(int id) { return id == 5200 || id == 5201; }

std::vector<SummaryRow> Summary(const ScenarioComparison& comparacao, const std::vector<ComparedScenario>& columns) {
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < columns.size(); ++i) column[Text(columns[i].NOME_CENARIO)] = i;
  std::vector<SummaryRow> rows;
  std::map<int, size_t> rowOf;
  for (const SummaryLine& r : comparacao.Resumo()) {
    auto [at, added] = rowOf.try_emplace(r.ID_VARIAVEL, rows.size());
    if (added) rows.push_back({r.ID_VARIAVEL, Text(r.NOME_VARIAVEL), r.ORDEM_IMPRESSAO, r.TIPO_VARIAVEL,
                               std::vector<std::optional<double>>(columns.size())});
    rows[at->second].values[column.at(Text(r.NOME_CENARIO))] = r.VALOR;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) { return a.order < b.order; });
  return rows;
}

// The chart's points of each scenario, in the order of the columns.
std::vector<std::vector<std::pair<int, double>>> Series(const ScenarioComparison& comparacao,
                                                        const std::vector<ComparedScenario>& columns) {
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < columns.size(); ++i) column[Text(columns[i].NOME_CENARIO)] = i;
  std::vector<std::vector<std::pair<int, double>>> series(columns.size());
  for (const ChartPointValue& p : comparacao.Grafico()) series[column.at(Text(p.NOME_CENARIO))].push_back({p.DIA, p.VALOR});
  return series;
}

nlohmann::json ValueJson(int id, const std::optional<double>& value) {
  if (!value) return -1;
  if (IsDate(id)) return FormatIsoDate(*value);
  return *value;
}

std::string ValueText(int id, const std::optional<double>& value) {
  if (!value) return "—";
  if (IsDate(id)) return FormatBrazilianDate(*value);
  return NumberFormat::Current().Number(*value, 15, 2);
}

void PrintComparisonJson(const ComparedVariable& variable, const ScenarioComparison& comparacao,
                         const std::vector<ComparedScenario>& columns) {
  nlohmann::json scenarios = nlohmann::json::array();
  for (const ComparedScenario& c : columns) scenarios.push_back({{"id", c.ID_CENARIO}, {"name", Text(c.NOME_CENARIO)}});
  nlohmann::json summary = nlohmann::json::array();
  for (const SummaryRow& r : Summary(comparacao, columns)) {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& v : r.values) values.push_back(ValueJson(r.id, v));
    summary.push_back({{"id", r.id},
                       {"name", r.name},
                       {"type", r.type},
                       {"type_name", StoredResults::NomeTipoVariavel(r.type)},
                       {"order", r.order},
                       {"values", values}});
  }
  nlohmann::json series = nlohmann::json::array();
  const auto points = Series(comparacao, columns);
  for (size_t i = 0; i < columns.size(); ++i) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [day, value] : points[i]) list.push_back({day, value});
    series.push_back({{"scenario", columns[i].ID_CENARIO}, {"points", list}});
  }
  const QString axis = comparacao.TituloEixo();
  PrintJson({{"variable",
              {{"id", variable.ID_VARIAVEL},
               {"title", variable.Titulo},
               {"axis", axis.isEmpty() ? nlohmann::json(nullptr) : nlohmann::json(Text(axis))}}},
             {"scenarios", scenarios},
             {"summary", summary},
             {"series", series}});
}

void PrintComparisonTables(const ComparedVariable& variable, const ScenarioComparison& comparacao,
                           const std::vector<ComparedScenario>& columns) {
  std::vector<std::string> header = {"Resultado geral"};
  for (const ComparedScenario& c : columns) header.push_back(Text(c.NOME_CENARIO));
  std::vector<std::vector<std::string>> rows;
  for (const SummaryRow& r : Summary(comparacao, columns)) {
    std::vector<std::string> row = {r.name};
    for (const auto& v : r.values) row.push_back(ValueText(r.id, v));
    rows.push_back(std::move(row));
  }
  PrintTable(header, rows);

  // The daily series side by side, one row per day that any scenario stored.
  const QString axis = comparacao.TituloEixo();
  fmt::print("\n{}\n\n", axis.isEmpty() ? std::string(variable.Titulo) : Text(axis));
  const auto series = Series(comparacao, columns);
  std::map<int, std::vector<std::string>> byDay;
  for (size_t i = 0; i < series.size(); ++i) {
    for (const auto& [day, value] : series[i]) {
      auto& cells = byDay.try_emplace(day, std::vector<std::string>(columns.size(), "—")).first->second;
      cells[i] = NumberFormat::Current().Number(value, 15, 2);
    }
  }
  header[0] = "Dia";
  rows.clear();
  for (auto& [day, cells] : byDay) {
    std::vector<std::string> row = {std::to_string(day)};
    row.insert(row.end(), cells.begin(), cells.end());
    rows.push_back(std::move(row));
  }
  PrintTable(header, rows);
}

// The scenarios of a saved comparison group, as keys, by key; `storedName`
// gets the group's name as it was saved.
std::vector<std::string> GroupScenarios(Connection& conexao, const std::string& name, QString& storedName) {
  ComparisonGroups groups(conexao);
  const std::optional<ComparisonGroup> group = groups.FindByName(QString::fromStdString(name));
  if (!group) throw Exception(fmt::format("nenhum grupo de comparação se chama \"{}\"", name));
  storedName = group->name;
  std::vector<std::string> keys;
  for (int id : groups.Members(group->id)) keys.push_back(std::to_string(id));
  if (keys.empty()) throw Exception(fmt::format("o grupo de comparação \"{}\" não tem cenários", name));
  return keys;
}

int Compare(const CompareOptions& o) {
  const ComparedVariable& variable = ChartVariable(o.variable);
  if (o.scenarios.empty() == o.group.empty()) {
    throw Exception("indique os cenários ou um grupo de comparação (--group), um dos dois");
  }
  StagedOutputs::CheckTargets({{"--pdf", o.pdf}});
  const std::unique_ptr<QGuiApplication> app = o.pdf.empty() ? nullptr : ReportApplication();
  WorkflowDatabase database;
  const ActiveScenario cenarios(database.Conexao());
  QString groupName;
  const std::vector<ScenarioListItem> chosen =
      ChosenScenarios(cenarios, o.group.empty() ? o.scenarios : GroupScenarios(database.Conexao(), o.group, groupName));

  StoredResults resultados;
  SimulationRun execucao(database.Conexao(), resultados);
  ScenarioComparison comparacao(database.Conexao(), execucao);
  comparacao.PrepararCandidatos(chosen.front().ID_CENARIO);
  for (size_t i = 1; i < chosen.size(); ++i) comparacao.Incluir(chosen[i].ID_CENARIO);
  if (comparacao.Candidatos().empty() && comparacao.Selecionados().empty()) {
    throw Exception("Não existem cenários para serem comparados!");
  }
  comparacao.Confirmar();
  try {
    comparacao.PrepararComparacao(variable.ID_VARIAVEL);
  } catch (const EAbort&) {
    // The model's warning has already been shown.
    PrintError("a comparação foi interrompida");
    return 1;
  }
  const std::vector<ComparedScenario>& columns = comparacao.Selecionados();
  if (!o.pdf.empty()) {
    comparacao.SetNomeGrupo(groupName);
    const ReportDocument document = BuildComparisonReport(
        comparacao, QString::fromUtf8(variable.Titulo.data(), static_cast<qsizetype>(variable.Titulo.size())));
    const int pages = WriteReport(document, o.pdf);
    // stdout carries the comparison itself.
    std::fprintf(stderr, "Relatório da comparação gravado em %s (%d páginas).\n", o.pdf.c_str(), pages);
  }
  if (o.json) {
    PrintComparisonJson(variable, comparacao, columns);
  } else {
    PrintComparisonTables(variable, comparacao, columns);
  }
  return 0;
}

}  // namespace

void RegisterCompareCommand(CLI::App& app) {
  auto o = std::make_shared<CompareOptions>();
  CLI::App* cmd = app.add_subcommand(
      "compare", "Run scenarios of one type and compare their results; the first is the one compared with");
  cmd->add_option("SCENARIOS", o->scenarios, "Scenario keys or exact names, the first one first");
  cmd->add_option("--group", o->group, "Compare the scenarios of this saved comparison group (the first by key first)");
  cmd->add_option("--pdf", o->pdf, "Also write the comparison's report (PDF) to this file");
  cmd->add_option("--variable", o->variable, "Daily variable of the chart (default 201, \"Peso Vivo\")");
  cmd->add_flag("--json", o->json, "Print the comparison as one JSON object");
  cmd->final_callback([o] { throw CLI::RuntimeError(Compare(*o)); });
}

}  // namespace ostrelina::cli
