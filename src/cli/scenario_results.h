#pragma once
// The results of a growing/finishing run as tables or JSON, with names,
// print names and units from the variable catalogue.

#include <nlohmann/json.hpp>

namespace ostrelina {
class TStockingFinishingModel;
}

namespace ostrelina::cli {

// {"results": [...whole-run...], "periods": [{"results": [...]}...]}, each
// result {"id", "name", "print_name", "unit", "value"}; dates as ISO text,
// values not given as -1.
nlohmann::json ResultsJson(const TStockingFinishingModel& model);

// The per-period table and the whole-run table, for people.
void PrintResultTables(const TStockingFinishingModel& model);

}  // namespace ostrelina::cli
