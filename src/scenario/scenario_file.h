#pragma once
// Scenario files: one growing/finishing scenario as a JSON document (see
// docs/scenario-file.md). Reading validates every field — type, unit range,
// references between paddocks, rations and feeding records, date order —
// and refuses a bad file with a message that names the field.

#include <string>

#include "common/sim_exceptions.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

// A scenario file that cannot be used; the message names the field.
class EScenarioFile : public Exception {
public:
  using Exception::Exception;
};

ScenarioDescription ParseScenarioJson(const std::string& jsonText);
ScenarioDescription ReadScenarioFile(const std::string& path);

// The scenario as a file ReadScenarioFile reads back to the same
// description: every figure is written with all its digits, and a feed
// content that is not given is written as null. Refuses (EScenarioFile) what
// the format cannot hold: a price class other than the six quoted ones, or
// monthly accumulation rates that are not the twelve months.
std::string ScenarioJson(const ScenarioDescription& description);

}  // namespace ostrelina
