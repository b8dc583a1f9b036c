#include "models/tabled_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/date_time.h"
#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {

TabledInput::TabledInput(Component* owner) : SimObject(owner) {}

std::unique_ptr<SimpleInputTable> TabledInput::MakeTable(vr::Row row) {
  const VariableRecord& record = CatalogueRow(row);
  // The table knows this object as its owner (so it shares the clock) but is
  // not listed among this object's components: it is stepped from here only.
  auto table =
      std::make_unique<SimpleInputTable>(this, std::make_unique<OutputVariable>(record));
  mirrors_.push_back({table.get(), &AddOutput(record)});
  return table;
}

void TabledInput::Initialize() { ReadTables(); }

void TabledInput::Calculate(double /*dt*/) { ReadTables(); }

void TabledInput::ReadTables() {
  const SimulationControl* clock = SimControl();
  if (clock == nullptr) {
    throw Exception("O objeto " + ClassName() + " não está ligado a um relógio de simulação");
  }
  const int dayOfYear = clock->DayofYear();
  for (const Mirror& mirror : mirrors_) {
    mirror.table->CalculateByTime(dayOfYear);
    mirror.output->SetValue(mirror.table->OutValue().Value());
  }
}

void TabledInput::PutMonthlyRecord(SimpleInputTable& table, int month, double value) {
  const double date = EncodeDate(1900, static_cast<unsigned>(month), 15);
  std::vector<std::pair<double, double>> rows;
  rows.reserve(static_cast<size_t>(table.Count()) + 1);
  for (int i = 0; i < table.Count(); ++i)
    rows.emplace_back(table.Table().Time(i), table.Table().Value(i));

  auto at = std::lower_bound(rows.begin(), rows.end(), date,
                             [](const auto& row, double key) { return row.first < key; });
  if (at != rows.end() && at->first == date) {
    at->second = value;
  } else {
    rows.insert(at, {date, value});
  }

  table.Clear();
  for (const auto& [time, rowValue] : rows) table.AddTableRecord(time, rowValue);
}

void TabledInput::RequireMonth(int month, const std::string& where) {
  if (month < 1 || month > 12) {
    throw Exception("Mês inválido " + where + ": " + std::to_string(month) +
                    " (o mês deve estar entre 1 e 12)");
  }
}

void TabledInput::RequireFinite(double value, const std::string& what,
                                    const std::string& where) {
  if (!std::isfinite(value)) {
    throw Exception("Valor inválido para " + what + " " + where +
                    ": o valor não é um número finito");
  }
}

void TabledInput::RequireNotNegative(double value, const std::string& what,
                                         const std::string& where) {
  RequireFinite(value, what, where);
  if (value < 0) {
    throw Exception("Valor negativo para " + what + " " + where + ": " +
                    NumberFormat::Current().General(value) +
                    " (o valor deve ser maior ou igual a zero)");
  }
}

}  // namespace ostrelina
