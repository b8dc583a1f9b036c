#pragma once
// Fills a growing/finishing scenario builder from a scenario description,
// converting the units advisors enter to those the models use, and
// configures the clock for the run.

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

// `afterStep` is called after every simulated day (progress display). A
// store interval longer than the run is shortened to the run.
void ApplyScenario(const ScenarioDescription& description, GrowingFinishingScenario& scenario,
                   NotifyEvent afterStep = nullptr);

}  // namespace ostrelina
