// Least-cost formulation of stored diets with the real lp_solve: a strict
// diet within its limits, a relaxed one naming what it misses and by how
// much, the optimizer's own refusal shown with its reason, the sweep, and
// the stored diet left alone until the result is accepted.

#include <gtest/gtest.h>

#include "optimization/diet_request_file.h"
#include "workflow/diet_formulation.h"
#include "workflow/diet_request_builder.h"
#include "workflow/diet_request_export.h"
#include "workflow/diet_workbench.h"
#include "workflow/diet_store.h"
#include "workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

// Key of the stored diet that every test here loads and formulates.
constexpr int kDietToFormulate = 3;

class DietFormulationTest : public WorkflowDatabase {
protected:
  // Each call reads a fresh copy, so changes made in memory can be compared with what is stored.
  StoredDiet Load() { return DietStore(*conexao_).LoadDiet(kDietToFormulate); }
  // Turns one nutrient limit on with the test's own bounds and clears `useDefaults`.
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
  // A copy of the ingredients before formulation gives each share's bounds and the shares that
  // must stay stored.
  const std::vector<DietIngredient> before = diet.ingredients;
  DietFormulation f(BuildDietRequest(diet));
  const FormulationOutcome out = f.RunLeastCost();
  ASSERT_TRUE(out.hasDiet) << out.failure;
  EXPECT_FALSE(out.relaxed);
  EXPECT_EQ(out.state, 0);
  EXPECT_GT(out.objective, 0);
  double sum = 0;
  // Every share stays within its ingredient's `minShare`..`maxShare` (tolerance 1e-7), and
  // together they sum to 100.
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
  // The diet is reloaded for each ingredient: running the formulation has not changed any stored
  // share.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(store.LoadDiet(kDietToFormulate).ingredients[i].share, before[i].share);
  }
  // Only `ApplyFormulatedShares` followed by `SaveDiet` writes the result; read back, each share
  // lies within 0.011 of the formulated one while the sum stays 100 within 1e-9.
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
  // `missed` is measured from the limit: limit − value for a minimum, value − limit for a maximum.
  // A minimum of 80 reached at 78.5 misses 1.5.
  for (const UnmetLimit& u : out.unmet) {
    EXPECT_GT(u.missed, 0) << u.Text();
    EXPECT_NEAR(u.missed, u.minimum ? u.limit - u.value : u.value - u.limit, 1e-9) << u.Text();
    EXPECT_TRUE(u.type == ctTDN || u.type == ctEE) << u.Text();
  }
  const UnmetLimit& first = out.unmet.front();
  // The text says "faltam" for a minimum and "passa" for a maximum.
  EXPECT_NE(first.Text().find(first.minimum ? "faltam" : "passa"), std::string::npos) << first.Text();
}

TEST_F(DietFormulationTest, TheOptimizersOwnRefusalComesWithItsReason) {
  // No feed reaches 95 % TDN: the checks refuse before lp_solve runs.
  StoredDiet diet = Load();
  Limit(diet, ctTDN, 95, 100);
  DietFormulation f(BuildDietRequest(diet));
  const FormulationOutcome out = f.RunLeastCost();
  EXPECT_FALSE(out.hasDiet);
  // The refusal comes with state 10001, a message naming NDT and no shares.
  EXPECT_EQ(out.state, 10001);
  EXPECT_NE(out.failure.find("NDT"), std::string::npos) << out.failure;
  EXPECT_TRUE(out.shares.empty());
}

TEST_F(DietFormulationTest, TheSweepRecordsRisingLevelsAndMarksTheCheapestGain) {
  FormulationSettings settings;
  // The sweep covers TDN from 60 to 90 with the third value as given; levels must rise strictly
  // from point to point.
  settings.tdnRange = {60, 90, 0.5};
  DietFormulation f(BuildDietRequest(Load(), settings));
  const SweepOutcome out = f.RunSweep();
  ASSERT_TRUE(out.failure.empty()) << out.failure;
  ASSERT_GE(out.points.size(), 3u);
  for (size_t i = 1; i < out.points.size(); ++i) {
    EXPECT_GT(out.points[i].performance.tdnLevel, out.points[i - 1].performance.tdnLevel);
  }
  ASSERT_TRUE(out.cheapest);
  // Points with a negative `lwgCost` are skipped; every other point costs at least as much as the
  // one `cheapest` indexes.
  for (const SweepPoint& p : out.points) {
    if (p.performance.lwgCost >= 0) {
      EXPECT_GE(p.performance.lwgCost, out.points[*out.cheapest].performance.lwgCost);
    }
  }
  // The grain tops out below 90 %: the sweep says where it stopped.
  ASSERT_TRUE(out.stoppedAt);
  // `stoppedAt` lies above the last recorded level, where the sweep could go no further.
  EXPECT_GT(*out.stoppedAt, out.points.back().performance.tdnLevel);
}

TEST_F(DietFormulationTest, TechnologiesReachTheRequestItsFileAndTheSimulatedAnimals) {
  DietStore store(*conexao_);
  const StoredDiet plain = Load();
  ASSERT_TRUE(plain.technologies.empty());
  // An ionophore over the whole feeding (intake 97 %, rumen efficiency 105 %)
  // and a made-up implant from day 10 for 60 days.
  NewDietRecord record = store.DietRecord(kDietToFormulate);
  DietTechnology ionophore;
  ionophore.technologyId = 1;
  ionophore.wholePeriod = true;
  ionophore.dailyCost = 0.09;
  DietTechnology second;
  second.technologyId = 2;
  second.startDay = 10;
  second.duration = 60;
  record.technologies = {ionophore, second};
  // Only the settings are written: the intake factor of 97 and rumen efficiency factor of 105 read
  // back below were never set here, so they come with technology 1 on loading.
  store.UpdateDietSettings(kDietToFormulate, record);

  const StoredDiet treated = Load();
  ASSERT_EQ(treated.technologies.size(), 2u);
  EXPECT_EQ(treated.technologies[0].intakeFactor, 97);
  EXPECT_EQ(treated.technologies[0].rumenEfficiencyFactor, 105);
  EXPECT_TRUE(treated.technologies[0].wholePeriod);
  EXPECT_EQ(treated.technologies[1].startDay, 10);
  EXPECT_EQ(treated.technologies[1].duration, 60);
  EXPECT_EQ(treated.ingredients.size(), plain.ingredients.size()) << "the settings leave the ingredients alone";

  const DietRequest request = BuildDietRequest(treated);
  ASSERT_EQ(request.technologies.size(), 2u);
  // A whole-period technology spans 0..10000; the second ends at 70 = start day 10 + 60 days.
  EXPECT_EQ(request.technologies[0].startDate, 0);
  EXPECT_EQ(request.technologies[0].endDate, 10000) << "the whole feeding, however long it lasts";
  EXPECT_EQ(request.technologies[1].endDate, 70);

  // The database and the exported file formulate to the same optimum.
  const FormulationOutcome fromDatabase = DietFormulation(request).RunLeastCost();
  // Writing the request to JSON text and reading it back must give the same optimum, within a
  // relative 1e-9.
  const FormulationOutcome fromFile =
      DietFormulation(ParseDietRequestJson(DietRequestJsonText(request))).RunLeastCost();
  ASSERT_TRUE(fromDatabase.hasDiet && fromFile.hasDiet) << fromDatabase.failure << fromFile.failure;
  EXPECT_NEAR(fromDatabase.objective, fromFile.objective, 1e-9 * fromFile.objective);
  ASSERT_EQ(fromDatabase.shares.size(), fromFile.shares.size());
  for (size_t i = 0; i < fromFile.shares.size(); ++i) {
    EXPECT_NEAR(fromDatabase.shares[i].share, fromFile.shares[i].share, 1e-9) << fromFile.shares[i].name;
  }
  // Without the technologies the animals eat more: another simulated diet.
  const FormulationOutcome untreated = DietFormulation(BuildDietRequest(plain)).RunLeastCost();
  ASSERT_TRUE(untreated.performance && fromDatabase.performance);
  // The untreated diet's average dry-matter intake exceeds the treated one's by more than 1e-3.
  EXPECT_GT(untreated.performance->avgDMI, fromDatabase.performance->avgDMI + 1e-3);
  EXPECT_EQ(DietRequestJsonText(BuildDietRequest(plain)).find("technologies"), std::string::npos)
      << "a request without technologies is written as before";

  // The workbench simulates the same animals with the same technologies.
  StoredDiet plainWhole = plain, treatedWhole = treated;
  // Both workbench diets take the same formulated shares, so their only difference is the
  // technologies.
  ApplyFormulatedShares(plainWhole, fromDatabase.shares);
  ApplyFormulatedShares(treatedWhole, fromDatabase.shares);
  const DietWorkbench withTech(treatedWhole), without(plainWhole);
  ASSERT_TRUE(withTech.Performance() && without.Performance()) << withTech.Warning() << without.Warning();
  EXPECT_LT(withTech.Performance()->dmIntake, without.Performance()->dmIntake - 1e-3);
}

TEST_F(DietFormulationTest, AConcentrateMeetsThePersonsLimitsOnlyWithinTheShareLimits) {
  StoredDiet diet = Load();
  Limit(diet, ctTDN, 74, 80);
  Limit(diet, ctCP, 16, 30);
  // `ConcentrateSettings` switches the run to `doMinCDM` and turns off every requirement-driven
  // limit, leaving the person's bounds.
  const DietRequest request = BuildDietRequest(diet, ConcentrateSettings());
  EXPECT_EQ(request.run, doMinCDM);
  EXPECT_FALSE(request.requirements.crudeProtein || request.requirements.degradableProtein ||
               request.requirements.calcium || request.requirements.phosphorus)
      << "no limit of a concentrate follows the animals' requirements";
  const FormulationOutcome out = DietFormulation(request).RunLeastCost();
  ASSERT_TRUE(out.hasDiet) << out.failure;
  EXPECT_FALSE(out.relaxed);
  double sum = 0, tdn = 0, cp = 0;
  for (size_t i = 0; i < out.shares.size(); ++i) {
    const DietFeed& feed = request.feeds[i];
    EXPECT_GE(out.shares[i].share, feed.minShare - 1e-7) << feed.name;
    EXPECT_LE(out.shares[i].share, feed.maxShare + 1e-7) << feed.name;
    sum += out.shares[i].share;
    // Nutrient levels are share-weighted: 50 % of a feed with 80 TDN adds 40 to the diet's TDN.
    tdn += out.shares[i].share * feed.composition.tdn / 100;
    cp += out.shares[i].share * feed.composition.cp / 100;
  }
  EXPECT_NEAR(sum, 100, 1e-7);
  EXPECT_GE(tdn, 74 - 1e-6);
  EXPECT_LE(tdn, 80 + 1e-6);
  EXPECT_GE(cp, 16 - 1e-6);
  EXPECT_LE(cp, 30 + 1e-6);
}

}  // namespace
}  // namespace ostrelina
