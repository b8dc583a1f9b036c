#pragma once
// The what-if analysis of a growing/finishing scenario: one input (or two,
// for a grid) is set to each value of a range, every variant is run on its
// own scenario objects, and a handful of results is read from each run
// against the input. The runs share no state, so they go to a pool of
// worker threads; the calling thread only reports the advance and passes on
// a request to stop.
//
// A variant whose run cannot finish (the model stops it, an input it
// refuses, a pasture grazed out before the last day) is kept as a point of
// its own with the reason, and gives no figures.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/scenario_description.h"

namespace ostrelina {

class WorkProgress;

// The inputs an analysis can vary.
enum class WhatIfInput {
  AnimalCount,        // head in the lot (the stocking rate follows), cab
  SupplementAmount,   // supplement offered in the grazing periods with supplement, kg as fed/head/day
  InitialWeight,      // kg
  PurchasePrice,      // R$ per head
  SalePrice,          // the fat-steer quotation for the whole run, R$ per arroba
  GrazingEfficiency,  // of the grazing periods, %
  FeedlotDays,        // length of the feedlot period; later periods and the end move with it
};

struct WhatIfInputInfo {
  WhatIfInput input;
  const char* key;    // the name the command line takes
  const char* label;  // Portuguese, for people
  const char* unit;
  // Whether it takes whole numbers only (values are rounded).
  bool whole;
  // Whether it belongs to feeding periods (one may be chosen).
  bool perPeriod;
};

std::span<const WhatIfInputInfo> WhatIfInputs();
const WhatIfInputInfo& InfoOf(WhatIfInput input);
std::optional<WhatIfInput> WhatIfInputByKey(std::string_view key);

// The results read from every run.
enum class WhatIfOutput {
  FinalWeight,            // kg
  DailyGain,              // kg/day over the run
  CostPerArroba,          // R$ per arroba gained
  GrossMargin,            // R$ per head
  GrossMarginPerHectare,  // R$ per ha, over the mean stocking rate of the grazing periods
  Irr,                    // % a year
  HerbageResidual,        // the lowest post-grazing herbage mass of the grazing periods, kg DM/ha
};
inline constexpr int kWhatIfOutputCount = 7;

// Which way a result is better: the best point of an analysis is the one
// with the highest or the lowest value; the residual herbage has none.
enum class Better { Higher, Lower, None };

struct WhatIfOutputInfo {
  WhatIfOutput output;
  const char* key;
  const char* label;
  const char* unit;
  Better better;
};

std::span<const WhatIfOutputInfo> WhatIfOutputs();
const WhatIfOutputInfo& InfoOf(WhatIfOutput output);

// One input over a range: `steps` values evenly spaced from `from` to `to`
// (one step: `from` alone). `period` (1-based) picks one feeding period for
// the inputs that belong to periods; none: every period it applies to (the
// feedlot length: the last feedlot period).
struct WhatIfAxis {
  WhatIfInput input = WhatIfInput::AnimalCount;
  std::optional<int> period;
  double from = 0;
  double to = 0;
  int steps = 1;

  // The values, rounded for inputs that take whole numbers.
  std::vector<double> Values() const;
};

struct WhatIfRequest {
  WhatIfAxis first;
  std::optional<WhatIfAxis> second;  // a grid of first × second
  int threads = 0;                   // worker threads; 0: one per core
};

enum class PointState { Finished, Failed, NotRun };

struct WhatIfPoint {
  double x = 0;               // value of the first input
  std::optional<double> y;    // value of the second input
  PointState state = PointState::NotRun;
  std::string reason;         // why a failed run could not finish
  // By WhatIfOutput; -1 where not given (and everywhere for a failed run).
  std::array<double, kWhatIfOutputCount> values{};

  double Value(WhatIfOutput output) const { return values[static_cast<size_t>(output)]; }
};

struct WhatIfResult {
  WhatIfRequest request;
  // The first input varies fastest: point (i, j) is at j × first.steps + i.
  std::vector<WhatIfPoint> points;
  bool cancelled = false;
  int threadsUsed = 0;

  // The index of the best finished point for a result (the first of equal
  // ones), or none (no finished point gives it, or it has no best).
  std::optional<size_t> Best(WhatIfOutput output) const;
};

// The longest range a request may hold, per input, and the most runs of
// one analysis (a grid multiplies the two ranges).
inline constexpr int kMaxWhatIfSteps = 500;
inline constexpr int kMaxWhatIfRuns = 10000;

// The feeding periods (1-based) an input that belongs to periods can be set
// in; empty for the others.
std::vector<int> WhatIfPeriods(const ScenarioDescription& scenario, WhatIfInput input);

// The value an input has in the scenario as it stands (for the feedlot
// length, the last feedlot period's); none when the scenario lacks it.
std::optional<double> CurrentWhatIfValue(const ScenarioDescription& scenario, WhatIfInput input);

// Refuses (Exception, message in Portuguese) a range or a period that does
// not fit the scenario: no period the input applies to, a period out of the
// plan, steps out of 1..kMaxWhatIfSteps, values the input cannot take.
void CheckWhatIfAxis(const ScenarioDescription& scenario, const WhatIfAxis& axis);

// Sets one input of the description to `value` (as Values() gives it).
void SetWhatIfInput(ScenarioDescription& scenario, WhatIfInput input, std::optional<int> period, double value);

// Runs one description on its own objects and reads the results; messages
// the models raise stay with the point. Safe to call from any thread.
WhatIfPoint RunWhatIfVariant(const ScenarioDescription& scenario);

// Checks the request (at most kMaxWhatIfRuns runs), then runs every variant on the worker threads. The
// progress object (optional) is called from the calling thread only; when
// it asks to stop, the runs under way finish and the rest are not run.
WhatIfResult RunWhatIf(const ScenarioDescription& scenario, const WhatIfRequest& request,
                       WorkProgress* progress = nullptr);

}  // namespace ostrelina
