#pragma once
// Candidate foods for the least-cost diet tests, written down with only the
// values a test cares about, and the diet's nutrient levels worked out again
// from them (independently of the feed mixture's own arithmetic).

#include <string>
#include <vector>

#include "models/nrc2000.h"
#include "optimization/min_dmc_diet_problem.h"

namespace ostrelina::testing {

struct TestFood {
  int code;
  std::string name;
  double price;  // per tonne of DM
  double tdn;    // % DM
  double cp;     // % DM
  double minShare = 0;
  double maxShare = 100;
  double dip = 0;  // % of CP
  double npn = 0;  // % of DIP
  double ca = 0, p = 0;
  double zn = 0, mn = 0;  // mg/kg
  double ndf = 0, ee = 0;
  double ms = 90;
};

inline void AddFood(MinDmcDietProblem& problem, const TestFood& f) {
  problem.AddIngredient(f.code, f.name, 0, f.minShare, f.maxShare, f.price, {f.ms,  nrc2000::TDNToME(f.tdn),
                                                                             f.ee,  f.cp,
                                                                             0,     f.dip,
                                                                             f.npn, f.ndf,
                                                                             0,     0,
                                                                             f.ca,  f.p,
                                                                             0,     0,
                                                                             0,     0,
                                                                             0,     0,
                                                                             0,     0,
                                                                             0,     f.mn,
                                                                             0,     f.zn,
                                                                             0,     0,
                                                                             0});
}

inline void AddFoods(MinDmcDietProblem& problem, const std::vector<TestFood>& foods) {
  for (const TestFood& f : foods) AddFood(problem, f);
}

// Sum of share (fraction) x value over the foods, shares taken from the
// problem's feed mixture in food order.
template <class Value>
double DietLevel(const MinDmcDietProblem& problem, const std::vector<TestFood>& foods,
                 Value value) {
  double level = 0;
  for (size_t i = 0; i < foods.size(); ++i)
    level += problem.FeedMix().Ingredients(static_cast<int>(i)).proportion_ / 100 * value(foods[i]);
  return level;
}

// Corn, soybean meal and hay, the hand-worked diet of the optimizer tests
// (DIP 60, 70 and 70 % of CP; NDF 10, 12 and 65 % DM).
inline std::vector<TestFood> CornSoyHay() {
  return {
      {101, "Milho", 400, 85, 9, 0, 100, 60, 0, 0.03, 0.28, 30, 10, 10},
      {102, "Farelo de soja", 1000, 80, 50, 0, 100, 70, 0, 0.35, 0.7, 50, 40, 12},
      {103, "Feno", 200, 55, 10, 0, 100, 70, 0, 0.4, 0.2, 20, 60, 65},
  };
}

}  // namespace ostrelina::testing
