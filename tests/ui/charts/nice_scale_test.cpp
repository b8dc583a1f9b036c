// Round distances between the ticks of a chart axis.

#include <gtest/gtest.h>

#include "ui/charts/nice_scale.h"

namespace ostrelina {
namespace {

TEST(NiceScale, TicksAreRoundAndAboutFiveAcrossTheAxis) {
  struct Case {
    double min, max, step;
  };
  const Case cases[] = {
      {190.0, 307.3, 25},   // live weight: 200, 225, ... instead of 190,0 / 248,7 / 307,3
      {64.2, 70.1, 2},      // TDN in % of DM
      {0, 1.2, 0.25},       // daily gain, kg
      {-0.35, 1.2, 0.5},    // gains and losses
      {0, 12000, 2500},     // herbage mass, kg DM/ha
      {5, 5, 1},            // a single value
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NiceTickStep(c.min, c.max), c.step) << c.min << " to " << c.max;
    if (c.max > c.min) {
      const double ticks = (c.max - c.min) / NiceTickStep(c.min, c.max);
      EXPECT_GE(ticks, 2.0);
      EXPECT_LE(ticks, 6.0);
    }
  }
}

}  // namespace
}  // namespace ostrelina
