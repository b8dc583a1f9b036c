#include "common/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrelina {
namespace {

TEST(DateTime, DayNumbersCountFrom30December1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(1900, 3, 1), 61);  // no 29 Feb 1900 in this calendar
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569);
  EXPECT_EQ(EncodeDate(2026, 12, 12), 46368);
  EXPECT_EQ(FormatIsoDate(46368.75), "2026-12-12");  // the fraction is the time of day
  EXPECT_EQ(FormatBrazilianDate(EncodeDate(2027, 1, 5)), "05/01/2027");
  EXPECT_EQ(ParseIsoDate("2024-02-29"), EncodeDate(2024, 2, 29));
}

TEST(DateTime, DayOfTheYear) {
  EXPECT_EQ(DayOfTheYear(EncodeDate(1900, 1, 15)), 15);
  EXPECT_EQ(DayOfTheYear(EncodeDate(1900, 12, 15)), 349);
  EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
}

TEST(DateTime, RejectsInvalidDates) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), std::invalid_argument);
  for (const char* text : {"2023-02-29", "2023-13-01", "01/02/2023", "2023-1-1", "2023-01-01x"}) {
    EXPECT_THROW(ParseIsoDate(text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace ostrelina
