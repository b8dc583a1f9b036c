#include "kernel/variables.h"

#include <cmath>
#include <stdexcept>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "common/user_interaction.h"

namespace ostrelina {

ExternalVariable::ExternalVariable(std::string varName, std::string varUnit)
    : FName(std::move(varName)), FUnit(std::move(varUnit)) {}

OutputVariable::OutputVariable(std::int32_t id, std::string varName, std::string printName,
                                 std::string varUnit, Extended initialValue,
                                 std::int32_t printOrder, std::uint8_t varType)
    : ExternalVariable(std::move(varName), std::move(varUnit)),
      FID(id),
      FPrintOrder(printOrder),
      FPrintName(std::move(printName)),
      FVarType(varType) {
  SetValue(initialValue);
}

OutputVariable::OutputVariable(const VariableRecord& r)
    : OutputVariable(r.Id, r.VarName, r.PrintName, r.VarUnit, r.InitialValue, r.PrintOrder,
                      r.VarType) {}

void OutputVariable::Copy(const OutputVariable& other) {
  FID = other.FID;
  FValue = other.FValue;
  FDecimalPrecision = other.FDecimalPrecision;
  FPrintOrder = other.FPrintOrder;
  FPrintName = other.FPrintName;
  FName = other.FName;
  FVarType = other.FVarType;
}

std::string OutputVariable::StateStr() const {
  return std::to_string(FID) + ": " + FName + "(" + FUnit + ");" +
         NumberFormat::Current().Number(FValue, 12, FDecimalPrecision);
}

StateVariable::StateVariable(std::string varName, std::string varUnit)
    : ExternalVariable(std::move(varName), std::move(varUnit)) {}

void StateVariable::SetValue(double value) {
  FValue1 = (FNonNegative && value < 0) ? 0.0 : value;
}

void StateVariable::SetInitialValue(Extended value) {
  FInitialValue = value;
  FValue1 = value;
}

ModelVariable::ModelVariable(std::string varName, std::string varUnit, Extended* varAddress)
    : ExternalVariable(std::move(varName), std::move(varUnit)), FValue(varAddress) {}

void ModelVariable::SetRange(Extended minValue, Extended maxValue) {
  FMinValue = minValue;
  FMaxValue = maxValue;
}

bool ModelVariable::IsValid() const {
  const double v = GetValue();
  return FMinValue <= v && v <= FMaxValue;
}

void ModelVariable::SetValue(double value) {
  // Written so that NaN fails the test too.
  if (!(value >= FMinValue && value <= FMaxValue)) {
    const NumberFormat& f = NumberFormat::Current();
    throw Exception("O valor = " + f.General(value) + " atribuído à variável " + FName +
                    " está fora da amplitude permitida " + "Valor mínimo = " +
                    f.General(FMinValue) + "\n\r" + "Valor máximo = " + f.General(FMaxValue));
  }
  if (FValue) *FValue = value;
}

ModelVariable& ModelVariableList::CreateVar(std::string varName, Extended* varAddress,
                                         Extended minValue, Extended maxValue,
                                         std::string varUnit) {
  auto variable = std::make_unique<ModelVariable>(std::move(varName), std::move(varUnit), varAddress);
  variable->SetRange(minValue, maxValue);
  return Add(std::move(variable));
}

std::string ModelVariableList::OutputStr() const {
  std::string text;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) text += "\n\r";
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
    WriteTextFile(fileName, JoinLinesCrLf(lines));
  } catch (const std::exception& e) {
    throw Exception(std::string("Arquivo de variáveis estáticas não pode ser gravado\n\r") + e.what());
  }
}

void ModelVariableList::Show(const std::string& titleText) const {
  std::string text = titleText;
  for (const auto& v : items_) {
    text += "\n" + v->Name() + " = " + NumberFormat::Current().General(v->Value());
  }
  CurrentUserInteraction().ShowMessage(text);
}

}  // namespace ostrelina
