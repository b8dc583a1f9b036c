/*
 * Turns a scenario's stored type key into a ScenarioKind, and says which kinds run day by day and
 * why the others do not. It also moves a scenario's status forward after a run. It sorts a run's
 * results into per-period and whole-run figures, comparing each result's value count with the
 * closed periods and its value with the catalogue's starting value.
 */
#include "workflow/scenario_life_cycle.h"

#include <QString>

#include <algorithm>

#include "kernel/data_store.h"
#include "kernel/scenario_frame.h"
#include "models/variable_catalogue.h"
#include "workflow/active_scenario.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina {
namespace {

// The value a result starts from, from its catalogue row: -1 for most, but
// some per-period nutrient rows start from small counters (0, 1, 2, ...).
double StartingValue(const PeriodResult& r) {
  // Both id and variable name must match; a result with no matching row starts from -1.
  for (const VariableRecord& row : VariableCatalogue()) {
    if (row.Id == r.ID() && r.Name() == row.VarName) return row.InitialValue;
  }
  return -1;
}

}  // namespace

ScenarioKind StoredScenarioType(int typeKey, const std::string& scenarioName) {
  // Keys 0 to 3 map in order; any other key, negative included, throws.
  switch (typeKey) {
    case 0: return ScenarioKind::tcFormulacao;
    case 1: return ScenarioKind::tcRecriaEngorda;
    case 2: return ScenarioKind::tcOtimizacao;
    case 3: return ScenarioKind::tcPlanejamentoAlimentar;
    default:
      throw EScenarioConfiguration(QStringLiteral("O cenário \"%1\" tem um tipo desconhecido (%2).")
                                       .arg(QString::fromStdString(scenarioName))
                                       .arg(typeKey));
  }
}

bool RunsAsSimulation(ScenarioKind type) { return type == ScenarioKind::tcRecriaEngorda; }

std::string WhyNotSimulated(ScenarioKind type) {
  switch (type) {
    case ScenarioKind::tcRecriaEngorda:
      return {};
    case ScenarioKind::tcPlanejamentoAlimentar:
      return "Cenários de planejamento alimentar não são simulados.";
    case ScenarioKind::tcFormulacao:
    case ScenarioKind::tcOtimizacao:
      break;
  }
  // Reached by formulation and optimisation, and by any value outside the listed kinds.
  return "Cenários de formulação e de otimização de dietas são executados pela formulação de dietas.";
}

int StatusAfterRun(int statusBefore, bool runCompleted) {
  // Only a configured scenario moves forward; a completed run of an already executed scenario
  // keeps its status.
  return statusBefore == scConfigurado && runCompleted ? scExecutado : statusBefore;
}

bool CanStoreResults(int status) { return status != scGravado && status != scBibliotecaAlterada; }

bool IsPerPeriodResult(const PeriodResult& r, int periodCount) {
  // With no closed periods nothing counts as per period, whatever its length.
  return periodCount > 0 && r.Count() == periodCount;
}

bool HasWholeRunValue(const PeriodResult& r, int periodCount) {
  // Example: a per-period result whose catalogue starting value is 2 and whose value is still 2
  // carries no whole-run figure; at 2.5 it does.
  return !IsPerPeriodResult(r, periodCount) || (r.Value() != -1 && r.Value() != StartingValue(r));
}

int ClosedPeriods(const BaseScenario& scenario) {
  int periods = 0;
  // Zero when the scenario has no results.
  for (int i = 0; i < scenario.ResultCount(); ++i) periods = std::max(periods, scenario.ResultVector(i).Count());
  return periods;
}

}  // namespace ostrelina
