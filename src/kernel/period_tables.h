#pragma once
// Values that hold over ranges of time: the technology adjustments (daily
// cost and performance multipliers per period) and the TDN sensitivity
// scenario are kept as periods [start, end] with a value, both ends included.
// Overlapping periods combine: multipliers multiply, costs add.

#include <memory>
#include <vector>

#include "kernel/variable_record.h"
#include "kernel/variables.h"

namespace ostrelina {

// One period [StartTime, EndTime] and its value, on whatever time scale the
// caller uses (simulation days or dates).
class PeriodValue {
public:
  PeriodValue(double startTime, double endTime, double value)
      : start_time_(startTime), end_time_(endTime), value_(value) {}

  double StartTime() const { return start_time_; }
  void SetStartTime(double time) { start_time_ = time; }
  double EndTime() const { return end_time_; }
  void SetEndTime(double time) { end_time_ = time; }
  double Value() const { return value_; }
  void SetValue(double value) { value_ = value; }

  bool Contains(double time) const { return start_time_ <= time && time <= end_time_; }

private:
  double start_time_;
  double end_time_;
  double value_;
};

class PeriodTable {
public:
  PeriodTable() = default;
  virtual ~PeriodTable() = default;
  PeriodTable(const PeriodTable&) = delete;
  PeriodTable& operator=(const PeriodTable&) = delete;

  void AddTableRecord(double startTime, double endTime, double value);
  void Clear() { table_.clear(); }
  int Count() const { return static_cast<int>(table_.size()); }
  const PeriodValue& Period(int index) const { return *table_[static_cast<size_t>(index)]; }

  // Product of the values of every period that contains the time; 1 when
  // none does.
  double ProductValue(double time) const;
  // Sum of the values of every period that contains the time; 0 when none
  // does.
  double SumValue(double time) const;

  // Of period `index`; -1 for an index outside the table.
  double StartTime(int index) const;
  double EndTime(int index) const;
  double Value(int index) const;

  // Earliest start, but never after 0; latest end, but never before 0.
  double StartDate() const;
  double EndDate() const;

private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }

  std::vector<std::unique_ptr<PeriodValue>> table_;
};

// A period table named by an output variable, which it owns.
class TablePeriodsOutput : public PeriodTable {
public:
  explicit TablePeriodsOutput(std::unique_ptr<OutputVariable> tableOutput)
      : table_output_(std::move(tableOutput)) {}

  OutputVariable& TableOutput() const { return *table_output_; }

private:
  std::unique_ptr<OutputVariable> table_output_;
};

// One period table per input variable, indexed from 0 in the order the
// variables were added.
class PeriodsInputTable {
public:
  PeriodsInputTable() = default;
  PeriodsInputTable(const PeriodsInputTable&) = delete;
  PeriodsInputTable& operator=(const PeriodsInputTable&) = delete;

  // Creates the variable from its catalogue row and a table for it at the
  // next index; returns the variable.
  OutputVariable& AddVariable(const VariableRecord& variableRec);

  // Adds a period to table `idx`; throws std::out_of_range for an index
  // outside the list.
  void AddTableRecord(int idx, double startTime, double endTime, double value);
  // Adds a period to the table this variable names; "Error 0001" when the
  // variable names no table here.
  void AddTableRecord(const ExternalVariable& variable, double startTime, double endTime,
                      double value);

  // Value of period `periodIdx` of table `varIdx` (-1 past its last period).
  double VariableValue(int varIdx, int periodIdx) const;
  // Product of the periods of table `varIdx` that contain the time: the
  // multipliers of overlapping periods multiply, and no period gives 1.
  double VariableValuebyTime(int varIdx, double time) const;
  // Periods of table 0; 0 without tables.
  int PeriodsCount() const;

  // Removes every table with its variable.
  void Clear() { table_variables_.clear(); }
  int Count() const { return static_cast<int>(table_variables_.size()); }
  TablePeriodsOutput& Table(int index) const {
    return *table_variables_[static_cast<size_t>(index)];
  }
  OutputVariable& OutputAt(int index) const { return Table(index).TableOutput(); }

private:
  std::vector<std::unique_ptr<TablePeriodsOutput>> table_variables_;
};

}  // namespace ostrelina
