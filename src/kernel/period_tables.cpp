#include "kernel/period_tables.h"

#include <algorithm>

#include "common/sim_exceptions.h"

namespace ostrelina {

// ---------------------------------------------------------------------------
// TPeriodTable

void TPeriodTable::AddTableRecord(double aStartTime, double aEndTime, double aValue) {
  FTable.push_back(std::make_unique<TPeriodValue>(aStartTime, aEndTime, aValue));
}

double TPeriodTable::ProductValue(double aTime) const {
  double product = 1;
  for (const auto& period : FTable) {
    if (period->Contains(aTime)) product *= period->Value();
  }
  return product;
}

double TPeriodTable::SumValue(double aTime) const {
  double sum = 0;
  for (const auto& period : FTable) {
    if (period->Contains(aTime)) sum += period->Value();
  }
  return sum;
}

double TPeriodTable::StartTime(int index) const {
  return InRange(index) ? Period(index).StartTime() : -1;
}

double TPeriodTable::EndTime(int index) const {
  return InRange(index) ? Period(index).EndTime() : -1;
}

double TPeriodTable::Value(int index) const { return InRange(index) ? Period(index).Value() : -1; }

double TPeriodTable::StartDate() const {
  double earliest = 0;
  for (const auto& period : FTable) earliest = std::min(earliest, period->StartTime());
  return earliest;
}

double TPeriodTable::EndDate() const {
  double latest = 0;
  for (const auto& period : FTable) latest = std::max(latest, period->EndTime());
  return latest;
}

// ---------------------------------------------------------------------------
// TPeriodsInputTable

TOutputVariable& TPeriodsInputTable::AddVariable(const VariableRecord& aVariableRec) {
  FTableVariables.push_back(
      std::make_unique<TTablePeriodsOutput>(std::make_unique<TOutputVariable>(aVariableRec)));
  return FTableVariables.back()->TableOutput();
}

void TPeriodsInputTable::AddTableRecord(int idx, double aStartTime, double aEndTime,
                                        double aValue) {
  FTableVariables.at(static_cast<size_t>(idx))->AddTableRecord(aStartTime, aEndTime, aValue);
}

void TPeriodsInputTable::AddTableRecord(const TExtVariable& aVariable, double aStartTime,
                                        double aEndTime, double aValue) {
  for (const auto& table : FTableVariables) {
    if (&table->TableOutput() == &aVariable) {
      table->AddTableRecord(aStartTime, aEndTime, aValue);
      return;
    }
  }
  throw Exception("Error 0001");
}

double TPeriodsInputTable::VariableValue(int aVarIdx, int periodIdx) const {
  return Table(aVarIdx).Value(periodIdx);
}

double TPeriodsInputTable::VariableValuebyTime(int aVarIdx, double aTime) const {
  return Table(aVarIdx).ProductValue(aTime);
}

int TPeriodsInputTable::PeriodsCount() const {
  return FTableVariables.empty() ? 0 : FTableVariables.front()->Count();
}

}  // namespace ostrelina
