// The split of a pasture's initial herbage into leaf, stem and dead
// material: the class tables at their boundaries and the rules that keep
// masses and shares consistent.
#include <gtest/gtest.h>

#include "workflow/pasture_fractions.h"

namespace ostrelina {
namespace {

TEST(PastureFractions, ClassesFollowTheirBoundaries) {
  const struct {
    double total;
    int massClass;
  } masses[] = {{0, 4}, {1499, 4}, {1500, 3}, {2999, 3}, {3000, 2}, {5999, 2}, {6000, 1}, {9999, 1},
                {10000, 0}, {50000, 0}, {50001, -1}, {-1, -1}};
  for (const auto& c : masses) EXPECT_EQ(MassClassOf(c.total), c.massClass) << c.total;
  EXPECT_EQ(ClassName(MassClassOf(2999)), QStringLiteral("Baixa"));
  EXPECT_EQ(ClassName(MassClassOf(3000)), QStringLiteral("Média"));

  // The leaf share counts as a whole number: 59.9 % is still "Alta".
  const struct {
    double leaf;
    int quality;
  } leaves[] = {{100, 0}, {60, 0}, {59.9, 1}, {45, 1}, {44.99, 2}, {32, 2}, {31, 3}, {18, 3}, {17.9, 4}, {0, 4}};
  for (const auto& c : leaves) EXPECT_EQ(QualityClassOf(c.leaf), c.quality) << c.leaf;
}

TEST(PastureFractions, AQualitySplitsTheTotal) {
  const FractionValues masses = MassesFromShares(QualityShares(2), 4500);
  EXPECT_EQ(masses, (FractionValues{1800, 1800, 900}));
  const FractionValues shares = SharesFromMasses({1500, 2600, 1500});
  EXPECT_NEAR(shares[0], 26.7857, 1e-9);
  EXPECT_NEAR(Sum(shares), 100, 1e-3);
  EXPECT_EQ(SharesFromMasses({0, 0, 0}), (FractionValues{0, 0, 0}));
}

// The other two absorb the change in proportion to their shares, and the
// one that was larger takes the rounding: the shares add up to exactly 100.
TEST(PastureFractions, ATypedShareIsAbsorbedByTheOtherTwo) {
  const FractionValues leafUp = RedistributeShares({40, 40, 20}, 0, 50);
  EXPECT_EQ(leafUp[0], 50);
  EXPECT_NEAR(leafUp[1], 33.3333, 1e-9);
  EXPECT_NEAR(leafUp[2], 16.6667, 1e-9);
  EXPECT_DOUBLE_EQ(Sum(leafUp), 100);

  const FractionValues deadDown = RedistributeShares({65, 30, 5}, 2, 0);
  EXPECT_EQ(deadDown[2], 0);
  EXPECT_NEAR(deadDown[0], 68.4211, 1e-4);
  EXPECT_DOUBLE_EQ(Sum(deadDown), 100);
  // Nothing to absorb with: the other two share what is left.
  EXPECT_EQ(RedistributeShares({100, 0, 0}, 0, 60), (FractionValues{60, 20, 20}));
}

// The whole plant weighs each fraction's content by its share; a content
// a fraction with a share does not give leaves the plant's not given, one
// of a fraction without a share does not count.
TEST(PastureFractions, TheWholePlantIsWeightedByTheShares) {
  const std::array<FractionContents, kFractionCount> contents{
      FractionContents{30, 60, 2.5, 12, 5, 70, 0.40, -1},
      FractionContents{40, 50, 1.5, 6, 10, 60, 0.20, 0.10},
      FractionContents{80, 40, 1.0, 4, -1, 50, 0.10, 0.05}};
  const FractionContents plant = WholePlant({50, 30, 20}, contents);
  // By hand: 0.5 × leaf + 0.3 × stem + 0.2 × dead.
  const FractionContents expected{43, 53, 1.9, 8.6, -1, 63, 0.28, -1};
  for (int c = 0; c < kFractionContentCount; ++c) EXPECT_NEAR(plant[c], expected[c], 1e-12) << c;
  // Shares that do not add up to 100 are weighed by their sum.
  EXPECT_NEAR(WholePlant({25, 15, 10}, contents)[0], 43, 1e-12);
  // No dead material: its missing N-FDA does not count.
  EXPECT_NEAR(WholePlant({60, 40, 0}, contents)[4], 7, 1e-12);
  EXPECT_EQ(WholePlant({0, 0, 0}, contents), (FractionContents{-1, -1, -1, -1, -1, -1, -1, -1}));
}

}  // namespace
}  // namespace ostrelina
