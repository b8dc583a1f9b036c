#pragma once
// `SimulationRun`: runs a stored scenario. It loads the scenario into a
// scenario description (the one loader), applies it to a new scenario
// object, runs it while the installed progress object shows the advance
// (and may ask it to stop), and copies the results into the in-memory
// result tables (StoredResults). The scenario object of the last run
// stays until the next run, so that it can be saved, charted and reported.

#include <functional>
#include <memory>
#include <string>

#include "common/work_progress.h"
#include "kernel/scenario_frame.h"

namespace ostrelina {

class Connection;
class StoredResults;
class GrowingFinishingScenario;

// The kinds of run, equal to the scenario's type key.
enum class ScenarioKind { tcFormulacao = 0, tcRecriaEngorda = 1, tcOtimizacao = 2, tcPlanejamentoAlimentar = 3 };

class SimulationRun {
public:
  SimulationRun(Connection& conexao, StoredResults& resultados);
  ~SimulationRun();

  // Where runs and saves report their advance and learn whether to stop (a
  // run then ends after its current day with the days done; a save gives up
  // and rolls back, throwing EAbort). Not owned; null: neither.
  void SetProgress(WorkProgress* progress) { progress_ = progress; }

  // Runs scenario `codigoCenario` as a run of kind `tipoCenario`. Feed
  // planning starts no run. Throws EScenarioConfiguration (the scenario
  // cannot run as stored), EDatabaseError or EAbort (the run was
  // abandoned); the result tables then keep nothing of this run. A run the
  // model ended early is not an error: see ErroCalculo.
  void ExecutarSimulacao(ScenarioKind tipoCenario, int codigoCenario, bool exibirProgresso);

  SimulationStatus StatusSimulacao() const;
  // The scenario object of the last growing/finishing run, or null.
  GrowingFinishingScenario* CenarioExecutado() const;
  int CodigoCenarioExecutado() const { return codigo_cenario_; }
  const StoredResults& Resultados() const { return resultados_; }
  // Why the model ended the last run before its last day (a calculation
  // error, or a model that stopped the run, such as a pasture the animals
  // grazed out), or "". Such a run keeps the days simulated until then.
  const std::string& ErroCalculo() const { return erro_calculo_; }

  // Saves the last run as the scenario's results (status 4 and the moment
  // of the run, in the same transaction). Throws when nothing has run or
  // the save fails; nothing of a failed save remains.
  void GravarResultadosSimulacao();

private:
  Connection& conexao_;
  StoredResults& resultados_;
  WorkProgress* progress_ = nullptr;
  std::unique_ptr<BaseScenario> active_scenario_;
  ScenarioKind tipo_ = ScenarioKind::tcRecriaEngorda;
  int codigo_cenario_ = -1;
  std::string erro_calculo_;
};

}  // namespace ostrelina
