#include "cli/export_scenario_command.h"

#include <fmt/core.h>

#include <memory>
#include <string>

#include "cli/staged_outputs.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "scenario/scenario_file.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina::cli {
namespace {

struct ExportOptions {
  std::string scenario;
  std::string file;
};

int ExportScenario(const ExportOptions& o) {
  StagedOutputs::CheckTargets({{"FILE", o.file}});
  WorkflowDatabase database;
  ActiveScenario cenarios(database.Conexao());
  const ScenarioListItem cenario = *cenarios.Cenario(FindScenario(cenarios, o.scenario));
  // Growing/finishing scenarios are the ones a scenario file describes.
  if (!RunsAsSimulation(StoredScenarioType(cenario.ID_TIPO_CENARIO, cenario.NOME_CENARIO.toStdString()))) {
    throw Exception(fmt::format("o cenário \"{}\" não é de recria e engorda: só esses cabem num arquivo de cenário",
                                cenario.NOME_CENARIO.toStdString()));
  }
  const StoredScenario stored = LoadStoredScenario(database.Conexao(), cenario.ID_CENARIO);
  StagedOutputs outputs;
  outputs.Stage(o.file, ScenarioJson(stored.description));
  outputs.Commit();
  return 0;
}

}  // namespace

void RegisterExportScenarioCommand(CLI::App& app) {
  auto o = std::make_shared<ExportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "export-scenario", "Write a stored growing/finishing scenario as a scenario file (see docs/scenario-file.md)");
  cmd->add_option("SCENARIO", o->scenario, "Scenario key or exact name (see \"scenarios\")")->required();
  cmd->add_option("FILE", o->file, "The scenario file to write")->required();
  cmd->final_callback([o] { throw CLI::RuntimeError(ExportScenario(*o)); });
}

}  // namespace ostrelina::cli
