#include "cli/run_scenario_command.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_output.h"
#include "cli/interrupt_request.h"
#include "cli/scenario_results.h"
#include "cli/staged_outputs.h"
#include "cli/workflow_database.h"
#include "common/date_time.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "workflow/active_scenario.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_life_cycle.h"

namespace ostrelina::cli {
namespace {

struct RunOptions {
  std::string scenario;
  bool save = false;
  bool savePartial = false;
  bool json = false;
  std::string seriesOut;
};

// The advance of the run (and of the save) on one line of stderr, only for
// a person watching a terminal. The line is closed when it goes out of use,
// so that a message after it starts on a line of its own. Ctrl+C asks the
// work to stop: the run at its next day, the save by rolling back.
class ProgressLine : public WorkProgress {
public:
  ProgressLine() : shown_(isatty(STDERR_FILENO) != 0) {}
  ~ProgressLine() override { End(); }

  bool CancelRequested() const override { return WorkProgress::CancelRequested() || interrupt_.Requested(); }

  void Report(const std::string& message, int current, int total) override {
    if (!shown_ || total <= 0) return;
    const int percent = static_cast<int>(100.0 * current / total);
    if (message != message_) {
      End();
      message_ = message;
      last_percent_ = kNothingShown;
    }
    if (percent / 5 == last_percent_ / 5) return;
    last_percent_ = percent;
    std::fprintf(stderr, "\r%s %3d%%", message.c_str(), percent);
    open_ = true;
  }

  void End() {
    if (open_) std::fprintf(stderr, "\n");
    open_ = false;
  }

private:
  InterruptRequest interrupt_;
  bool shown_;
  bool open_ = false;
  std::string message_;
  // Far enough below 0 that 0% is shown too.
  static constexpr int kNothingShown = -100;
  int last_percent_ = kNothingShown;
};

// The kind of run of a stored scenario; one that is not simulated is
// refused here with the reason, before anything runs.
ScenarioKind KindOfRun(const ScenarioListItem& c) {
  const ScenarioKind kind = StoredScenarioType(c.ID_TIPO_CENARIO, c.NOME_CENARIO.toStdString());
  if (!RunsAsSimulation(kind)) {
    throw Exception(fmt::format("o cenário \"{}\" não é simulado. {}", c.NOME_CENARIO.toStdString(),
                                WhyNotSimulated(kind)));
  }
  return kind;
}

int RunScenario(const RunOptions& o) {
  StagedOutputs::CheckTargets({{"--series", o.seriesOut}});
  WorkflowDatabase database;
  ActiveScenario cenarios(database.Conexao());
  const ScenarioListItem cenario = *cenarios.Cenario(FindScenario(cenarios, o.scenario));
  const std::string name = cenario.NOME_CENARIO.toStdString();
  // A second save would store a second full set of results beside the
  // first; the desktop re-edits a saved scenario before it runs again.
  if (o.save && !CanStoreResults(cenario.STATUS_CENARIO)) {
    throw Exception(fmt::format(
        "o cenário \"{}\" já tem resultados gravados; reedite-o com \"ostrelina-cli reedit\" antes de gravar de novo",
        name));
  }
  const ScenarioKind kind = KindOfRun(cenario);

  StoredResults resultados;
  SimulationRun execucao(database.Conexao(), resultados);
  // Ctrl+C stops the run at its next day, or gives up the save (which then
  // rolls back): either way nothing is stored.
  ProgressLine progress;
  execucao.SetProgress(&progress);
  try {
    execucao.ExecutarSimulacao(kind, cenario.ID_CENARIO, true);
  } catch (const EAbort&) {
    // The run was abandoned before it started; the reason has been shown.
    progress.End();
    PrintError("a simulação foi interrompida; nada foi gravado");
    return 1;
  }
  progress.End();
  if (progress.CancelRequested()) {
    PrintError("a simulação foi cancelada; nada foi gravado");
    return 130;
  }
  GrowingFinishingScenario& run = *execucao.CenarioExecutado();
  std::optional<EndedEarly> endedEarly;
  if (!execucao.ErroCalculo().empty()) endedEarly = EndedEarly{static_cast<int>(run.SimTime()), execucao.ErroCalculo()};

  // Files and the save first: when either fails the command fails with
  // nothing on stdout and no file left behind. The files are staged before
  // the save and put in place once it has committed.
  StagedOutputs outputs;
  if (!o.seriesOut.empty()) outputs.Stage(o.seriesOut, run.GetDynDataStore().OutputStr());
  // The days of a run the model ended early are not the scenario's results
  // unless the person asks for them to be kept.
  const bool save = o.save && (!endedEarly || o.savePartial);
  if (save) {
    try {
      execucao.GravarResultadosSimulacao();
    } catch (const EAbort&) {
      progress.End();
      PrintError("a gravação foi cancelada; nada foi gravado");
      return 130;
    }
    progress.End();
  }
  outputs.Commit();

  if (o.json) {
    PrintJson(ResultsJson(run.Model(), endedEarly));
  } else {
    fmt::print("{}\n{} a {} ({} dias)\n\n", WithoutControlCharacters(name), FormatBrazilianDate(run.SimControl().InitTime()),
               FormatBrazilianDate(run.SimControl().CurrentDate()), static_cast<int>(run.SimTime()));
    PrintResultTables(run.Model());
  }
  if (endedEarly) {
    std::string message = EndedEarlyMessage(*endedEarly);
    if (o.save && !save) message += "; nada foi gravado (--save-partial grava os resultados parciais)";
    PrintError(message);
  }
  if (save) {
    const std::string notice = fmt::format("Resultados gravados: o cenário \"{}\" está com status {} - {}.\n", name,
                                           static_cast<int>(scGravado), NomeStatusCenario(scGravado).toStdString());
    // stdout carries the JSON document alone.
    if (o.json) {
      std::fputs(notice.c_str(), stderr);
    } else {
      fmt::print("\n{}", notice);
    }
  }
  return endedEarly ? kExitEndedEarly : 0;
}

}  // namespace

void RegisterRunScenarioCommand(CLI::App& app) {
  auto o = std::make_shared<RunOptions>();
  CLI::App* cmd = app.add_subcommand("run", "Run a stored growing/finishing scenario and print its results");
  cmd->add_option("SCENARIO", o->scenario, "Scenario key or exact name (see \"scenarios\")")->required();
  CLI::Option* saveFlag = cmd->add_flag("--save", o->save, "Store the results with the scenario (status 4, \"Gravado\")");
  cmd->add_flag("--save-partial", o->savePartial,
                "With --save, also store a run the model ended early (the days simulated until then)")
      ->needs(saveFlag);
  cmd->add_flag("--json", o->json, "Print the results as one JSON object");
  cmd->add_option("--series", o->seriesOut, "Write the stored daily series (';'-separated text) to this file");
  cmd->final_callback([o] { throw CLI::RuntimeError(RunScenario(*o)); });
}

}  // namespace ostrelina::cli
