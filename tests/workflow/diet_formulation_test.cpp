// Least-cost formulation of stored diets with the real lp_solve: a strict
// diet within its limits, a relaxed one naming what it misses and by how
// much, the optimizer's own refusal shown with its reason, the sweep, and
// the stored diet left alone until the result is accepted.

#include <gtest/gtest.h>

#include "workflow/diet_formulation.h"
#include "workflow/diet_request_builder.h"
#include "workflow/diet_store.h"
#include "workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

constexpr int kDietToFormulate = 3;

class DietFormulationTest : public WorkflowDatabase {
protected:
  StoredDiet Load() { return DietStore(*conexao_).LoadDiet(kDietToFormulate); }
  static void Limit(StoredDiet& d, DietConstraintType t, double min, double max) {
    NutrientConstraint& c = d.constraints[t];
    c.active = true;
    c.useDefaults = false;
    c.min = min;
    c.max = max;
  }
};

TEST_F(DietFormulationTest, AStrictDietMeetsItsLimitsAndIsStoredOnlyWhenAccepted) {
  StoredDiet diet = Load();
  Limit(diet, ctTDN, 72, 80);
  const std::vector<DietIngredient> before = diet.ingredients;
  DietFormulation f(BuildDietRequest(diet));
  const FormulationOutcome out = f.RunLeastCost();
  ASSERT_TRUE(out.hasDiet) << out.failure;
  EXPECT_FALSE(out.relaxed);
  EXPECT_EQ(out.state, 0);
  EXPECT_GT(out.objective, 0);
  double sum = 0;
  for (size_t i = 0; i < out.shares.size(); ++i) {
    sum += out.shares[i].share;
    EXPECT_GE(out.shares[i].share, before[i].minShare - 1e-7) << out.shares[i].name;
    EXPECT_LE(out.shares[i].share, before[i].maxShare + 1e-7) << out.shares[i].name;
  }
  EXPECT_NEAR(sum, 100, 1e-7);
  ASSERT_TRUE(out.performance);
  EXPECT_GT(out.performance->avgLWG, 0);

  // Nothing is written until the person accepts.
  DietStore store(*conexao_);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(store.LoadDiet(kDietToFormulate).ingredients[i].share, before[i].share);
  }
  ApplyFormulatedShares(diet, out.shares);
  store.SaveDiet(diet);
  const StoredDiet stored = store.LoadDiet(kDietToFormulate);
  EXPECT_NEAR(stored.ShareSum(), 100, 1e-9);
  for (size_t i = 0; i < out.shares.size(); ++i) {
    EXPECT_NEAR(stored.ingredients[i].share, out.shares[i].share, 0.011) << out.shares[i].name;
  }
}

TEST_F(DietFormulationTest, ARelaxedDietNamesTheLimitsItMissesWithTheAmounts) {
  // Energy above 80 % needs the grain, whose fat passes 2 %: not both.
  StoredDiet diet = Load();
  Limit(diet, ctTDN, 80, 100);
  Limit(diet, ctEE, 0, 2);
  DietFormulation f(BuildDietRequest(diet));
  const FormulationOutcome out = f.RunLeastCost();
  ASSERT_TRUE(out.hasDiet) << out.failure;
  EXPECT_TRUE(out.relaxed);
  ASSERT_FALSE(out.unmet.empty());
  for (const UnmetLimit& u : out.unmet) {
    EXPECT_GT(u.missed, 0) << u.Text();
    EXPECT_NEAR(u.missed, u.minimum ? u.limit - u.value : u.value - u.limit, 1e-9) << u.Text();
    EXPECT_TRUE(u.type == ctTDN || u.type == ctEE) << u.Text();
  }
  const UnmetLimit& first = out.unmet.front();
  EXPECT_NE(first.Text().find(first.minimum ? "faltam" : "passa"), std::string::npos) << first.Text();
}

TEST_F(DietFormulationTest, TheOptimizersOwnRefusalComesWithItsReason) {
  // No feed reaches 95 % TDN: the checks refuse before lp_solve runs.
  StoredDiet diet = Load();
  Limit(diet, ctTDN, 95, 100);
  DietFormulation f(BuildDietRequest(diet));
  const FormulationOutcome out = f.RunLeastCost();
  EXPECT_FALSE(out.hasDiet);
  EXPECT_EQ(out.state, 10001);
  EXPECT_NE(out.failure.find("NDT"), std::string::npos) << out.failure;
  EXPECT_TRUE(out.shares.empty());
}

TEST_F(DietFormulationTest, TheSweepRecordsRisingLevelsAndMarksTheCheapestGain) {
  FormulationSettings settings;
  settings.tdnRange = {60, 90, 0.5};
  DietFormulation f(BuildDietRequest(Load(), settings));
  const SweepOutcome out = f.RunSweep();
  ASSERT_TRUE(out.failure.empty()) << out.failure;
  ASSERT_GE(out.points.size(), 3u);
  for (size_t i = 1; i < out.points.size(); ++i) {
    EXPECT_GT(out.points[i].performance.tdnLevel, out.points[i - 1].performance.tdnLevel);
  }
  ASSERT_TRUE(out.cheapest);
  for (const SweepPoint& p : out.points) {
    if (p.performance.lwgCost >= 0) {
      EXPECT_GE(p.performance.lwgCost, out.points[*out.cheapest].performance.lwgCost);
    }
  }
  // The grain tops out below 90 %: the sweep says where it stopped.
  ASSERT_TRUE(out.stoppedAt);
  EXPECT_GT(*out.stoppedAt, out.points.back().performance.tdnLevel);
}

}  // namespace
}  // namespace ostrelina
