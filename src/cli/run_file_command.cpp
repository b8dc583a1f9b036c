#include "cli/run_file_command.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/scenario_results.h"
#include "cli/staged_outputs.h"
#include "kernel/sim_control.h"
#include "kernel/sim_exceptions.h"
#include "scenario/sc_stocking_finishing.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_setup.h"

namespace ostrelina::cli {
namespace {

struct RunFileOptions {
  std::string file;
  bool json = false;
  std::string seriesOut;
  std::string stateOut;
};

// Progress on stderr, only for a person watching a terminal.
TNotifyEvent ProgressReporter(TScStockingFinishing& scenario) {
  if (!isatty(STDERR_FILENO)) return nullptr;
  auto lastShown = std::make_shared<int>(-1);
  return [&scenario, lastShown](TObject&) {
    const int percent = scenario.ProgressPercent();
    if (percent / 5 != *lastShown / 5) {
      *lastShown = percent;
      std::fprintf(stderr, "\rSimulando... %3d%%", percent);
      if (percent >= 100) std::fprintf(stderr, "\n");
    }
  };
}

int RunFile(const RunFileOptions& o) {
  const ScenarioDescription description = ReadScenarioFile(o.file);
  TScStockingFinishing scenario;
  ApplyScenario(description, scenario, ProgressReporter(scenario));
  try {
    scenario.RunScenario();
  } catch (const EAbort&) {
    // The model's warning has already been shown.
    PrintError("a simulação foi interrompida: " + scenario.SimControl().AbortMessage());
    return 1;
  }
  const std::string& calculationError = scenario.SimControl().LastCalculationCause();

  // The files first: when one cannot be written the command fails with
  // nothing on stdout.
  StagedOutputs outputs;
  if (!o.seriesOut.empty()) {
    outputs.Stage(o.seriesOut, [&](const std::string& path) { scenario.GetDynDataStore().SaveToFile(path); });
  }
  if (!o.stateOut.empty()) {
    outputs.Stage(o.stateOut, [&](const std::string& path) { scenario.Model().WriteState(path); });
  }
  outputs.Commit();

  if (o.json) {
    PrintJson(ResultsJson(scenario.Model()));
  } else {
    fmt::print("{}\n{} a {} ({} dias)\n\n", description.name, FormatBrazilianDate(description.simulation.startDate),
               FormatBrazilianDate(scenario.SimControl().CurrentDate()),
               static_cast<int>(scenario.SimTime()));
    PrintResultTables(scenario.Model());
  }
  if (!calculationError.empty()) {
    PrintError("a simulação parou no dia " + std::to_string(static_cast<int>(scenario.SimTime())) + ": " +
               calculationError + " (os resultados cobrem os dias simulados até lá)");
    return 1;
  }
  return 0;
}

}  // namespace

void RegisterRunFileCommand(CLI::App& app) {
  auto o = std::make_shared<RunFileOptions>();
  CLI::App* cmd = app.add_subcommand("run-file", "Run a growing/finishing scenario file (see docs/scenario-file.md)");
  cmd->add_option("FILE", o->file, "Scenario file (JSON)")->required();
  cmd->add_flag("--json", o->json, "Print the results as one JSON object");
  cmd->add_option("--series", o->seriesOut, "Write the stored daily series (';'-separated text) to this file");
  cmd->add_option("--state", o->stateOut, "Write the model's end state (text) to this file");
  cmd->final_callback([o] { throw CLI::RuntimeError(RunFile(*o)); });
}

}  // namespace ostrelina::cli
