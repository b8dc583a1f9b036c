/*
 * Implements the variable kinds and their owning list. Outputs hold their own value and are built
 * from catalogue rows. States keep an initial value and may clamp negatives. Model variables
 * range-check a value before writing it through a pointer. The list formats, saves and shows its
 * items in the order they were added.
 */
#include "kernel/variables.h"

#include <cmath>
#include <stdexcept>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "common/user_interaction.h"

namespace ostrelina {

ExternalVariable::ExternalVariable(std::string varName, std::string varUnit)
    : name_(std::move(varName)), unit_(std::move(varUnit)) {}

OutputVariable::OutputVariable(std::int32_t id, std::string varName, std::string printName,
                                 std::string varUnit, Extended initialValue,
                                 std::int32_t printOrder, std::uint8_t varType)
    : ExternalVariable(std::move(varName), std::move(varUnit)),
      id_(id),
      print_order_(printOrder),
      print_name_(std::move(printName)),
      var_type_(varType) {
  // Inside this constructor the call reaches OutputVariable's own SetValue, so value_ starts at
  // the catalogue value, including a -1 not-computed mark.
  SetValue(initialValue);
}

OutputVariable::OutputVariable(const VariableRecord& r)
    : OutputVariable(r.Id, r.VarName, r.PrintName, r.VarUnit, r.InitialValue, r.PrintOrder,
                      r.VarType) {}

void OutputVariable::Copy(const OutputVariable& other) {
  id_ = other.id_;
  value_ = other.value_;
  decimal_precision_ = other.decimal_precision_;
  print_order_ = other.print_order_;
  print_name_ = other.print_name_;
  name_ = other.name_;
  var_type_ = other.var_type_;
}

std::string OutputVariable::StateStr() const {
  // Uses the internal name, not the print name.
  return std::to_string(id_) + ": " + name_ + "(" + unit_ + ");" +
         NumberFormat::Current().Number(value_, 12, decimal_precision_);
}

StateVariable::StateVariable(std::string varName, std::string varUnit)
    : ExternalVariable(std::move(varName), std::move(varUnit)) {}

void StateVariable::SetValue(double value) {
  // With non_negative_ set, -0.5 is stored as 0; NaN fails value < 0 and is stored unchanged.
  value1_ = (non_negative_ && value < 0) ? 0.0 : value;
}

void StateVariable::SetInitialValue(Extended value) {
  initial_value_ = value;
  // Writes value1_ directly, bypassing the clamp, so a negative initial value stays on a
  // non-negative state until the next SetValue.
  value1_ = value;
}

ModelVariable::ModelVariable(std::string varName, std::string varUnit, Extended* varAddress)
    : ExternalVariable(std::move(varName), std::move(varUnit)), value_(varAddress) {}

// The bounds are not ordered here: with minValue above maxValue, every SetValue throws and IsValid
// is false.
void ModelVariable::SetRange(Extended minValue, Extended maxValue) {
  min_value_ = minValue;
  max_value_ = maxValue;
}

bool ModelVariable::IsValid() const {
  const double v = GetValue();
  // Reads through GetValue, so a variable without an address is valid only when 0 lies in the
  // range; NaN is never valid.
  return min_value_ <= v && v <= max_value_;
}

void ModelVariable::SetValue(double value) {
  // Written so that NaN fails the test too.
  if (!(value >= min_value_ && value <= max_value_)) {
    const NumberFormat& f = NumberFormat::Current();
    // The Portuguese message gives the refused value and both bounds in general format; nothing
    // has been written yet.
    throw Exception("O valor = " + f.General(value) + " atribuído à variável " + name_ +
                    " está fora da amplitude permitida " + "Valor mínimo = " +
                    f.General(min_value_) + "\n\r" + "Valor máximo = " + f.General(max_value_));
  }
  // A value that passes the check but has no viewed address is accepted and dropped.
  if (value_) *value_ = value;
}

ModelVariable& ModelVariableList::CreateVar(std::string varName, Extended* varAddress,
                                         Extended minValue, Extended maxValue,
                                         std::string varUnit) {
  auto variable = std::make_unique<ModelVariable>(std::move(varName), std::move(varUnit), varAddress);
  // The range is set before the list takes ownership; the returned reference lives until Empty or
  // the list's destruction.
  variable->SetRange(minValue, maxValue);
  return Add(std::move(variable));
}

std::string ModelVariableList::OutputStr() const {
  std::string text;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) text += "\n\r";
    // Items that are not outputs still yield a line, as <name>(<unit>);<value> in general format.
    if (const auto* output = dynamic_cast<const OutputVariable*>(items_[i].get())) {
      text += output->StateStr();
    } else {
      const ExternalVariable& v = *items_[i];
      text += v.Name() + "(" + v.VarUnit() + ");" + NumberFormat::Current().General(v.Value());
    }
  }
  return text;
}

void ModelVariableList::Save(const std::string& fileName) const {
  std::vector<std::string> lines;
  lines.reserve(items_.size());
  for (const auto& v : items_) {
    lines.push_back(v->Name() + "," + v->VarUnit() + "," +
                    NumberFormat::Current().Number(v->Value(), 8, 4));
  }
  try {
    // Any std::exception from writing is rethrown as Exception, with a Portuguese prefix followed
    // by the original message.
    WriteTextFile(fileName, JoinLinesCrLf(lines));
  } catch (const std::exception& e) {
    throw Exception(std::string("Arquivo de variáveis estáticas não pode ser gravado\n\r") + e.what());
  }
}

void ModelVariableList::Show(const std::string& titleText) const {
  std::string text = titleText;
  for (const auto& v : items_) {
    // Lines are separated by a bare \n here, not the \n\r that OutputStr uses.
    text += "\n" + v->Name() + " = " + NumberFormat::Current().General(v->Value());
  }
  CurrentUserInteraction().ShowMessage(text);
}

}  // namespace ostrelina
