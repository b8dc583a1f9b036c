#pragma once
// Fills a growing/finishing scenario builder from a scenario description,
// converting the units advisors enter to those the models use, and
// configures the clock for the run.

#include "kernel/object.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

class TScStockingFinishing;

// `afterStep` is called after every simulated day (progress display).
void ApplyScenario(const ScenarioDescription& description, TScStockingFinishing& scenario,
                   TNotifyEvent afterStep = nullptr);

}  // namespace ostrelina
