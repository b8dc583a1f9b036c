#pragma once
// Named, typed model variables. A model owns its outputs and states; another
// model reads them through a pointer handed out by Connect, so reading an
// input each step is a plain dereference with no copying.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/variable_record.h"

namespace ostrelina {

// Storage type of model quantities. Interfaces pass doubles.
using Extended = double;

class ExternalVariable {
public:
  ExternalVariable(std::string varName, std::string varUnit);
  virtual ~ExternalVariable() = default;
  ExternalVariable(const ExternalVariable&) = delete;
  ExternalVariable& operator=(const ExternalVariable&) = delete;

  double Value() const { return GetValue(); }
  virtual double GetValue() const { return FValue1; }
  virtual void SetValue(double value) { FValue1 = value; }
  // Points the caller's input field at this variable's storage.
  virtual void Connect(const Extended*& aPointer) = 0;

  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }
  const std::string& VarUnit() const { return FUnit; }
  void SetVarUnit(std::string unit) { FUnit = std::move(unit); }

protected:
  std::string FName;
  std::string FUnit;
  Extended FValue1 = 0;
};

// A model output, created from a catalogue row.
class OutputVariable : public ExternalVariable {
public:
  OutputVariable(std::int32_t id, std::string varName, std::string printName, std::string varUnit,
                  Extended initialValue, std::int32_t printOrder, std::uint8_t varType);
  explicit OutputVariable(const VariableRecord& record);

  double GetValue() const override { return FValue; }
  void SetValue(double value) override { FValue = value; }
  void Connect(const Extended*& aPointer) override { aPointer = &FValue; }

  // Copies id, value, decimal precision, print order, print name, name and
  // group; the unit is kept.
  void Copy(const OutputVariable& other);

  // "<id>: <name>(<unit>);<value>" with thousands separators, 12 significant
  // digits and DecimalPrecision decimals.
  std::string StateStr() const;

  std::int32_t ID() const { return FID; }
  std::int32_t PrintOrder() const { return FPrintOrder; }
  const std::string& PrintName() const { return FPrintName; }
  void SetPrintName(std::string name) { FPrintName = std::move(name); }
  std::uint8_t VarType() const { return FVarType; }
  void SetVarType(std::uint8_t type) { FVarType = type; }
  int DecimalPrecision() const { return FDecimalPrecision; }
  void SetDecimalPrecision(int decimals) { FDecimalPrecision = decimals; }

private:
  std::int32_t FID;
  Extended FValue = 0;
  int FDecimalPrecision = 0;
  std::int32_t FPrintOrder;
  std::string FPrintName;
  std::uint8_t FVarType;
};

// An integrated state, advanced by explicit Euler steps.
class StateVariable : public ExternalVariable {
public:
  StateVariable(std::string varName, std::string varUnit);

  // Non-negative states clamp a negative value to 0.
  void SetValue(double value) override;
  void Connect(const Extended*& aPointer) override { aPointer = &FValue1; }

  Extended InitialValue() const { return FInitialValue; }
  // Sets the initial value and the current value.
  void SetInitialValue(Extended value);
  bool NonNegative() const { return FNonNegative; }
  void SetNonNegative(bool nonNegative) { FNonNegative = nonNegative; }

  void Reset() { FValue1 = FInitialValue; }
  void EulerDelta(double dy, double dt) { SetValue(Value() + dy * dt); }

private:
  Extended FInitialValue = 0;
  bool FNonNegative = false;
};

// A named view, with a permitted range, of a value that lives elsewhere
// (the clock's time fields, for instance).
class ModelVariable : public ExternalVariable {
public:
  ModelVariable(std::string varName, std::string varUnit, Extended* varAddress);

  // Without a viewed value (a vector filled by hand) reads as 0.
  double GetValue() const override { return FValue ? *FValue : 0.0; }
  // Refuses values outside [MinValue, MaxValue] (and NaN), leaving the viewed
  // value unchanged.
  void SetValue(double value) override;
  void Connect(const Extended*& aPointer) override { aPointer = FValue; }

  bool IsValid() const;
  bool HasAddress() const { return FValue != nullptr; }
  Extended MinValue() const { return FMinValue; }
  Extended MaxValue() const { return FMaxValue; }
  void SetRange(Extended minValue, Extended maxValue);

private:
  Extended* FValue;
  Extended FMinValue = -1e300;
  Extended FMaxValue = 1e300;
};

// An owning list of variables, in the order they were added.
class ModelVariableList {
public:
  ModelVariableList() = default;
  ModelVariableList(const ModelVariableList&) = delete;
  ModelVariableList& operator=(const ModelVariableList&) = delete;

  template <class T>
  T& Add(std::unique_ptr<T> variable) {
    T& ref = *variable;
    items_.push_back(std::move(variable));
    return ref;
  }
  ModelVariable& CreateVar(std::string varName, Extended* varAddress, Extended minValue,
                            Extended maxValue, std::string varUnit);

  int Count() const { return static_cast<int>(items_.size()); }
  ExternalVariable& Item(int index) const { return *items_[static_cast<size_t>(index)]; }

  // StateStr of every output in order, joined by "\n\r".
  std::string OutputStr() const;
  // One line "<name>,<unit>,<value>" per item (8 significant digits, 4 decimals).
  void Save(const std::string& fileName) const;
  // An information box: the title, then "<name> = <value>" lines.
  void Show(const std::string& titleText) const;
  // Removes and frees every item.
  void Empty() { items_.clear(); }

private:
  std::vector<std::unique_ptr<ExternalVariable>> items_;
};

}  // namespace ostrelina
