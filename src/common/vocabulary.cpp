#include "common/vocabulary.h"

#include <algorithm>
#include <iterator>

namespace ostrelina::vocab {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kUnits[] = {
    unit::kNone, unit::kScore, unit::kKg, unit::kKgPerDay, unit::kKgPerHead, unit::kKgPerHeadDay,
    unit::kKgDmPerHeadDay, unit::kKgAsFedPerHeadDay, unit::kKgPerHaDay, unit::kKgDm, unit::kKgDmPerHa, unit::kKgDmPerHaDay,
    unit::kFeedConversion, unit::kGrowthEfficiency, unit::kGramsPerDay, unit::kMgPerDay, unit::kMgPerKg, unit::kMgPerKgDm,
    unit::kIuPerKg, unit::kIuPerDay, unit::kPercent, unit::kPercentOfDm, unit::kPercentOfCp, unit::kPercentOfDip,
    unit::kPercentOfTdn, unit::kPercentOfLiveWeight, unit::kPercentPerYear, unit::kPercentOfGrowth, unit::kMcalPerKg, unit::kMcalPerKgDm, unit::kMcalPerDay,
    unit::kHead, unit::kHeadPerHa, unit::kHectares, unit::kDays, unit::kDaysPerArroba, unit::kArrobaPerHa, unit::kMm,
    unit::kCelsius, unit::kRadiation, unit::kReais, unit::kReaisPerArroba, unit::kReaisPerKg, unit::kReaisPerHead,
    unit::kReaisPerHeadDay, unit::kReaisPerHa, unit::kReaisPerHaMonth, unit::kReaisPerTonne, unit::kReaisPerTonneDm, unit::kReaisPerTonneAsFed,
};

constexpr std::string_view kCaptions[] = {
    caption::kType,         caption::kVariable,    caption::kUnit,      caption::kWholeRun,
    caption::kPeriod,       caption::kDay,         caption::kDate,      caption::kScenario,
    caption::kFarm,         caption::kCreated,     caption::kLastAccess, caption::kVariableType,
    caption::kAllTypes,     caption::kTheme,       caption::kVersion,   caption::kScenarioStatus,
    caption::kDaysSinceStart,
};

constexpr std::string_view kChartTitles[] = {
    chart::kLiveWeight,   chart::kAverageDailyGain, chart::kAverageGain,  chart::kGainRate,
    chart::kLiveWeightGainRate, chart::kTdn,        chart::kCp,           chart::kDip,
    chart::kCa,           chart::kP,                chart::kDietTdn,      chart::kDietCp,
    chart::kDietDip,      chart::kDietCa,           chart::kDietP,        chart::kHerbageMass,
    chart::kLeafMass,     chart::kStemMass,         chart::kDeadMass,     chart::kAccumulationRate,
    chart::kIntake,       chart::kDailyIntake,      chart::kLeafIntake,   chart::kStemIntake,
    chart::kDeadIntake,   chart::kIntakeOfLiveWeight, chart::kBodyCondition, chart::kFatPercent,
};

bool Contains(std::span<const std::string_view> list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::span<const std::string_view> Units() { return kUnits; }
bool IsUnit(std::string_view text) { return Contains(kUnits, text); }

std::span<const std::string_view> ChartTitles() { return kChartTitles; }
bool IsChartTitle(std::string_view text) { return Contains(kChartTitles, text); }

std::span<const std::string_view> Captions() { return kCaptions; }
bool IsCaption(std::string_view text) { return Contains(kCaptions, text); }

std::string PeriodCaption(int period) { return std::string(caption::kPeriod) + " " + std::to_string(period); }

std::string VariableLabel(std::string_view name, std::string_view unit) {
  std::string label(name);
  if (!unit.empty()) {
    label += " (";
    label += unit;
    label += ')';
  }
  return label;
}

}  // namespace ostrelina::vocab
