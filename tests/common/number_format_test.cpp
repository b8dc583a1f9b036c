#include "common/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace ostrelina {
namespace {

const NumberFormat kBr = NumberFormat::BrazilianPortuguese();

TEST(NumberFormat, GeneralIsShortestWithLocaleSeparator) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {0, "0"}, {0.85, "0,85"}, {-12.5, "-12,5"}, {100, "100"}, {1.0 / 3, "0,333333333333333"},
      {0.00001, "0,00001"}, {0.0000015, "1,5E-6"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1,23456789012346E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(kBr.General(c.value), c.text) << c.value;
  EXPECT_EQ(NumberFormat::Plain().General(2.5), "2.5");
  EXPECT_EQ(kBr.General(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(NumberFormat, NumberGroupsThousandsAndFixesDecimals) {
  struct Case { double value; int precision, decimals; const char* text; };
  const Case cases[] = {
      {0.85, 12, 2, "0,85"}, {1234567.891, 12, 2, "1.234.567,89"}, {-1234.5, 8, 4, "-1.234,5000"},
      {1.0 / 3, 8, 4, "0,3333"}, {1234.5678, 6, 2, "1.234,57"}, {123456.789, 4, 2, "1,235E5"}, {0.85, 12, 0, "1"},
      {-0.001, 12, 2, "0,00"}, {2.5, 12, 0, "3"}, {-2.5, 12, 0, "-3"}, {0.125, 12, 2, "0,13"},
      {999.996, 12, 2, "1.000,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(kBr.Number(c.value, c.precision, c.decimals), c.text) << c.value;
}

TEST(NumberFormat, ParsesLocaleTextAndRefusesOthers) {
  EXPECT_DOUBLE_EQ(kBr.Parse("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(kBr.Parse(" 3.25 "), 3.25);
  EXPECT_DOUBLE_EQ(kBr.Parse("-1E3"), -1000);
  for (const char* bad : {"", "abc", "1,2,3x", "12kg"}) {
    EXPECT_THROW(kBr.Parse(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace ostrelina
