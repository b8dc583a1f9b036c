#include "common/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ostrelina {
namespace {

TEST(Currency, RoundsHalfToEvenFromFloats) {
  struct Case { long double scaled; std::int64_t raw; };
  // Values already in ten-thousandths, so the ties are exact.
  const Case cases[] = {
      {100000.5L, 100000}, {100001.5L, 100002}, {-2.5L, -2}, {-3.5L, -4}, {7.49L, 7}, {7.51L, 8},
  };
  for (const auto& c : cases) { EXPECT_EQ(Currency::FromScaled(c.scaled).Raw(), c.raw) << double(c.scaled); }
  EXPECT_EQ(Currency::FromDouble(12.3456).Raw(), 123456);
  EXPECT_EQ(Currency::FromDouble(-0.00004).Raw(), 0);
}

TEST(Currency, ArithmeticStaysExactAndScalingRounds) {
  const Currency price = Currency::FromDouble(285.10);  // R$ per arroba
  EXPECT_EQ((price + price - Currency::FromRaw(1)).Raw(), 5701999);
  EXPECT_EQ((price * 17.5).Raw(), 49892500);               // 17.5 arrobas
  EXPECT_EQ((Currency::FromRaw(1) * 0.5).Raw(), 0);        // tie to even
  EXPECT_EQ((Currency::FromRaw(3) * 0.5).Raw(), 2);
  EXPECT_LT(Currency::FromRaw(-1), Currency());
  EXPECT_EQ(Currency::FromRaw(-5).ToPlainString(), "-0.0005");
  EXPECT_EQ(Currency::FromDouble(1234.5).ToPlainString(), "1234.5000");
}

TEST(Currency, RefusesValuesItCannotHold) {
  EXPECT_THROW(Currency::FromDouble(std::nan("")), std::range_error);
  EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::infinity()), std::range_error);
  EXPECT_THROW(Currency::FromDouble(1e16), std::range_error);
}

}  // namespace
}  // namespace ostrelina
