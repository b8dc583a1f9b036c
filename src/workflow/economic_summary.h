#pragma once
// The economic summary of a growing/finishing run: the handful of figures a
// person looks at first (revenue, costs, gross margin per head, per hectare
// and per month, cost per arroba, break-even price of the arroba, NPV and
// IRR) and plain warnings where the run missed what the scenario aimed at
// (the slaughter weight, the slaughter date, the residual herbage of a
// grazing period).
//
// Every figure is one the run itself gives, picked by its catalogue id from
// the run's whole-run outputs; the few the model does not publish are
// derived from those outputs by plain arithmetic, never by another model
// equation. A figure the run does not give stays empty, and the front ends
// show it as "—". Nothing here knows widgets or the database: the desktop
// program and the command-line program can both use it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"

namespace ostrelina {

class GrowingFinishingScenario;
struct ScenarioDescription;

// The run's outputs the summary reads, by catalogue id. Values not given
// (-1, NaN) are left out of `wholeRun`; per period they are kept as -1.
struct RunFigures {
  std::map<int, double> wholeRun;
  std::map<int, std::vector<double>> periods;
  // The lowest herbage mass of each feeding period (kg DM/ha), from the
  // stored daily herbage mass of the paddock being grazed; -1 where the
  // period has no stored record.
  std::vector<double> lowestHerbage;
};

// What the scenario aimed at. Each is empty where the scenario sets none.
struct RunTargets {
  std::optional<double> slaughterWeight;  // kg of live weight
  std::optional<DateTime> slaughterDate;  // the scenario's last day
  // The residual herbage each feeding period must leave, kg DM/ha, in the
  // order of the periods; empty for feedlot and continuous grazing.
  std::vector<std::optional<double>> residualByPeriod;
};

struct EconomicSummary {
  // R$ per head.
  std::optional<double> revenue;        // the animal sold at the end of the run
  std::optional<double> purchase;       // the animal bought
  std::optional<double> runCosts;       // feed, pasture, overheads and technologies
  std::optional<double> totalCost;      // purchase, initial capital and run costs
  std::optional<double> marginPerHead;
  std::optional<double> marginPerHectare;  // R$/ha
  std::optional<double> marginPerMonth;    // R$/head/month
  // R$ per arroba (15 kg of carcass).
  std::optional<double> costPerArroba;     // run costs per arroba gained
  std::optional<double> salePrice;         // the arroba's price at the sale
  std::optional<double> breakEvenPrice;    // the arroba's price of a zero margin
  std::optional<double> npv;               // R$ per head
  std::optional<double> irr;               // % a year
  // Plain Portuguese sentences, in the order weight, date, pasture.
  std::vector<std::string> warnings;
};

// The figures of a finished run, read from the scenario object that ran it.
RunFigures CollectRunFigures(const GrowingFinishingScenario& run);

// The targets of a scenario read from a scenario file.
RunTargets TargetsOf(const ScenarioDescription& scenario);

// Picks and derives the summary's figures and writes the warnings.
EconomicSummary SummarizeRun(const RunFigures& figures, const RunTargets& targets);

}  // namespace ostrelina
