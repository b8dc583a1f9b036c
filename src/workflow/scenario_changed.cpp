/*
 * Reloads the scenario list and acts only on a scenario whose status is scBibliotecaAlterada: it
 * tells the person, calls Reeditar, runs the simulation again, saves its results and reloads the
 * list so that the new status is read.
 */
#include "workflow/scenario_changed.h"

#include "common/user_interaction.h"
#include "workflow/active_scenario.h"
#include "workflow/simulation_run.h"

namespace ostrelina {

bool AtualizarCenarioAlterado(ActiveScenario& cenarios, SimulationRun& execucao, int codigoCenario) {
  cenarios.RecuperarCenario();
  const ScenarioListItem* cenario = cenarios.Cenario(codigoCenario);
  // An unknown key and any other status return false without a message.
  if (!cenario || cenario->STATUS_CENARIO != scBibliotecaAlterada) return false;
  CurrentUserInteraction().ShowMessage(
      "Os registros das bibliotecas utilizadas pelo cenário selecionado foram alterados. É necessário executar a "
      "simulação novamente.");
  cenarios.Reeditar(codigoCenario);
  execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, codigoCenario, true);
  execucao.GravarResultadosSimulacao();
  cenarios.RecuperarCenario();
  return true;
}

}  // namespace ostrelina
