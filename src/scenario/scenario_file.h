#pragma once
// Scenario files: one growing/finishing scenario as a JSON document (see
// docs/scenario-file.md). Reading validates every field — type, unit range,
// references between paddocks, rations and feeding records, date order —
// and refuses a bad file with a message that names the field.

#include <string>

#include "kernel/sim_exceptions.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

// A scenario file that cannot be used; the message names the field.
class EScenarioFile : public Exception {
public:
  using Exception::Exception;
};

ScenarioDescription ParseScenarioJson(const std::string& jsonText);
ScenarioDescription ReadScenarioFile(const std::string& path);

}  // namespace ostrelina
