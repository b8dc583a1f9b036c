#include "kernel/time_series.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

TimeSeriesD SeriesOf(const std::vector<double>& times, const std::vector<double>& values) {
  TimeSeriesD series;
  for (size_t i = 0; i < times.size(); ++i) series.AddRecord(times[i], values[i]);
  return series;
}

// Records one step apart, for cash flows where only the values matter.
TimeSeriesD FlowsOf(const std::vector<double>& values) {
  TimeSeriesD series;
  for (size_t i = 0; i < values.size(); ++i) series.AddRecord(static_cast<double>(i), values[i]);
  return series;
}

// ---------------------------------------------------------------------------
// Money series

TEST(TimeSeries, InterpolatesInTenThousandthsRoundingHalfToEven) {
  TimeSeries prices;
  prices.AddRecord(0, Currency::FromRaw(100000));  // 10.0000
  prices.AddRecord(1, Currency::FromRaw(100001));  // 10.0001
  prices.AddRecord(2, Currency::FromRaw(100002));  // 10.0002
  prices.AddRecord(5, Currency::FromRaw(100003));  // 10.0003
  struct Case { double time; std::int64_t raw; };
  const Case cases[] = {
      {0.5, 100000},   // 100000.5 ties to the even 100000
      {1.5, 100002},   // 100001.5 ties to the even 100002
      {3, 100002},     // 100002.33 rounds down
      {4, 100003},     // 100002.67 rounds up, not truncated
      {1, 100001},     // on a record
      {0, 100000},     // on the first record
      {5, 100003},     // on the last record
      {9, 100003},     // after the last record
      {-1, 100000},    // before the first record: the first value
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prices.InterpolValue(c.time).Raw(), c.raw) << "time " << c.time;
  }
}

TEST(TimeSeries, EmptySeriesReadsAsMinusOneAndClearEmpties) {
  TimeSeries prices;
  EXPECT_EQ(prices.InterpolValue(3), Currency::FromRaw(-10000));
  prices.AddRecord(0, Currency::FromRaw(5));
  prices.Clear();
  EXPECT_EQ(prices.Count(), 0);
  EXPECT_EQ(prices.InterpolValue(3), Currency::FromRaw(-10000));
}

// ---------------------------------------------------------------------------
// Series of doubles: interpolation by time

TEST(TimeSeriesD, InterpolValueIsLinearInsideAndTheLastValueOutside) {
  const TimeSeriesD series = SeriesOf({0, 10, 20}, {10, 20, 50});
  struct Case { double time, expected; };
  const Case cases[] = {
      {5, 15}, {15, 35}, {10, 20}, {20, 50},
      {25, 50},   // after the last record
      {0, 50},    // on the first record's time: the last value, not the first
      {-5, 50},   // before the first record
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(series.InterpolValue(c.time), c.expected) << "time " << c.time;
  }
  EXPECT_EQ(TimeSeriesD().InterpolValue(1), -1);
}

TEST(TimeSeriesD, InsertRecordGoesBeforeThePosition) {
  TimeSeriesD series = SeriesOf({0, 20}, {0, 40});
  series.InsertRecord(1, 10, 100);
  series.InsertRecord(0, -10, 7);
  series.InsertRecord(series.Count(), 30, 1);

  const std::vector<double> times = {-10, 0, 10, 20, 30};
  const std::vector<double> values = {7, 0, 100, 40, 1};
  ASSERT_EQ(series.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(series.Time(i), times[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(series.Value(i), values[static_cast<size_t>(i)]) << i;
  }
  EXPECT_DOUBLE_EQ(series.InterpolValue(5), 50);
  EXPECT_THROW(series.InsertRecord(7, 40, 0), std::out_of_range);
  EXPECT_THROW(series.InsertRecord(-1, 40, 0), std::out_of_range);
  series.Clear();
  EXPECT_EQ(series.Count(), 0);
}

// ---------------------------------------------------------------------------
// Series of doubles: a typical year read by day of the year

// Monthly normals keyed by the 15th of each month of 1900, the way the
// climate and pasture-growth tables are filled.
class TimeSeriesDMonthly : public ::testing::Test {
protected:
  void SetUp() override {
    for (unsigned month = 1; month <= 12; ++month) {
      series.AddRecord(EncodeDate(1900, month, 15), kMonthly[month - 1]);
    }
  }
  static constexpr double kMonthly[12] = {26.1, 26.4, 25.8, 23.9, 21.0, 19.5,
                                          19.2, 20.8, 22.6, 24.3, 25.2, 25.7};
  static constexpr double kJan = 26.1, kFeb = 26.4, kDec = 25.7;
  TimeSeriesD series;
};

TEST_F(TimeSeriesDMonthly, DayOfYearInterpolWrapsFromDecemberToJanuary) {
  // 15 January is day 15, 15 February day 46, 15 December day 349 (1900 is
  // not a leap year); next year's 15 January is day 15 + 365 = 380 and last
  // year's 15 December is day 349 - 365 = -16.
  struct Case { double day, expected; };
  const Case cases[] = {
      {15, kJan},
      {46, kFeb},
      {349, kDec},
      {30, kJan + (kFeb - kJan) * (30 - 15) / (46 - 15)},
      {350, kDec + (kJan - kDec) * (350 - 349) / (380 - 349)},
      {365, kDec + (kJan - kDec) * (365 - 349) / (380 - 349)},
      {1, kDec + (kJan - kDec) * (1 - -16) / (15 - -16)},
      {14, kDec + (kJan - kDec) * (14 - -16) / (15 - -16)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(series.DayofYearInterpol(c.day), c.expected, 1e-12) << "day " << c.day;
  }
  EXPECT_EQ(series.DayofYearInterpol(15), kJan);  // exactly, not nearly
}

TEST_F(TimeSeriesDMonthly, DayOfYearInterpolOfAnEmptyOrSingleRecordTable) {
  EXPECT_EQ(TimeSeriesD().DayofYearInterpol(100), -1);
  TimeSeriesD single;
  single.AddRecord(EncodeDate(1900, 6, 15), 7.5);
  for (double day : {1.0, 166.0, 365.0}) { EXPECT_DOUBLE_EQ(single.DayofYearInterpol(day), 7.5); }
}

// ---------------------------------------------------------------------------
// Net present value

// Records at times 0, 1, 2, 4: the record step is time 3 - time 2 = 2 (the
// first steps are 1), so at 10% per time unit the per-record rate is
// 1.1^2 - 1 = 21%. Each later value is 100 at that rate, discounted.
TEST(TimeSeriesDNpv, DiscountsEachValueAtTheRatePerRecordStep) {
  const TimeSeriesD flows = SeriesOf({0, 1, 2, 4}, {-100, 121, 146.41, 177.1561});
  EXPECT_NEAR(flows.NPV(0.1), -100 + 100 + 100 + 100, 1e-9);
  // A final revenue is discounted like the last value: 1948.7171 / 1.21^3.
  EXPECT_NEAR(flows.NPV(0.1, 1948.7171), 200 + 1100, 1e-9);
}

TEST(TimeSeriesDNpv, MarksWhatCannotBeDiscountedWithMinusOne) {
  const std::vector<double> values = {-100, 50, 50, 50};
  struct Case {
    const char* what;
    TimeSeriesD flows;
    double rate;
  };
  const Case cases[] = {
      {"three records", SeriesOf({0, 1, 2}, {-100, 50, 50}), 0.1},
      {"rate 0", SeriesOf({0, 1, 2, 3}, values), 0},
      {"negative rate", SeriesOf({0, 1, 2, 3}, values), -0.05},
      {"records 2 and 3 at the same time", SeriesOf({0, 1, 2, 2}, values), 0.1},
      {"record 3 before record 2", SeriesOf({0, 1, 3, 2}, values), 0.1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.flows.NPV(c.rate), -1) << c.what;
}

TEST(TimeSeriesDNpv, WithFinalRevenue) {
  const std::vector<double> values = {-100, 50, 50, 50};
  struct Case {
    const char* what;
    TimeSeriesD flows;
    double rate, finalRevenue, expected;
  };
  const Case cases[] = {
      {"three records", SeriesOf({0, 1, 2}, {-100, 50, 50}), 0.1, 500, -1},
      {"rate 0, no revenue", SeriesOf({0, 1, 2, 3}, values), 0, 0, -1},
      {"step 0", SeriesOf({0, 1, 2, 2}, values), 0.1, 500, -1},
      // No present value without a positive rate, whatever the revenue.
      {"rate 0 with revenue", SeriesOf({0, 1, 2, 3}, values), 0, 50, -1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.flows.NPV(c.rate, c.finalRevenue), c.expected) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Internal rate of return

std::string IrrError(const TimeSeriesD& flows, double guess) {
  try {
    flows.IRR(guess);
  } catch (const EInvalidArgument& error) {
    return error.Message();
  }
  return "no error";
}

// Lend 100, receive 10, 10 and 110 back: 10% per record whatever the time
// between records.
TEST(TimeSeriesDIrr, FindsTheRatePerRecord) {
  const TimeSeriesD flows = SeriesOf({0, 30, 60, 90}, {-100, 10, 10, 110});
  for (double guess : {0.0, 0.5, -0.5}) {
    EXPECT_NEAR(flows.IRR(guess), 0.1, 1e-9) << "guess " << guess;
  }
}

// -100 + 230/y - 132/y^2 = 0 for y = 1.1 and y = 1.2: the root found is the
// one Newton's iteration reaches from the guess.
TEST(TimeSeriesDIrr, StartsFromTheGuess) {
  const TimeSeriesD flows = FlowsOf({-100, 230, -132});
  EXPECT_NEAR(flows.IRR(0.05), 0.1, 1e-9);
  EXPECT_NEAR(flows.IRR(0.3), 0.2, 1e-9);
}

TEST(TimeSeriesDIrr, FinalRevenueIsOneMoreFlow) {
  EXPECT_NEAR(FlowsOf({-100, 10, 10}).IRR(0, 110), 0.1, 1e-9);
  // The outflow alone has no rate; with the revenue after it, -100 + 110/y.
  EXPECT_EQ(IrrError(FlowsOf({-100}), 0), "InternalRateOfReturn");
  EXPECT_NEAR(FlowsOf({-100}).IRR(0, 110), 0.1, 1e-9);
}

TEST(TimeSeriesDIrr, FlowsWithoutARateOrIterationsThatDoNotConverge) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double guess;
  };
  const Case cases[] = {
      {"only inflows", {10, 20, 30, 40}, 0.1},
      {"only outflows", {-10, -20}, 0.1},
      {"all zero", {0, 0, 0, 0}, 0.1},
      {"one flow", {-100}, 0.1},
      {"no flows", {}, 0.1},
      // -2 + 2/y - 1/y^2 peaks at -1 for y = 1: no root, and the guess sits
      // on the flat top.
      {"no root, flat at the guess", {-2, 2, -1}, 0},
      {"no root, steps below -1", {-2, 2, -1}, 0.5},
      {"far guess steps below -1", {-100, 10, 10, 110}, 1e6},
      // From -0.99 the iterates creep up by about a third of (1 + rate) per
      // step and need some twenty steps to reach 10%.
      {"more than 15 steps", {-100, 10, 10, 110}, -0.99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IrrError(FlowsOf(c.values), c.guess), "InternalRateOfReturn") << c.what;
  }
}

TEST(TimeSeriesDIrr, GuessOfMinusOneOrLessCannotBeDiscounted) {
  const TimeSeriesD flows = FlowsOf({-100, 10, 10, 110});
  EXPECT_EQ(IrrError(flows, -1), "NetPresentValue");
  EXPECT_EQ(IrrError(flows, -3), "NetPresentValue");
}

}  // namespace
}  // namespace ostrelina
