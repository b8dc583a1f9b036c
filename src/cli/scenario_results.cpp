#include "cli/scenario_results.h"

#include <fmt/core.h>

#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "common/date_time.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "models/variable_catalogue.h"
#include "scenario/growing_finishing_model.h"
#include "workflow/scenario_life_cycle.h"

namespace ostrelina::cli {
namespace {

bool IsDate(const PeriodResult& r) { return r.ID() == 5200 || r.ID() == 5201; }

bool IsPerPeriod(const GrowingFinishingModel& model, const PeriodResult& r) {
  return IsPerPeriodResult(r, model.PeriodCount());
}

bool IsWholeRun(const GrowingFinishingModel& model, const PeriodResult& r) {
  return HasWholeRunValue(r, model.PeriodCount());
}

// A value not given (the marker, or a figure that came out infinite or
// undefined) is -1 in JSON and "—" in tables.
nlohmann::json ValueJson(const PeriodResult& r, double value) {
  if (!IsGiven(value)) return kNotGiven;
  if (IsDate(r)) return FormatIsoDate(value);
  return value;
}

nlohmann::json ResultJson(const PeriodResult& r, double value) {
  return {{"id", r.ID()},
          {"name", r.Name()},
          {"print_name", r.PrintName()},
          {"unit", r.VarUnit()},
          {"value", ValueJson(r, value)}};
}

std::string ValueText(const PeriodResult& r, double value) {
  if (!IsGiven(value)) return "—";
  if (IsDate(r)) return FormatBrazilianDate(value);
  return NumberFormat::Current().Number(value, 15, 2);
}

}  // namespace

nlohmann::json ResultsJson(const GrowingFinishingModel& model, const std::optional<EndedEarly>& endedEarly) {
  nlohmann::json results = nlohmann::json::array();
  nlohmann::json periods = nlohmann::json::array();
  for (int p = 0; p < model.PeriodCount(); ++p) periods.push_back({{"results", nlohmann::json::array()}});
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& r = model.Result(i);
    if (IsWholeRun(model, r)) results.push_back(ResultJson(r, r.Value()));
    if (IsPerPeriod(model, r)) {
      for (int p = 0; p < model.PeriodCount(); ++p) periods[static_cast<size_t>(p)]["results"].push_back(ResultJson(r, r.ValueAt(p)));
    }
  }
  nlohmann::json document = {{"results", results}, {"periods", periods}};
  if (endedEarly) document["ended_early"] = {{"day", endedEarly->day}, {"reason", endedEarly->reason}};
  return document;
}

std::string EndedEarlyMessage(const EndedEarly& endedEarly) {
  return "a simulação terminou antes do fim, no dia " + std::to_string(endedEarly.day) + ": " + endedEarly.reason +
         " (os resultados cobrem os dias simulados até lá)";
}

void PrintResultTables(const GrowingFinishingModel& model) {
  std::vector<std::string> header = {"Resultado por período", "Unidade"};
  for (int p = 0; p < model.PeriodCount(); ++p) header.push_back("Período " + std::to_string(p + 1));
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& r = model.Result(i);
    if (!IsPerPeriod(model, r)) continue;
    std::vector<std::string> row = {r.PrintName(), r.VarUnit()};
    for (int p = 0; p < model.PeriodCount(); ++p) row.push_back(ValueText(r, r.ValueAt(p)));
    rows.push_back(std::move(row));
  }
  PrintTable(header, rows);
  fmt::print("\n");
  rows.clear();
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& r = model.Result(i);
    if (IsWholeRun(model, r) && IsGiven(r.Value())) rows.push_back({r.PrintName(), ValueText(r, r.Value()), r.VarUnit()});
  }
  PrintTable({"Resultado geral", "Valor", "Unidade"}, rows);
}

}  // namespace ostrelina::cli
