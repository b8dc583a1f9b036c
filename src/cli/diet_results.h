#pragma once
// The results of a diet formulation and of a TDN sweep, for people (tables)
// and for scripts (JSON).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "optimization/diet_request.h"
#include "optimization/diet_optimization_scenario.h"

namespace ostrelina::cli {

struct DietIngredientView {
  int code = 0;
  std::string name;
  double share = 0;        // % of the diet's dry matter
  double shareAsFed = 0;   // % of the as-fed diet
  double minShare = 0, maxShare = 100;
  double pricePerTonneAsFed = 0, pricePerTonneDM = 0;
  std::optional<double> kgDMPerHeadDay, kgAsFedPerHeadDay;  // with a simulated intake
};

// One nutrient of the diet against the limits of the final program. DIP is
// given in % of DM with the limits as the program applies them (the DIP
// limits, % of CP, times the CP minimum); NPN in % of the diet's DIP.
struct DietNutrientView {
  DietConstraintType type = ctTDN;
  std::string key, unit;
  double value = 0;
  std::optional<double> min, max;  // absent: not defined
  bool row = true;                 // the limit is a row of the program
  bool met = true;
};

struct DietView {
  std::string name;
  int state = 0;          // the optimizer's answer: 0 strict optimum, 10002 relaxed
  double objective = 0;   // optimum of the final program, as lp_solve reports it
  bool relaxed = false;
  std::vector<std::string> unmetLimits;     // slack names ("NDTMin")
  std::vector<std::string> unmetMessages;   // "A restrição de NDTMin não foi atendida"
  double costPerTonneDM = 0, costPerTonneAsFed = 0;
  double dmContent = 0;   // % of the as-fed diet
  std::vector<DietIngredientView> ingredients;
  std::vector<DietNutrientView> nutrients;
  std::optional<DietPerformance> performance;
};

// The diet the optimizer formulated last, with the animals' performance on it.
DietView BuildDietView(const DietRequest& request, const DietOptimizationScenario& optimization,
                       const std::optional<DietPerformance>& performance);
nlohmann::json DietJson(const DietView& view);
void PrintDiet(const DietView& view);

// The recorded levels of a TDN sweep and the cheapest gain among them.
nlohmann::json SweepJson(const DietRequest& request, const DietOptimizationScenario& optimization);
void PrintSweep(const DietRequest& request, const DietOptimizationScenario& optimization);

}  // namespace ostrelina::cli
