#pragma once
// A diet optimization request in plain values: the animals to feed, the
// candidate feeds with their composition, price and share limits, the
// nutrient limits, the kind of run with its TDN range, which limits follow
// the animals' requirements, the feeding-period settings and the
// technologies the animals receive. Read from a
// diet request file (docs/diet-file.md) and handed to the optimization
// scenario.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "optimization/diet_constraint_type.h"
#include "optimization/diet_opt_type.h"
#include "scenario/scenario_description.h"

namespace ostrelina {

// A candidate feed. Its composition's feedCode is the feed's code.
struct DietFeed {
  int code = 0;
  std::string name;
  double pricePerTonne = 0;  // R$ per tonne as fed
  double minShare = 0;       // % of the diet's dry matter
  double maxShare = 100;     // % of the diet's dry matter
  FeedComposition composition;
};

// Limits of one nutrient in the units of the diet problem: TDN, CP, DM, EE,
// NDF and macro minerals in % of DM, micro minerals in mg/kg DM, DIP in % of
// CP and NPN in % of DIP. An absent bound is not defined (the problem's -1
// as a minimum and 1e10 as a maximum).
struct NutrientLimit {
  std::optional<double> min;
  std::optional<double> max;
};

// The TDN levels a sweep runs through (and the searches' bracket), % DM.
struct TdnRange {
  double min = 50;
  double max = 90;
  double step = 1;
};

// Which limits are derived from the animals' simulated requirements.
struct RequirementSwitches {
  bool crudeProtein = true;      // minimum CP from the CP requirement
  bool degradableProtein = true; // minimum DIP from the DIP requirement
  bool calcium = true;           // minimum Ca from the Ca requirement
  bool phosphorus = true;        // minimum P from the P requirement
};

struct DietFeedingSettings {
  double maxFeedingDays = 10000;   // longest simulated feeding period
  double microbialGrowth = 12;     // g microbial CP per 100 g TDN
  double dipMaxTolerance = 0.01;   // % that widens the DIP maximum above its minimum
  bool constrainMicrominerals = false;  // micro-mineral limits become program rows
};

struct DietRequest {
  std::string name;
  std::string description;
  AnimalsDescription animals;  // finalWeight is always set: the feeding period ends there
  std::vector<DietFeed> feeds;
  std::array<NutrientLimit, kNutrientConstraintCount> limits{};
  DietOptType run = doMinCDM;
  TdnRange tdnRange;
  RequirementSwitches requirements;
  DietFeedingSettings feeding;
  // Technologies the animals receive while fed the diet. Their dates are
  // whole days counted from the start of feeding (day 0), their factors in
  // percent as a scenario's.
  std::vector<TechnologyDescription> technologies;

  const NutrientLimit& Limit(DietConstraintType t) const { return limits.at(static_cast<size_t>(t)); }
  NutrientLimit& Limit(DietConstraintType t) { return limits.at(static_cast<size_t>(t)); }
};

}  // namespace ostrelina
