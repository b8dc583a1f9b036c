#include "workflow/scenario_targets.h"

#include "workflow/stored_scenario_loader.h"

namespace ostrelina {

RunTargets StoredScenarioTargets(Connection& conexao, int scenario) {
  // Read by the loader the run itself used, so the targets are the run's.
  try {
    return TargetsOf(LoadStoredScenario(conexao, scenario).description);
  } catch (const EScenarioConfiguration&) {
    return {};  // a scenario that no longer loads sets no targets
  }
}

}  // namespace ostrelina
