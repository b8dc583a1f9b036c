#include "cli/report_command.h"

#include <fmt/core.h>

#include <QGuiApplication>

#include <optional>

#include "cli/cli_output.h"
#include "cli/scenario_results.h"
#include "cli/staged_outputs.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "ui/report/report_renderer.h"
#include "workflow/active_scenario.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/scenario_report.h"

namespace ostrelina::cli {
namespace {

struct ReportOptions {
  std::string scenario;
  std::string pdf;
};

int Report(const ReportOptions& o) {
  StagedOutputs::CheckTargets({{"--pdf", o.pdf}});
  const std::unique_ptr<QGuiApplication> app = ReportApplication();
  WorkflowDatabase database;
  const ActiveScenario cenarios(database.Conexao());
  const ScenarioListItem cenario = *cenarios.Cenario(FindScenario(cenarios, o.scenario));
  const std::string name = cenario.NOME_CENARIO.toStdString();
  const ScenarioKind kind = StoredScenarioType(cenario.ID_TIPO_CENARIO, name);
  if (kind != ScenarioKind::tcRecriaEngorda) {
    throw Exception(fmt::format("o cenário \"{}\" não é de recria/engorda; o relatório é o de uma simulação de "
                                "recria/engorda",
                                name));
  }
  StoredResults resultados;
  SimulationRun execucao(database.Conexao(), resultados);
  try {
    execucao.ExecutarSimulacao(kind, cenario.ID_CENARIO, false);
  } catch (const EAbort&) {
    PrintError("a simulação foi interrompida; o relatório não foi gravado");
    return kExitFailure;
  }
  const GrowingFinishingScenario& run = *execucao.CenarioExecutado();
  const ReportDocument document =
      BuildScenarioReport(LoadScenarioReportSource(database.Conexao(), cenario.ID_CENARIO), run, resultados);
  const int pages = WriteReport(document, o.pdf);
  fmt::print("Relatório do cenário \"{}\" gravado em {} ({} páginas).\n", WithoutControlCharacters(name), o.pdf, pages);
  if (!execucao.ErroCalculo().empty()) {
    PrintError(EndedEarlyMessage({static_cast<int>(run.SimTime()), execucao.ErroCalculo()}));
    return kExitEndedEarly;
  }
  return kExitSuccess;
}

}  // namespace

std::unique_ptr<QGuiApplication> ReportApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  // No window is ever shown: the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform's notice that it makes a runtime folder of its own (no
  // session, as under cron or ssh) is no message for the person: stderr
  // carries only the program's own.
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
        if (previous) previous(type, context, message);
      });
  static int argc = 1;
  static char name[] = "ostrelina-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

int WriteReport(const ReportDocument& document, const std::string& path) {
  int pages = 0;
  const QByteArray pdf = ReportPdf(document, &pages);
  StagedOutputs outputs;
  outputs.Stage(path, pdf.toStdString());
  outputs.Commit();
  return pages;
}

void RegisterReportCommand(CLI::App& app) {
  auto o = std::make_shared<ReportOptions>();
  CLI::App* cmd = app.add_subcommand("report", "Run a stored growing/finishing scenario and write its report as PDF");
  cmd->add_option("SCENARIO", o->scenario, "Scenario key or exact name (see \"scenarios\")")->required();
  cmd->add_option("--pdf", o->pdf, "The PDF file to write")->required();
  cmd->final_callback([o] { throw CLI::RuntimeError(Report(*o)); });
}

}  // namespace ostrelina::cli
