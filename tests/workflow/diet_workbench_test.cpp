// The workbench's view of the diet being edited: levels, requirement
// comparison and the animals' performance follow a share; a diet that does
// not sum to 100 keeps the last performance; re-balancing; the mixer load;
// the supplement amounts, with a supplement share of 0 left not given.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "workflow/diet_store.h"
#include "workflow/diet_workbench.h"
#include "workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

constexpr int kFeedlotDiet = 2;  // silage 40, corn 46, soybean meal 10, urea 1, premix 3

const ComparisonRow& Row(const DietWorkbench& w, const std::string& key) {
  for (const ComparisonRow& r : w.Comparison()) {
    if (r.key == key) return r;
  }
  throw std::runtime_error("no row " + key);
}

class DietWorkbenchTest : public WorkflowDatabase {
protected:
  StoredDiet Load() { return DietStore(*conexao_).LoadDiet(kFeedlotDiet); }
};

TEST_F(DietWorkbenchTest, AShareChangesLevelsComparisonAndPerformance) {
  DietWorkbench w(Load());
  ASSERT_TRUE(w.Performance()) << w.Warning();
  ASSERT_TRUE(w.PerformanceCurrent());
  const double tdn = w.Levels().NDT();
  const double gain = w.Performance()->dailyGain;
  const ComparisonRow cp = Row(w, "PB");
  ASSERT_TRUE(cp.requirement);
  EXPECT_NEAR(*cp.difference, cp.diet - *cp.requirement, 1e-12);
  // The diet's TDN is the weighted mean of its foods' by their DM shares.
  double expected = 0;
  for (const DietIngredient& i : w.Diet().ingredients) expected += i.composition.tdn * i.share / 100;
  EXPECT_NEAR(tdn, expected, 1e-9);

  // More grain, less silage: richer diet, faster gain, fewer days.
  w.SetShare(1, 56);
  w.SetShare(0, 30);
  EXPECT_TRUE(w.Pending());
  EXPECT_GT(w.Levels().NDT(), tdn);
  EXPECT_NE(Row(w, "PB").diet, cp.diet);
  ASSERT_TRUE(w.PerformanceCurrent());
  EXPECT_GT(w.Performance()->dailyGain, gain);

  // A diet short of 100 % shows its levels but keeps the last performance.
  const AnimalPerformance last = *w.Performance();
  w.SetShare(2, 8.5);
  EXPECT_FALSE(w.PerformanceCurrent());
  EXPECT_FALSE(w.Warning().empty());
  EXPECT_DOUBLE_EQ(w.Performance()->dailyGain, last.dailyGain);
  EXPECT_NEAR(w.Levels().ProporcaoMS(), 98.5, 1e-9);
  EXPECT_THROW(w.SetShare(2, 101), EDietInput);
}

TEST_F(DietWorkbenchTest, RebalancingLetsTheLargestOtherShareAbsorbTheChange) {
  StoredDiet d = Load();
  d.ingredients.resize(3);
  d.ingredients[0].share = 50;
  d.ingredients[1].share = 30;
  d.ingredients[2].share = 20;
  DietWorkbench w(d);
  w.SetShare(0, 60, true);
  EXPECT_DOUBLE_EQ(w.Diet().ingredients[0].share, 60);
  EXPECT_DOUBLE_EQ(w.Diet().ingredients[1].share, 20);
  EXPECT_DOUBLE_EQ(w.Diet().ingredients[2].share, 20);
  // Without re-balancing the others stay.
  w.SetShare(0, 50);
  EXPECT_NEAR(w.ShareSum(), 90, 1e-12);
}

TEST_F(DietWorkbenchTest, AMixerLoadHoldsItsCapacityOfTheMarkedFoods) {
  DietWorkbench w(Load());
  w.SetMixerCapacity(2000);
  const auto& q = w.MixerQuantities();
  EXPECT_NEAR(std::accumulate(q.begin(), q.end(), 0.0), 2000, 1e-9);
  // Silage (33 % DM) takes far more as-fed weight than its 40 % of the DM.
  EXPECT_GT(q[0] / 2000, 0.6);
  w.SetInMixer(0, false);
  EXPECT_DOUBLE_EQ(w.MixerQuantities()[0], 0);
  EXPECT_NEAR(std::accumulate(w.MixerQuantities().begin(), w.MixerQuantities().end(), 0.0), 2000, 1e-9);
}

TEST(DietWorkbenchSupplement, AmountsFollowTheShareAndTheSafetyFactor) {
  struct Case {
    double content, requirement, share, factor;
    std::optional<double> amount;
  };
  const Case cases[] = {
      {12, 13, 5, 100, 32},            // (13 - 0.95 × 12) × 100 / 5
      {0.5, 0.45, 5, 80, -0.5},        // 0.5 × 0.8 falls short: the formula applies
      {0.5, 0.45, 5, 100, 0},          // met
      {12, 13, 0, 100, std::nullopt},  // no supplement: no amount, no division by zero
      {14, 13, 0, 100, 0},             // nothing to make up
  };
  for (const Case& c : cases) {
    const std::optional<double> got = DietWorkbench::SupplementAmount(c.content, c.requirement, c.share, c.factor);
    ASSERT_EQ(got.has_value(), c.amount.has_value()) << c.content << " " << c.share;
    if (got) {
      EXPECT_NEAR(*got, *c.amount, 1e-12);
    }
  }
}

TEST_F(DietWorkbenchTest, TheSupplementViewWithAShareOfZeroShowsNoAmountForShortfalls) {
  DietWorkbench w(Load());
  w.SetSupplement(0, 100, 100);
  ASSERT_EQ(w.Supplement().size(), 15u);
  for (const SupplementRow& r : w.Supplement()) {
    if (r.amount) continue;
    ASSERT_TRUE(r.requirement) << r.key;
    EXPECT_LT(r.content, *r.requirement) << r.key;
  }
  for (const SupplementRow& r : w.Supplement()) EXPECT_FALSE(r.amount && std::isnan(*r.amount)) << r.key;
}

}  // namespace
}  // namespace ostrelina
