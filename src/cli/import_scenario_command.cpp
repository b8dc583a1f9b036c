#include "cli/import_scenario_command.h"

#include <fmt/core.h>

#include <cstdio>
#include <memory>
#include <string>

#include <QSqlQuery>

#include "cli/cli_output.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "scenario/scenario_file.h"
#include "workflow/scenario_file_import.h"
#include "workflow/sql_rows.h"

namespace ostrelina::cli {
namespace {

struct ImportOptions {
  std::string file;
  std::string farm;
  bool json = false;
};

// The farm named by key or by exact name (any letter case).
int FindFarm(Connection& connection, const std::string& keyOrName) {
  bool isKey = false;
  const int key = QString::fromStdString(keyOrName).toInt(&isKey);
  QSqlQuery q = sql::Executar(connection.Conexao(),
                              QStringLiteral("SELECT ID_FAZENDA FROM FAZENDA WHERE ID_FAZENDA > 0 AND (ID_FAZENDA = ? "
                                             "OR UPPER(TRIM(NOME_FAZENDA)) = UPPER(?))"),
                              {isKey ? key : -1, QString::fromStdString(keyOrName).trimmed()});
  if (!q.next()) throw Exception(fmt::format("a fazenda \"{}\" não existe", keyOrName));
  const int found = q.value(0).toInt();
  if (q.next()) throw Exception(fmt::format("há mais de uma fazenda chamada \"{}\": use o código", keyOrName));
  return found;
}

int ImportScenario(const ImportOptions& o) {
  const ScenarioDescription description = ReadScenarioFile(o.file);
  WorkflowDatabase database;
  const int farm = FindFarm(database.Conexao(), o.farm);
  const ImportedScenario imported = ImportScenarioDescription(database.Conexao(), description, farm);
  for (const QString& note : imported.notes) std::fprintf(stderr, "%s\n", note.toStdString().c_str());
  if (o.json) {
    PrintJson({{"id", imported.id}, {"name", imported.name.toStdString()}});
  } else {
    std::printf("Cenário %d \"%s\" importado.\n", imported.id,
                WithoutControlCharacters(imported.name.toStdString()).c_str());
  }
  return kExitSuccess;
}

}  // namespace

void RegisterImportScenarioCommand(CLI::App& app) {
  auto o = std::make_shared<ImportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "import-scenario", "Store a scenario file (see docs/scenario-file.md) as a scenario of a farm");
  cmd->add_option("FILE", o->file, "The scenario file to read")->required();
  cmd->add_option("--farm", o->farm, "Farm key or exact name (see \"farms\")")->required();
  cmd->add_flag("--json", o->json, "Print {\"id\": N, \"name\": ...}");
  cmd->final_callback([o] { throw CLI::RuntimeError(ImportScenario(*o)); });
}

}  // namespace ostrelina::cli
