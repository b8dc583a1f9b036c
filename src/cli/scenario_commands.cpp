#include "cli/scenario_commands.h"

#include <fmt/core.h>

#include <QDate>

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "workflow/active_scenario.h"

namespace ostrelina::cli {
namespace {

std::string Text(const QString& text) { return text.toStdString(); }

nlohmann::json IsoDate(const QDate& date) {
  if (!date.isValid()) return nullptr;
  return Text(date.toString(Qt::ISODate));
}

std::string Period(const ScenarioListItem& c) {
  const auto shown = [](const QDate& d) { return d.isValid() ? Text(d.toString(QStringLiteral("dd/MM/yyyy"))) : "—"; };
  return shown(c.DATA_INICIO) + " a " + shown(c.DATA_FIM);
}

int ListScenarios(bool json) {
  WorkflowDatabase database;
  const ActiveScenario cenarios(database.Conexao());
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const ScenarioListItem& c : cenarios.Lista()) {
      list.push_back({{"id", c.ID_CENARIO},
                      {"name", Text(c.NOME_CENARIO)},
                      {"farm", {{"id", c.ID_FAZENDA}, {"name", Text(c.NOME_FAZENDA)}}},
                      {"type", {{"id", c.ID_TIPO_CENARIO}, {"name", Text(c.NOME_TIPO_CENARIO)}}},
                      {"status", {{"id", c.STATUS_CENARIO}, {"name", Text(NomeStatusCenario(c.STATUS_CENARIO))}}},
                      {"period", {{"start", IsoDate(c.DATA_INICIO)}, {"end", IsoDate(c.DATA_FIM)}}}});
    }
    PrintJson(list);
    return 0;
  }
  if (cenarios.Lista().empty()) {
    fmt::print("Nenhum cenário cadastrado.\n");
    return 0;
  }
  std::vector<std::vector<std::string>> rows;
  for (const ScenarioListItem& c : cenarios.Lista()) {
    rows.push_back({std::to_string(c.ID_CENARIO), Text(c.NOME_CENARIO), Text(c.NOME_FAZENDA),
                    Text(c.NOME_TIPO_CENARIO),
                    fmt::format("{} - {}", c.STATUS_CENARIO, Text(NomeStatusCenario(c.STATUS_CENARIO))), Period(c)});
  }
  PrintTable({"Código", "Cenário", "Fazenda", "Tipo", "Status", "Período"}, rows);
  return 0;
}

// As the desktop's "Reeditar": only a saved scenario (or one whose library
// records changed after saving) has results to take back.
int Reedit(const std::string& keyOrName) {
  WorkflowDatabase database;
  ActiveScenario cenarios(database.Conexao());
  const int codigo = FindScenario(cenarios, keyOrName);
  const ScenarioListItem& c = *cenarios.Cenario(codigo);
  if (c.STATUS_CENARIO != scGravado && c.STATUS_CENARIO != scBibliotecaAlterada) {
    throw Exception(fmt::format("o cenário \"{}\" não tem resultados gravados (status {} - {}); nada foi alterado",
                                Text(c.NOME_CENARIO), c.STATUS_CENARIO, Text(NomeStatusCenario(c.STATUS_CENARIO))));
  }
  cenarios.Reeditar(codigo);
  fmt::print("Resultados do cenário \"{}\" (código {}) excluídos; status {} - {}.\n", Text(c.NOME_CENARIO), codigo,
             static_cast<int>(scConfigurado), Text(NomeStatusCenario(scConfigurado)));
  return 0;
}

}  // namespace

void RegisterScenarioCommands(CLI::App& app) {
  auto json = std::make_shared<bool>(false);
  CLI::App* list = app.add_subcommand("scenarios", "List the farms' scenarios: key, name, farm, type, status, period");
  list->add_flag("--json", *json, "Print the list as one JSON array");
  list->final_callback([json] { throw CLI::RuntimeError(ListScenarios(*json)); });

  auto scenario = std::make_shared<std::string>();
  CLI::App* reedit = app.add_subcommand(
      "reedit", "Take a saved scenario back to editing: its stored results are deleted and its status becomes 2");
  reedit->add_option("SCENARIO", *scenario, "Scenario key or exact name")->required();
  reedit->final_callback([scenario] { throw CLI::RuntimeError(Reedit(*scenario)); });
}

}  // namespace ostrelina::cli
