#pragma once
// The results of a growing/finishing run as tables or JSON, with names,
// print names and units from the variable catalogue.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ostrelina {
class GrowingFinishingModel;
}

namespace ostrelina::cli {

// A run the model ended before its last day: the day it stopped at and the
// model's reason. Its results cover the days simulated up to then.
struct EndedEarly {
  int day = 0;
  std::string reason;
};

// The exit status of a run that the model ended before its last day.
inline constexpr int kExitEndedEarly = 3;

// {"results": [...whole-run...], "periods": [{"results": [...]}...]}, each
// result {"id", "name", "print_name", "unit", "value"}; dates as ISO text,
// values not given as -1. A run ended early also carries
// "ended_early": {"day", "reason"}.
nlohmann::json ResultsJson(const GrowingFinishingModel& model, const std::optional<EndedEarly>& endedEarly = {});

// The message on stderr for a run ended early.
std::string EndedEarlyMessage(const EndedEarly& endedEarly);

// The per-period table and the whole-run table, for people.
void PrintResultTables(const GrowingFinishingModel& model);

}  // namespace ostrelina::cli
