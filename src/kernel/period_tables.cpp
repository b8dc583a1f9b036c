/*
 * Implements period tables. PeriodTable owns its periods in insertion order and answers by index,
 * or by time, where every period containing the time contributes, multiplied or summed.
 * PeriodsInputTable keeps one table per variable it creates and finds a table by index or by that
 * variable's address.
 */
#include "kernel/period_tables.h"

#include <algorithm>

#include "common/sim_exceptions.h"

namespace ostrelina {

// ---------------------------------------------------------------------------
// PeriodTable

void PeriodTable::AddTableRecord(double startTime, double endTime, double value) {
  table_.push_back(std::make_unique<PeriodValue>(startTime, endTime, value));
}

double PeriodTable::ProductValue(double time) const {
  double product = 1;
  for (const auto& period : table_) {
    // Both ends count, so adjoining periods [0,10] at 1.2 and [10,20] at 0.5 give 0.6 at time 10.
    if (period->Contains(time)) product *= period->Value();
  }
  return product;
}

double PeriodTable::SumValue(double time) const {
  double sum = 0;
  for (const auto& period : table_) {
    if (period->Contains(time)) sum += period->Value();
  }
  return sum;
}

double PeriodTable::StartTime(int index) const {
  // An index outside the table gives -1 instead of failing.
  return InRange(index) ? Period(index).StartTime() : -1;
}

double PeriodTable::EndTime(int index) const {
  return InRange(index) ? Period(index).EndTime() : -1;
}

double PeriodTable::Value(int index) const { return InRange(index) ? Period(index).Value() : -1; }

double PeriodTable::StartDate() const {
  // Starting from 0 means periods [5,10] and [3,8] give StartDate 0 and EndDate 10.
  double earliest = 0;
  for (const auto& period : table_) earliest = std::min(earliest, period->StartTime());
  return earliest;
}

double PeriodTable::EndDate() const {
  double latest = 0;
  for (const auto& period : table_) latest = std::max(latest, period->EndTime());
  return latest;
}

// ---------------------------------------------------------------------------
// PeriodsInputTable

OutputVariable& PeriodsInputTable::AddVariable(const VariableRecord& variableRec) {
  // The table owns the new variable, and the returned reference stays valid until Clear destroys
  // the table.
  table_variables_.push_back(
      std::make_unique<TablePeriodsOutput>(std::make_unique<OutputVariable>(variableRec)));
  return table_variables_.back()->TableOutput();
}

void PeriodsInputTable::AddTableRecord(int idx, double startTime, double endTime,
                                        double value) {
  table_variables_.at(static_cast<size_t>(idx))->AddTableRecord(startTime, endTime, value);
}

void PeriodsInputTable::AddTableRecord(const ExternalVariable& variable, double startTime,
                                        double endTime, double value) {
  for (const auto& table : table_variables_) {
    // Matching is by address, not by name, so only the very variable returned by AddVariable finds
    // its table.
    if (&table->TableOutput() == &variable) {
      table->AddTableRecord(startTime, endTime, value);
      return;
    }
  }
  throw Exception("Error 0001");
}

double PeriodsInputTable::VariableValue(int varIdx, int periodIdx) const {
  // Table uses an unchecked index, so varIdx must be in range; only periodIdx falls back to -1.
  return Table(varIdx).Value(periodIdx);
}

double PeriodsInputTable::VariableValuebyTime(int varIdx, double time) const {
  return Table(varIdx).ProductValue(time);
}

int PeriodsInputTable::PeriodsCount() const {
  // Only table 0 is counted; the other tables may hold a different number of periods.
  return table_variables_.empty() ? 0 : table_variables_.front()->Count();
}

}  // namespace ostrelina
