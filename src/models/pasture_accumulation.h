#pragma once
// The pasture's monthly herbage accumulation rate (kg DM/ha/day), published
// day by day for the run's current date; it drives paddock growth.
//
// A run may have no rates at all: the output then reads -1 every day, and a
// paddock that reads a negative rate grows from its degree-day response
// instead (base temperature and growth per degree-day of the pasture). That
// is the intended fallback, so an empty table is not an error. Each day the
// output is read afresh from the table, so the estimate a paddock writes
// into it lasts only for that day.

#include <memory>

#include "models/tabled_input.h"

namespace ostrelina {

class PastureAccumulation : public TabledInput {
public:
  explicit PastureAccumulation(Component* owner);

  // One month's rate, kept at the 15th of that month of a typical year; a
  // month given again replaces its rate. Refuses a month outside 1..12 and
  // a rate that is negative or not a number: a single negative month would
  // not select the degree-day growth for that month, it would only pull
  // the interpolated rates of the neighbouring weeks down.
  void AddPGRRecord(int month, double rate);

  // Number of months given; 0 means growth from degree-days.
  int Count() const { return growth_rates_->Count(); }

  // The table output the paddocks link to.
  OutputVariable& PGR() const { return growth_rates_->OutValue(); }

private:
  std::unique_ptr<SimpleInputTable> growth_rates_;
};

}  // namespace ostrelina
