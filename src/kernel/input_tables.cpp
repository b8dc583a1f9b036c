#include "kernel/input_tables.h"

#include "common/sim_exceptions.h"

namespace ostrelina {

SimpleInputTable::SimpleInputTable(Component* owner,
                                           std::unique_ptr<OutputVariable> aOutputVariable)
    : SimObject(owner), FTableOutput(&AddOutput(std::move(aOutputVariable))) {}

void SimpleInputTable::AddTableRecord(double aTime, double aValue) {
  if (FTable.Count() == 0) {
    FMinValue = aValue;
    FMaxValue = aValue;
  } else {
    if (aValue < FMinValue) FMinValue = aValue;
    if (aValue > FMaxValue) FMaxValue = aValue;
  }
  FTable.AddRecord(aTime, aValue);
}

void SimpleInputTable::CalculateByTime(double time) {
  FTableOutput->SetValue(FTable.DayofYearInterpol(time));
}

void SimpleInputTable::Calculate(double /*dt*/) {
  FTableOutput->SetValue(FTable.Count() == 0 ? -1 : FTable.InterpolValue(CurrentTime()));
}

void SimpleInputTable::Initialize() {
  CheckConfig();
  if (FTable.Count() == 0) return;
  // Interpolation at the first record's own time reads the last record, so
  // a table that starts exactly at 0 takes its first value directly.
  FTableOutput->SetValue(FTable.Time(0) != 0 ? FTable.InterpolValue(0) : FTable.Value(0));
}

void SimpleInputTable::CheckConfig() const {
  if (FTable.Count() > 0 && FTable.Time(0) > 0) {
    throw Exception("Tempo inicial da tabela de dados  de entrada deve menor ou igual a zero");
  }
}

void SimpleInputTable::Clear() { FTable.Clear(); }

}  // namespace ostrelina
