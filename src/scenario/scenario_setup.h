#pragma once
// Fills a growing/finishing scenario builder from a scenario description,
// converting the units advisors enter to those the models use, and
// configures the clock for the run.

#include <cmath>
#include <vector>

#include "kernel/object.h"
#include "models/nutrient_profile.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

class GrowingFinishingScenario;

// A feed's composition as the models take it: ME worked out from TDN; DIP
// still in % of CP and NPN in % of DIP, as entered.
NutrientProfile FeedContents(const FeedComposition& composition);

// True when the store interval is longer than the run: only the first and
// the final day would be stored.
bool StoreIntervalLongerThanRun(const SimulationSettings& simulation);

// Asks, through the installed user interaction, whether to run a scenario
// whose store interval is longer than the run; throws EAbort (silent) when
// the person declines. Front ends that cannot ask show the question and go
// on. ApplyScenario then stores the first and the final day.
void ConfirmStoreInterval(const ScenarioDescription& description);

// Hands technologies to a model that takes them by whole days from the start
// of its run and with their factors as fractions (the growing/finishing
// scenario and the diet optimization both do): a description holds dates and
// percentages.
template <class Model>
void AddTechnologies(const std::vector<TechnologyDescription>& technologies, DateTime start, Model& model) {
  const auto day = [start](DateTime date) { return static_cast<int>(std::floor(date) - std::floor(start)); };
  for (const TechnologyDescription& t : technologies) {
    model.AddTechnology(day(t.startDate), day(t.endDate), t.dailyCost, t.intakeFactor / 100,
                        t.leanGainFactor / 100, t.matureWeightFactor / 100, t.maintenanceFactor / 100,
                        t.rumenEfficiencyFactor / 100);
  }
}

// `afterStep` is called after every simulated day (progress display). A
// store interval longer than the run is shortened to the run.
void ApplyScenario(const ScenarioDescription& description, GrowingFinishingScenario& scenario,
                   NotifyEvent afterStep = nullptr);

}  // namespace ostrelina
