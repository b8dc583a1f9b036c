#pragma once
// The scenario report ("Relatório") as a plain document: what the scenario
// is (farm, weather station, lot, feeding plan, technologies, economics),
// what its run gave (the per-period and whole-run results, the economic
// summary with the break-even price of the arroba) and four charts (live
// weight, herbage mass, intake, and what the animal has cost by each day
// against what it would fetch sold that day). The
// desktop and the command-line program build it here and hand it to the
// same renderer.

#include <QString>

#include <vector>

#include "scenario/scenario_description.h"
#include "workflow/report_document.h"

namespace ostrelina {

class Connection;
class StoredResults;
class GrowingFinishingScenario;

// What the report says about the scenario besides its run.
struct ScenarioReportSource {
  ScenarioDescription description;
  QString farm;     // empty when not known (a scenario file)
  QString lot;      // the lot's name; empty: the description's lot
  QString station;  // the farm's weather station, "code - name"
  // The variables chosen for the scenario's report (CENARIO_VARIAVEL), in
  // print order; empty: the default set.
  std::vector<int> reportVariables;
};

// The source of stored scenario `scenarioId`: its description as the run
// loads it, its farm and weather station and its chosen variables. Throws
// as LoadStoredScenario does.
ScenarioReportSource LoadScenarioReportSource(Connection& connection, int scenarioId);

// The per-period variables shown when the scenario chose none.
const std::vector<int>& DefaultPeriodVariables();

// The report of a finished run of the scenario. `results` are the run's
// result tables (StoredResults filled from `run`).
ReportDocument BuildScenarioReport(const ScenarioReportSource& source, const GrowingFinishingScenario& run,
                                   const StoredResults& results);

// A result as the results grid shows it: two decimals with Brazilian
// separators, dates of the run as dd/mm/yyyy, "—" when not given.
QString ReportValueText(const QString& printName, const QString& unit, const std::optional<double>& value);

}  // namespace ostrelina
