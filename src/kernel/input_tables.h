#pragma once
// A simulation object that drives one output from a table of values over
// time: the climate, pasture-growth and price inputs read their yearly tables
// of monthly values through it by day of the year.

#include <memory>

#include "kernel/sim_object.h"
#include "kernel/time_series.h"
#include "kernel/variables.h"

namespace ostrelina {

class SimpleInputTable : public SimObject {
public:
  // The output becomes this object's output (and is owned by it).
  SimpleInputTable(Component* owner, std::unique_ptr<OutputVariable> outputVariable);

  void AddTableRecord(double time, double value);
  // Output := the table read by day of the year (the table's times are dates).
  void CalculateByTime(double time);
  // Output := the table interpolated at the clock's time; -1 for an empty table.
  void Calculate(double dt) override;
  // Checks the table, then sets the output to its value at time 0: the first
  // record's value when the table starts at 0, else the interpolated value.
  void Initialize() override;
  // A table used by simulated time must start at or before time 0.
  void CheckConfig() const;
  // Drops the records, and the smallest and largest value seen.
  void Clear();
  int Count() const { return table_.Count(); }

  OutputVariable& OutValue() const { return *table_output_; }
  const TimeSeriesD& Table() const { return table_; }

  // Smallest and largest value added since creation or the last Clear; -1
  // when there is none.
  double MinValue() const { return table_.Count() > 0 ? min_value_ : -1; }
  double MaxValue() const { return table_.Count() > 0 ? max_value_ : -1; }

private:
  OutputVariable* table_output_;
  TimeSeriesD table_;
  double min_value_ = 0;
  double max_value_ = 0;
};

}  // namespace ostrelina
