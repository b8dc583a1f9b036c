// ostrelina-cli: the headless front end over the same calls the desktop
// program makes. Results go to stdout (a table, or JSON with --json);
// messages, progress and errors go to stderr; failures exit non-zero.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/backup_command.h"
#include "cli/catalogue_command.h"
#include "cli/check_command.h"
#include "cli/cli_output.h"
#include "cli/compare_command.h"
#include "cli/database_commands.h"
#include "cli/diet_commands.h"
#include "cli/estimate_growth_command.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/formulate_command.h"
#include "cli/interrupt_request.h"
#include "cli/report_command.h"
#include "cli/requirements_command.h"
#include "cli/restore_command.h"
#include "cli/run_file_command.h"
#include "cli/run_scenario_command.h"
#include "cli/export_scenario_command.h"
#include "cli/import_scenario_command.h"
#include "cli/scenario_commands.h"
#include "cli/scenario_results.h"
#include "cli/tdn_sweep_command.h"
#include "cli/what_if_command.h"
#include "common/termination_signals.h"
#include "common/user_interaction.h"

namespace {

// Parses the command line and runs the command; its exit status.
int RunCommand(CLI::App& app, int argc, char** argv) {
  using namespace ostrelina;
  try {
    app.parse(argc, argv);
  } catch (const CLI::RuntimeError& done) {
    // Commands report their exit status this way once they have run.
    return done.get_exit_code();
  } catch (const CLI::ParseError& error) {
    // Help and version end well; any other mistake on the command line is
    // a usage error, whatever CLI11's own code for it.
    return app.exit(error) == 0 ? cli::kExitSuccess : cli::kExitUsage;
  } catch (const std::exception& error) {
    // A failed write to stdout is reported once, in main, in the program's words.
    if (!std::ferror(stdout)) cli::PrintError(error.what());
    return cli::kExitFailure;
  }
  return cli::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ostrelina;
  // Before anything starts a thread: Ctrl+C must reach our watcher only.
  cli::StartInterruptWatcher();
  // Warnings and errors a model raises during a run are written to stderr.
  StderrUserInteraction interaction;
  InstallUserInteraction(&interaction);

  CLI::App app{"Ostrelina: beef-cattle growing and finishing on pasture and in the feedlot"};
  app.set_version_flag("--version", "ostrelina-cli 0.1.0");
  app.require_subcommand(1);
  cli::RegisterCatalogueCommand(app);
  cli::RegisterRequirementsCommand(app);
  cli::RegisterRunFileCommand(app);
  cli::RegisterEstimateGrowthCommand(app);
  cli::RegisterFormulateCommand(app);
  cli::RegisterTdnSweepCommand(app);
  cli::RegisterDatabaseCommands(app);
  cli::RegisterScenarioCommands(app);
  cli::RegisterRunScenarioCommand(app);
  cli::RegisterExportScenarioCommand(app);
  cli::RegisterImportScenarioCommand(app);
  cli::RegisterCompareCommand(app);
  cli::RegisterReportCommand(app);
  cli::RegisterWhatIfCommand(app);
  cli::RegisterDietCommands(app);
  cli::RegisterBackupCommand(app);
  cli::RegisterRestoreCommand(app);
  cli::RegisterCheckCommand(app);
  cli::RegisterExportCommand(app);
  cli::RegisterImportCommand(app);

  int status = RunCommand(app, argc, argv);
  // Results that did not reach stdout (a full disk, a closed pipe) are a
  // failure, whatever the command made of its work.
  errno = 0;
  if (!cli::StdoutWritten()) {
    const std::string why = errno != 0 ? std::strerror(errno) : "erro de escrita";
    cli::PrintError("não foi possível escrever a saída padrão: " + why);
    if (status == cli::kExitSuccess || status == cli::kExitEndedEarly) status = cli::kExitFailure;
  }
  // Interrupted is interrupted, whatever the command made of it: one that
  // gave up its work has said so; one that had no step at which to stop
  // says that what it completed (and committed) stays.
  if (TerminationRequested()) {
    if (status == cli::kExitSuccess) cli::PrintError("interrompido (Ctrl+C); o que já estava concluído foi mantido");
    return cli::kExitInterrupted;
  }
  return status;
}
