#pragma once
// A saved scenario whose library records (feeds, pastures, lots, prices,
// climate...) changed after its results were kept has status 5: its stored
// results no longer match its records. On selecting it, the person is told,
// the stale results are deleted, the scenario runs again and the new
// results are saved without asking.

namespace ostrelina {

class ActiveScenario;
class SimulationRun;

// Does the above when scenario `codigoCenario` has status 5; returns
// whether it did. Errors of the run or the save propagate; the stale
// results are gone by then and the scenario is back to "Configurado".
bool AtualizarCenarioAlterado(ActiveScenario& cenarios, SimulationRun& execucao, int codigoCenario);

}  // namespace ostrelina
