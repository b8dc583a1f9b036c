#include "cli/run_file_command.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "cli/cli_output.h"
#include "cli/report_command.h"
#include "cli/scenario_results.h"
#include "cli/staged_outputs.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_setup.h"
#include "ui/report/report_renderer.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_report.h"

namespace ostrelina::cli {
namespace {

struct RunFileOptions {
  std::string file;
  bool json = false;
  std::string seriesOut;
  std::string stateOut;
  std::string pdfOut;
};

// Progress on stderr, only for a person watching a terminal.
NotifyEvent ProgressReporter(GrowingFinishingScenario& scenario) {
  if (!isatty(STDERR_FILENO)) return nullptr;
  auto lastShown = std::make_shared<int>(-1);
  return [&scenario, lastShown](Object&) {
    const int percent = scenario.ProgressPercent();
    if (percent / 5 != *lastShown / 5) {
      *lastShown = percent;
      std::fprintf(stderr, "\rSimulando... %3d%%", percent);
      if (percent >= 100) std::fprintf(stderr, "\n");
    }
  };
}

int RunFile(const RunFileOptions& o) {
  StagedOutputs::CheckTargets({{"--series", o.seriesOut}, {"--state", o.stateOut}, {"--pdf", o.pdfOut}});
  // Drawing the report's text needs the application object before anything.
  const std::unique_ptr<QGuiApplication> app = o.pdfOut.empty() ? nullptr : ReportApplication();
  const ScenarioDescription description = ReadScenarioFile(o.file);
  ConfirmStoreInterval(description);
  GrowingFinishingScenario scenario;
  ApplyScenario(description, scenario, ProgressReporter(scenario));
  std::optional<EndedEarly> endedEarly;
  try {
    scenario.RunScenario();
  } catch (const EAbort&) {
    // The model stopped the run (its warning has already been shown): close
    // the run over the days simulated so that their results can be shown.
    scenario.Model().Finalize();
    endedEarly = EndedEarly{static_cast<int>(scenario.SimTime()), ModelText(scenario.SimControl().AbortMessage())};
  }
  for (const std::string* cause : {&scenario.SimControl().LastCalculationCause(), &scenario.SimControl().EarlyEndReason()}) {
    if (!endedEarly && !cause->empty()) endedEarly = EndedEarly{static_cast<int>(scenario.SimTime()), ModelText(*cause)};
  }

  // The files first: when one cannot be written the command fails with
  // nothing on stdout.
  StagedOutputs outputs;
  if (!o.seriesOut.empty()) outputs.Stage(o.seriesOut, scenario.GetDynDataStore().OutputStr());
  if (!o.stateOut.empty()) outputs.Stage(o.stateOut, scenario.Model().StateText());
  if (!o.pdfOut.empty()) {
    StoredResults results;
    results.ObterResultados(scenario, scenario.GetDynDataStore());
    ScenarioReportSource source;
    source.description = description;
    outputs.Stage(o.pdfOut, ReportPdf(BuildScenarioReport(source, scenario, results)).toStdString());
  }
  outputs.Commit();

  if (o.json) {
    PrintJson(ResultsJson(scenario.Model(), endedEarly));
  } else {
    fmt::print("{}\n{} a {} ({} dias)\n\n", WithoutControlCharacters(description.name), FormatBrazilianDate(description.simulation.startDate),
               FormatBrazilianDate(scenario.SimControl().CurrentDate()),
               static_cast<int>(scenario.SimTime()));
    PrintResultTables(scenario.Model());
  }
  if (endedEarly) {
    PrintError(EndedEarlyMessage(*endedEarly));
    return kExitEndedEarly;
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
  cmd->add_option("--pdf", o->pdfOut, "Write the scenario's report (PDF) to this file");
  cmd->final_callback([o] { throw CLI::RuntimeError(RunFile(*o)); });
}

}  // namespace ostrelina::cli
