#pragma once
// Runs the least-cost request of a diet and its TDN sweep, and tells what
// came of them in the terms the workbench and the commands show: the strict
// or relaxed diet with its shares, the limits a relaxed diet misses and by
// how much, why no diet came out, and the animals' simulated performance.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "optimization/diet_optimization_scenario.h"
#include "optimization/diet_request.h"

namespace ostrelina {

struct FormulatedShare {
  int feedId = 0;
  std::string name;
  double share = 0;  // % of the diet's dry matter
};

// A limit the relaxed diet does not meet.
struct UnmetLimit {
  DietConstraintType type = ctTDN;
  bool minimum = true;  // the minimum (else the maximum) is missed
  double limit = 0;     // in the units the program applies (DIP in % of DM)
  double value = 0;     // the diet's content
  double missed = 0;    // how far the content falls short of (or passes) the limit
  std::string unit;
  // "NDT (mínimo 72 % MS): a dieta tem 70,5 (faltam 1,5)"
  std::string Text() const;
};

struct FormulationOutcome {
  int state = 0;              // 0 strict optimum, 10002 relaxed, other: no diet
  bool hasDiet = false;
  bool relaxed = false;
  double objective = 0;       // R$ per tonne of the diet's dry matter
  std::string failure;        // why there is no diet (Portuguese), when none
  std::vector<FormulatedShare> shares;  // in the request's feed order
  std::vector<UnmetLimit> unmet;
  std::optional<DietPerformance> performance;
};

// One recorded level of a sweep.
struct SweepPoint {
  DietPerformance performance;
  std::vector<FormulatedShare> shares;
};

struct SweepOutcome {
  std::vector<SweepPoint> points;   // in recording order (rising TDN)
  std::optional<int> cheapest;      // the level with the cheapest gain
  std::optional<double> stoppedAt;  // TDN from which no strict diet exists
  std::string failure;              // when no level could be formulated
};

// Owns the optimization of one request; its optimizer stays readable after
// the run (the final program, its report).
class DietFormulation {
public:
  explicit DietFormulation(const DietRequest& request);
  ~DietFormulation();

  // The least-cost diet (after the search of the best TDN level for the
  // searching runs). A sweep request is refused.
  FormulationOutcome RunLeastCost();
  // The sweep of the request's TDN range, whatever its run.
  SweepOutcome RunSweep();

  const DietRequest& Request() const { return request_; }
  DietOptimizationScenario& Optimization() { return *optimization_; }

private:
  DietRequest request_;
  std::unique_ptr<DietOptimizationScenario> optimization_;
};

}  // namespace ostrelina

#include "workflow/stored_diet.h"

namespace ostrelina {

// Puts formulated shares into the diet's ingredients as the database keeps
// them (2 decimals); the ingredient with the largest share absorbs the
// rounding so that they sum to 100. Ingredients the formulation does not
// name keep their shares.
void ApplyFormulatedShares(StoredDiet& diet, const std::vector<FormulatedShare>& shares);

}  // namespace ostrelina
