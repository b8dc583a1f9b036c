#pragma once
// Fills a diet optimization from a diet request: the animals, the candidate
// feeds (priced per tonne of their dry matter), every nutrient limit (a bound
// the request leaves out is "not defined"), the requirement switches, the
// feeding-period settings, the technologies the animals receive and the kind
// of run with its TDN range.

#include "optimization/diet_request.h"

namespace ostrelina {

class DietOptimizationScenario;

void ApplyDietRequest(const DietRequest& request, DietOptimizationScenario& optimization);

}  // namespace ostrelina
