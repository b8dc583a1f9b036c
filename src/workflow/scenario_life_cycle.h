#pragma once
// The life of a stored scenario, the same for the desktop program and the
// command line: which types of scenario run as a day-by-day simulation,
// how its status moves when it runs and when its results are saved, and
// which of a run's results are whole-run figures and which are one figure
// per feeding period.

#include <string>

#include "workflow/simulation_run.h"

namespace ostrelina {

class BaseScenario;
class PeriodResult;

// The kind of run of a stored type key (`ID_TIPO_CENARIO`). Throws
// EScenarioConfiguration, naming the scenario, for a key no run knows.
ScenarioKind StoredScenarioType(int typeKey, const std::string& scenarioName);

// Growing/finishing scenarios run day by day here; diet formulation and
// optimisation scenarios belong to the formulation windows, and feed
// planning starts no run.
bool RunsAsSimulation(ScenarioKind type);

// Why a scenario of this type is not run as a simulation (empty when it is).
std::string WhyNotSimulated(ScenarioKind type);

// The status after a run: a configured scenario whose run reached its last
// day is "Executado"; a run the model ended early, or one of a scenario in
// any other status, leaves the status as it was.
int StatusAfterRun(int statusBefore, bool runCompleted);

// Results can be stored unless the scenario already has stored results
// (they are deleted by re-editing it first).
bool CanStoreResults(int status);

// One figure per closed feeding period.
bool IsPerPeriodResult(const PeriodResult& result, int periodCount);
// A figure for the whole run: every result that is not per period, and a
// per-period one whose value the run's close set (the dates of the whole
// run, the Ca/P ratio); one still at its starting value carries none.
bool HasWholeRunValue(const PeriodResult& result, int periodCount);
// The feeding periods a run closed (the most values any result holds).
int ClosedPeriods(const BaseScenario& scenario);

}  // namespace ostrelina
