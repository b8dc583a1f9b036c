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
      : FStartTime(startTime), FEndTime(endTime), FValue(value) {}

  double StartTime() const { return FStartTime; }
  void SetStartTime(double time) { FStartTime = time; }
  double EndTime() const { return FEndTime; }
  void SetEndTime(double time) { FEndTime = time; }
  double Value() const { return FValue; }
  void SetValue(double value) { FValue = value; }

  bool Contains(double time) const { return FStartTime <= time && time <= FEndTime; }

private:
  double FStartTime;
  double FEndTime;
  double FValue;
};

class PeriodTable {
public:
  PeriodTable() = default;
  virtual ~PeriodTable() = default;
  PeriodTable(const PeriodTable&) = delete;
  PeriodTable& operator=(const PeriodTable&) = delete;

  void AddTableRecord(double aStartTime, double aEndTime, double aValue);
  void Clear() { FTable.clear(); }
  int Count() const { return static_cast<int>(FTable.size()); }
  const PeriodValue& Period(int index) const { return *FTable[static_cast<size_t>(index)]; }

  // Product of the values of every period that contains the time; 1 when
  // none does.
  double ProductValue(double aTime) const;
  // Sum of the values of every period that contains the time; 0 when none
  // does.
  double SumValue(double aTime) const;

  // Of period `index`; -1 for an index outside the table.
  double StartTime(int index) const;
  double EndTime(int index) const;
  double Value(int index) const;

  // Earliest start, but never after 0; latest end, but never before 0.
  double StartDate() const;
  double EndDate() const;

private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }

  std::vector<std::unique_ptr<PeriodValue>> FTable;
};

// A period table named by an output variable, which it owns.
class TablePeriodsOutput : public PeriodTable {
public:
  explicit TablePeriodsOutput(std::unique_ptr<OutputVariable> tableOutput)
      : FTableOutput(std::move(tableOutput)) {}

  OutputVariable& TableOutput() const { return *FTableOutput; }

private:
  std::unique_ptr<OutputVariable> FTableOutput;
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
  OutputVariable& AddVariable(const VariableRecord& aVariableRec);

  // Adds a period to table `idx`; throws std::out_of_range for an index
  // outside the list.
  void AddTableRecord(int idx, double aStartTime, double aEndTime, double aValue);
  // Adds a period to the table this variable names; "Error 0001" when the
  // variable names no table here.
  void AddTableRecord(const ExternalVariable& aVariable, double aStartTime, double aEndTime,
                      double aValue);

  // Value of period `periodIdx` of table `aVarIdx` (-1 past its last period).
  double VariableValue(int aVarIdx, int periodIdx) const;
  // Product of the periods of table `aVarIdx` that contain the time: the
  // multipliers of overlapping periods multiply, and no period gives 1.
  double VariableValuebyTime(int aVarIdx, double aTime) const;
  // Periods of table 0; 0 without tables.
  int PeriodsCount() const;

  // Removes every table with its variable.
  void Clear() { FTableVariables.clear(); }
  int Count() const { return static_cast<int>(FTableVariables.size()); }
  TablePeriodsOutput& Table(int index) const {
    return *FTableVariables[static_cast<size_t>(index)];
  }
  OutputVariable& OutputAt(int index) const { return Table(index).TableOutput(); }

private:
  std::vector<std::unique_ptr<TablePeriodsOutput>> FTableVariables;
};

}  // namespace ostrelina
