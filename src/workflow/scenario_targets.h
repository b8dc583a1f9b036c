#pragma once
// The targets of a stored growing/finishing scenario, read the way the
// scenario is loaded for a run: the lot's final weight (the run ends when
// the animals pass it), the scenario's last day (the planned slaughter) and
// each feeding period's residual herbage (grazing periods that are not of a
// fixed length), in date order.

#include "workflow/economic_summary.h"

namespace ostrelina {

class Connection;

// Throws EDatabaseError when the database fails; a scenario that does not
// exist has no targets.
RunTargets StoredScenarioTargets(Connection& conexao, int scenario);

}  // namespace ostrelina
