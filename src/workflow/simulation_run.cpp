#include "workflow/simulation_run.h"

#include <string>

#include "data/connection_failure.h"

#include "data/connection.h"
#include "data/database_error.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_setup.h"
#include "workflow/stored_scenario_loader.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_results_writer.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/stored_results.h"

namespace ostrelina {

SimulationRun::SimulationRun(Connection& conexao, StoredResults& resultados)
    : conexao_(conexao), resultados_(resultados) {}

SimulationRun::~SimulationRun() = default;

void SimulationRun::ExecutarSimulacao(ScenarioKind tipoCenario, int codigoCenario, bool exibirProgresso) {
  // Feed planning starts no run; the other types that are not simulated
  // are refused with the reason.
  if (tipoCenario == ScenarioKind::tcPlanejamentoAlimentar) return;
  if (!RunsAsSimulation(tipoCenario)) {
    throw EScenarioConfiguration(QString::fromStdString(WhyNotSimulated(tipoCenario)));
  }

  resultados_.Limpar();
  active_scenario_.reset();
  codigo_cenario_ = -1;
  erro_calculo_.clear();

  auto cenario = std::make_unique<GrowingFinishingScenario>();
  GrowingFinishingScenario& sc = *cenario;
  NotifyEvent progresso;
  if (progress_) {
    progresso = [progress = progress_, exibirProgresso, &sc](Object&) {
      if (exibirProgresso) progress->Report("Simulando cenário...", sc.ProgressPercent(), 100);
      if (progress->CancelRequested()) sc.Stop();
    };
  }
  {
    // The stored scenario becomes the same description a scenario file
    // gives and goes into the builder the same way. A saved scenario was
    // agreed to when it first ran, so the store interval is not asked again.
    const StoredScenario stored = LoadStoredScenario(conexao_, codigoCenario);
    if (stored.status != scGravado) ConfirmStoreInterval(stored.description);
    ApplyScenario(stored.description, sc, std::move(progresso));
  }
  try {
    sc.RunScenario();
    erro_calculo_ = sc.SimControl().LastCalculationCause();
    if (erro_calculo_.empty()) erro_calculo_ = sc.SimControl().EarlyEndReason();
  } catch (const EAbort&) {
    // Only a model that stops the run itself is an early end (its warning has
    // been shown); any other abandonment propagates.
    if (!sc.SimControl().Aborted()) throw;
    // Close the run over the days simulated, as the end of a run does, so
    // that their results can be shown.
    sc.Model().Finalize();
    erro_calculo_ = sc.SimControl().AbortMessage();
    if (erro_calculo_.empty()) erro_calculo_ = "a simulação foi abortada pelo modelo";
  }
  // The models break lines with "\n\r"; one plain text is kept.
  std::erase(erro_calculo_, '\r');
  while (!erro_calculo_.empty() && erro_calculo_.back() == '\n') erro_calculo_.pop_back();
  resultados_.ObterResultados(sc, sc.GetDynDataStore());

  active_scenario_ = std::move(cenario);
  tipo_ = tipoCenario;
  codigo_cenario_ = codigoCenario;
}

SimulationStatus SimulationRun::StatusSimulacao() const {
  return active_scenario_ ? active_scenario_->SimStatus() : SimulationStatus::ssNotInit;
}

GrowingFinishingScenario* SimulationRun::CenarioExecutado() const {
  return dynamic_cast<GrowingFinishingScenario*>(active_scenario_.get());
}

void SimulationRun::GravarResultadosSimulacao() {
  GrowingFinishingScenario* cenario = CenarioExecutado();
  if (!cenario) throw EDatabaseError(QStringLiteral("Não há resultados de simulação para gravar: execute o cenário."));
  ScenarioResultsWriter gravar(conexao_);
  if (progress_) {
    gravar.SetProgresso([progress = progress_](const std::string& mensagem, int atual, int total) {
      // Giving up here rolls the save back: nothing of it is stored.
      if (progress->CancelRequested()) throw EAbort();
      progress->Report(mensagem, atual, total);
    });
  }
  try {
    gravar.GravarResultadoSimulacao(*cenario, codigo_cenario_, static_cast<int>(tipo_));
  } catch (const EDatabaseError& error) {
    // Nothing was stored (the save rolled back); the person reads why.
    throw EDatabaseError(ExplicarFalhaGravacao(error.Text(), conexao_.Local()));
  }
}

}  // namespace ostrelina
