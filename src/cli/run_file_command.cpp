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

// Output files are first written beside their targets and moved into place
// only when every one of them was written, so a failure leaves no file, not
// even a partial one, behind.
class StagedOutputs {
public:
  StagedOutputs() = default;
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  ~StagedOutputs() {
    std::error_code ignored;
    for (const auto& f : files_) std::filesystem::remove(f.temporary, ignored);
  }

  template <class Write>
  void Stage(const std::string& target, Write write) {
    const std::string temporary = target + ".tmp";
    // Fails here, naming the file the user gave, when its folder cannot take it.
    std::FILE* probe = std::fopen(temporary.c_str(), "wb");
    if (!probe) {
      throw std::runtime_error("não foi possível gravar o arquivo \"" + target + "\": " + std::strerror(errno));
    }
    std::fclose(probe);
    files_.push_back({target, temporary});
    write(temporary);
  }

  void Commit() {
    for (const auto& f : files_) std::filesystem::rename(f.temporary, f.target);
    files_.clear();
  }

private:
  struct File {
    std::string target;
    std::string temporary;
  };
  std::vector<File> files_;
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
