#include "kernel/time_series.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "common/date_time.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

namespace {

// Straight line through (x0, y0) and (x1, y1), read at x.
double Lerp(double x0, double y0, double x1, double y1, double x) {
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Index of the first record whose time is >= time; times.size() when none is.
std::size_t FirstAtOrAfter(const std::vector<double>& times, double time) {
  std::size_t i = 0;
  while (i < times.size() && !(times[i] >= time)) ++i;
  return i;
}

}  // namespace

// ---------------------------------------------------------------------------
// TimeSeries

void TimeSeries::AddRecord(double time, Currency value) {
  time_.push_back(time);
  values_.push_back(value);
}

void TimeSeries::Clear() {
  time_.clear();
  values_.clear();
}

Currency TimeSeries::InterpolValue(double time) const {
  if (time_.empty()) return Currency::FromRaw(-Currency::kScale);
  const std::size_t last = time_.size() - 1;
  if (time > time_[last]) return values_[last];
  const std::size_t i = FirstAtOrAfter(time_, time);
  if (i > last) return values_[last];  // only a NaN time gets here
  if (time_[i] == time) return values_[i];
  if (i == 0) return values_[0];
  // Interpolated in ten-thousandths, so the value is rounded once, to the
  // nearest ten-thousandth, half to even.
  const long double raw0 = static_cast<long double>(values_[i - 1].Raw());
  const long double raw1 = static_cast<long double>(values_[i].Raw());
  const long double fraction = (static_cast<long double>(time) - time_[i - 1]) /
                               (static_cast<long double>(time_[i]) - time_[i - 1]);
  return Currency::FromScaled(raw0 + (raw1 - raw0) * fraction);
}

// ---------------------------------------------------------------------------
// TimeSeriesD

void TimeSeriesD::AddRecord(double time, double value) {
  time_.push_back(time);
  values_.push_back(value);
  day_of_year_.push_back(DayOfTheYear(time));
}

void TimeSeriesD::InsertRecord(int position, double time, double value) {
  if (position < 0 || position > Count()) {
    throw std::out_of_range("TTimeSeriesD::InsertRecord: posição fora da série");
  }
  time_.insert(time_.begin() + position, time);
  values_.insert(values_.begin() + position, value);
  day_of_year_.insert(day_of_year_.begin() + position, DayOfTheYear(time));
}

void TimeSeriesD::Reserve(int records) {
  const auto n = static_cast<std::size_t>(std::max(records, 0));
  time_.reserve(n);
  values_.reserve(n);
  day_of_year_.reserve(n);
}

void TimeSeriesD::Clear() {
  time_.clear();
  values_.clear();
  day_of_year_.clear();
}

double TimeSeriesD::InterpolValue(double time) const {
  if (time_.empty()) return -1;
  const std::size_t last = time_.size() - 1;
  const std::size_t i = FirstAtOrAfter(time_, time);
  if (i > last || i == 0) return values_[last];
  // A record's own time gives its value exactly, not a rounded line end.
  if (time_[i] == time) return values_[i];
  return Lerp(time_[i - 1], values_[i - 1], time_[i], values_[i], time);
}

double TimeSeriesD::DayofYearInterpol(double dayOfYear) const {
  if (time_.empty()) return -1;
  const std::size_t last = time_.size() - 1;
  const double first = day_of_year_[0];
  const double lastDay = day_of_year_[last];
  // Across the turn of the year: from the last record of one year to the
  // first record of the next.
  if (dayOfYear > lastDay) {
    return Lerp(lastDay, values_[last], first + 365, values_[0], dayOfYear);
  }
  if (dayOfYear < first) {
    return Lerp(lastDay - 365, values_[last], first, values_[0], dayOfYear);
  }
  double previousDay = first;
  for (std::size_t i = 1; i <= last; ++i) {
    const double day = day_of_year_[i];
    if (dayOfYear <= day) {
      if (dayOfYear == day) return values_[i];
      return Lerp(previousDay, values_[i - 1], day, values_[i], dayOfYear);
    }
    previousDay = day;
  }
  // A single record, asked on its own day.
  return values_[0];
}

double TimeSeriesD::RecordStep() const {
  if (Count() < 4) return -1;
  return time_[3] - time_[2];
}

double TimeSeriesD::RecordRate(double interestRate) const {
  const double step = RecordStep();
  if (!(step > 0)) return -1;
  return std::pow(1 + interestRate, step) - 1;
}

double TimeSeriesD::NPV(double interestRate) const {
  if (Count() < 4) return -1;
  const double rate = RecordRate(interestRate);
  if (!(rate > 0)) return -1;
  double sum = 0;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    sum += values_[i] / std::pow(1 + rate, static_cast<double>(i));
  }
  return sum;
}

double TimeSeriesD::NPV(double interestRate, double finalRevenue) const {
  if (Count() < 4) return -1;
  const double rate = RecordRate(interestRate);
  // Without a positive per-record rate there is no present value: adding the
  // final revenue to the -1 marker would pass off a marker as money.
  if (!(rate > 0)) return -1;
  return NPV(interestRate) +
         finalRevenue / std::pow(1 + rate, static_cast<double>(values_.size() - 1));
}

namespace {

constexpr int kMaxIrrIterations = 15;
// Newton steps smaller than this, relative to the rate, count as converged.
constexpr double kIrrTolerance = 1e-10;

// The stored values, optionally followed by one more flow, read in place so
// that no copy of the series is made.
struct CashFlows {
  const std::vector<double>& values;
  bool withFinal;
  double finalRevenue;

  std::size_t Count() const { return values.size() + (withFinal ? 1 : 0); }
  double At(std::size_t i) const { return i < values.size() ? values[i] : finalRevenue; }
};

// Sum of flow(i) / (1 + rate)^i and its derivative with respect to the rate.
// A rate of -1 or less has no present value.
void PresentValue(const CashFlows& flows, double rate, double& npv, double& slope) {
  if (!(rate > -1)) throw EInvalidArgument("NetPresentValue");
  const double discount = 1 / (1 + rate);
  double factor = 1;  // (1 + rate)^-i
  npv = 0;
  slope = 0;
  for (std::size_t i = 0; i < flows.Count(); ++i) {
    const double flow = flows.At(i);
    npv += flow * factor;
    slope -= static_cast<double>(i) * flow * factor * discount;
    factor *= discount;
  }
}

}  // namespace

// Newton iteration on the present value as a function of the rate. Failures:
// - flows that are not both positive and negative somewhere have no rate
//   that zeroes them ("InternalRateOfReturn"), checked before anything else;
// - a guess of -1 or less is rejected by the present-value step
//   ("NetPresentValue");
// - a flat present value (zero derivative), an overflow, or a Newton step
//   that lands on -1 or below ends the iteration as not converging
//   ("InternalRateOfReturn"): the guess was valid, it is the iteration that
//   left the range where the cash flow can be discounted;
// - no step below the tolerance within 15 steps ("InternalRateOfReturn").
double TimeSeriesD::InternalRateOfReturn(double guess, bool withFinal,
                                          double finalRevenue) const {
  const CashFlows flows{values_, withFinal, finalRevenue};
  bool hasInflow = false;
  bool hasOutflow = false;
  for (std::size_t i = 0; i < flows.Count(); ++i) {
    hasInflow = hasInflow || flows.At(i) > 0;
    hasOutflow = hasOutflow || flows.At(i) < 0;
  }
  if (!(hasInflow && hasOutflow)) throw EInvalidArgument("InternalRateOfReturn");

  double rate = guess;
  for (int iteration = 0; iteration < kMaxIrrIterations; ++iteration) {
    double npv = 0;
    double slope = 0;
    PresentValue(flows, rate, npv, slope);
    if (npv == 0) return rate;
    if (slope == 0 || !std::isfinite(npv) || !std::isfinite(slope)) break;
    const double next = rate - npv / slope;
    if (!std::isfinite(next) || next <= -1) break;
    if (std::fabs(next - rate) <= kIrrTolerance * (1 + std::fabs(rate))) return next;
    rate = next;
  }
  throw EInvalidArgument("InternalRateOfReturn");
}

double TimeSeriesD::IRR(double guess) const { return InternalRateOfReturn(guess, false, 0); }

double TimeSeriesD::IRR(double guess, double finalRevenue) const {
  return InternalRateOfReturn(guess, true, finalRevenue);
}

}  // namespace ostrelina
