#pragma once
// Numeric series over time: prices kept as currency, and plain series of
// doubles with linear interpolation, a yearly day-of-year lookup for tables of
// monthly values, and the discounted-cash-flow measures (net present value and
// internal rate of return) used by the economics model.
//
// Records are kept in the order added; lookups assume ascending times and are
// linear scans (tables hold a few dozen records at most), so a lookup never
// allocates.

#include <vector>

#include "common/currency.h"

namespace ostrelina {

// A series of money values.
class TimeSeries {
public:
  void AddRecord(double time, Currency value);
  void Clear();
  int Count() const { return static_cast<int>(time_.size()); }

  double Time(int index) const { return time_[static_cast<size_t>(index)]; }
  Currency Value(int index) const { return values_[static_cast<size_t>(index)]; }

  // The value at `time`: a record's own value on its time, the last value
  // after the last record, the first value before the first record, and in
  // between the linear interpolation rounded to the nearest ten-thousandth
  // (ties to even). An empty series reads as -1.
  Currency InterpolValue(double time) const;

private:
  std::vector<double> time_;
  std::vector<Currency> values_;
};

// A series of doubles.
class TimeSeriesD {
public:
  void AddRecord(double time, double value);
  // Inserts before the record at `position` (== Count appends); throws
  // std::out_of_range for a position outside [0, Count].
  void InsertRecord(int position, double time, double value);
  void Clear();
  // Makes room for `records` records, so a series filled day by day during
  // a run does not reallocate.
  void Reserve(int records);
  int Count() const { return static_cast<int>(time_.size()); }

  double Time(int index) const { return time_[static_cast<size_t>(index)]; }
  double Value(int index) const { return values_[static_cast<size_t>(index)]; }

  // Linear interpolation between the records around `time`. At or before the
  // first record's time, and after the last, the last record's value. An empty
  // series reads as -1.
  double InterpolValue(double time) const;

  // A typical year that repeats: the records' times are dates (monthly tables
  // keep each value on the 15th of its month of 1900) and `dayOfYear` is 1 for
  // 1 January. Between the last record of the year and the first the value
  // wraps around, so late December and early January interpolate between the
  // December and January values. An empty series reads as -1.
  double DayofYearInterpol(double dayOfYear) const;

  // Net present value of the values at the per-record rate that corresponds
  // to `interestRate` per time unit, the first value undiscounted. -1 with
  // fewer than four records or when the per-record rate is not positive.
  double NPV(double interestRate) const;
  // NPV(interestRate) plus `finalRevenue` discounted like the last value.
  // -1 with fewer than four records or when the per-record rate is not
  // positive.
  double NPV(double interestRate, double finalRevenue) const;

  // Internal rate of return per record of the values taken as a cash flow,
  // by Newton iteration from `guess` (at most 15 steps). Throws
  // EInvalidArgument("InternalRateOfReturn") when the flows have no such rate
  // or the iteration does not converge, and
  // EInvalidArgument("NetPresentValue") for a guess of -1 or less.
  double IRR(double guess) const;
  // The same with `finalRevenue` as one more flow after the stored values.
  double IRR(double guess, double finalRevenue) const;

private:
  // Time of record 3 minus time of record 2 (the series is taken as evenly
  // spaced); -1 with fewer than four records.
  double RecordStep() const;
  // (1 + rate)^step - 1 for a rate per time unit; -1 when the step is not
  // positive.
  double RecordRate(double interestRate) const;
  double InternalRateOfReturn(double guess, bool withFinal, double finalRevenue) const;

  std::vector<double> time_;
  std::vector<double> values_;
  // Day of the year of each record's time, kept with the records because
  // yearly tables are read every simulated day.
  std::vector<int> day_of_year_;
};

}  // namespace ostrelina
