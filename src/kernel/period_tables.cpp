#include "kernel/period_tables.h"

#include <algorithm>

#include "common/sim_exceptions.h"

namespace ostrelina {

// ---------------------------------------------------------------------------
// PeriodTable

void PeriodTable::AddTableRecord(double aStartTime, double aEndTime, double aValue) {
  table_.push_back(std::make_unique<PeriodValue>(aStartTime, aEndTime, aValue));
}

double PeriodTable::ProductValue(double aTime) const {
  double product = 1;
  for (const auto& period : table_) {
    if (period->Contains(aTime)) product *= period->Value();
  }
  return product;
}

double PeriodTable::SumValue(double aTime) const {
  double sum = 0;
  for (const auto& period : table_) {
    if (period->Contains(aTime)) sum += period->Value();
  }
  return sum;
}

double PeriodTable::StartTime(int index) const {
  return InRange(index) ? Period(index).StartTime() : -1;
}

double PeriodTable::EndTime(int index) const {
  return InRange(index) ? Period(index).EndTime() : -1;
}

double PeriodTable::Value(int index) const { return InRange(index) ? Period(index).Value() : -1; }

double PeriodTable::StartDate() const {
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

OutputVariable& PeriodsInputTable::AddVariable(const VariableRecord& aVariableRec) {
  table_variables_.push_back(
      std::make_unique<TablePeriodsOutput>(std::make_unique<OutputVariable>(aVariableRec)));
  return table_variables_.back()->TableOutput();
}

void PeriodsInputTable::AddTableRecord(int idx, double aStartTime, double aEndTime,
                                        double aValue) {
  table_variables_.at(static_cast<size_t>(idx))->AddTableRecord(aStartTime, aEndTime, aValue);
}

void PeriodsInputTable::AddTableRecord(const ExternalVariable& aVariable, double aStartTime,
                                        double aEndTime, double aValue) {
  for (const auto& table : table_variables_) {
    if (&table->TableOutput() == &aVariable) {
      table->AddTableRecord(aStartTime, aEndTime, aValue);
      return;
    }
  }
  throw Exception("Error 0001");
}

double PeriodsInputTable::VariableValue(int aVarIdx, int periodIdx) const {
  return Table(aVarIdx).Value(periodIdx);
}

double PeriodsInputTable::VariableValuebyTime(int aVarIdx, double aTime) const {
  return Table(aVarIdx).ProductValue(aTime);
}

int PeriodsInputTable::PeriodsCount() const {
  return table_variables_.empty() ? 0 : table_variables_.front()->Count();
}

}  // namespace ostrelina
