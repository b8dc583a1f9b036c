#include "kernel/input_tables.h"

#include "common/sim_exceptions.h"

namespace ostrelina {

SimpleInputTable::SimpleInputTable(Component* owner,
                                           std::unique_ptr<OutputVariable> outputVariable)
    : SimObject(owner), table_output_(&AddOutput(std::move(outputVariable))) {}

void SimpleInputTable::AddTableRecord(double time, double value) {
  if (table_.Count() == 0) {
    min_value_ = value;
    max_value_ = value;
  } else {
    if (value < min_value_) min_value_ = value;
    if (value > max_value_) max_value_ = value;
  }
  table_.AddRecord(time, value);
}

void SimpleInputTable::CalculateByTime(double time) {
  table_output_->SetValue(table_.DayofYearInterpol(time));
}

void SimpleInputTable::Calculate(double /*dt*/) {
  table_output_->SetValue(table_.Count() == 0 ? -1 : table_.InterpolValue(CurrentTime()));
}

void SimpleInputTable::Initialize() {
  CheckConfig();
  if (table_.Count() == 0) return;
  // Interpolation at the first record's own time reads the last record, so
  // a table that starts exactly at 0 takes its first value directly.
  table_output_->SetValue(table_.Time(0) != 0 ? table_.InterpolValue(0) : table_.Value(0));
}

void SimpleInputTable::CheckConfig() const {
  if (table_.Count() > 0 && table_.Time(0) > 0) {
    throw Exception("Tempo inicial da tabela de dados  de entrada deve menor ou igual a zero");
  }
}

void SimpleInputTable::Clear() { table_.Clear(); }

}  // namespace ostrelina
