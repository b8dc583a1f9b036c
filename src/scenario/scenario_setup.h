#pragma once
// Fills a growing/finishing scenario builder from a scenario description,
// converting the units advisors enter to those the models use, and
// configures the clock for the run.

#include "kernel/object.h"
#include "models/nutrient_profile.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

class TScStockingFinishing;

// A feed's composition as the models take it: ME worked out from TDN; DIP
// still in % of CP and NPN in % of DIP, as entered.
NutrientProfile FeedContents(const FeedComposition& composition);

// `afterStep` is called after every simulated day (progress display).
void ApplyScenario(const ScenarioDescription& description, TScStockingFinishing& scenario,
                   TNotifyEvent afterStep = nullptr);

}  // namespace ostrelina
