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
  virtual double GetValue() const { return value1_; }
  virtual void SetValue(double value) { value1_ = value; }
  // Points the caller's input field at this variable's storage.
  virtual void Connect(const Extended*& pointer) = 0;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& VarUnit() const { return unit_; }
  void SetVarUnit(std::string unit) { unit_ = std::move(unit); }

protected:
  std::string name_;
  std::string unit_;
  Extended value1_ = 0;
};

// A model output, created from a catalogue row.
class OutputVariable : public ExternalVariable {
public:
  OutputVariable(std::int32_t id, std::string varName, std::string printName, std::string varUnit,
                  Extended initialValue, std::int32_t printOrder, std::uint8_t varType);
  explicit OutputVariable(const VariableRecord& record);

  double GetValue() const override { return value_; }
  void SetValue(double value) override { value_ = value; }
  void Connect(const Extended*& pointer) override { pointer = &value_; }

  // Copies id, value, decimal precision, print order, print name, name and
  // group; the unit is kept.
  void Copy(const OutputVariable& other);

  // "<id>: <name>(<unit>);<value>" with thousands separators, 12 significant
  // digits and DecimalPrecision decimals.
  std::string StateStr() const;

  std::int32_t ID() const { return id_; }
  std::int32_t PrintOrder() const { return print_order_; }
  const std::string& PrintName() const { return print_name_; }
  void SetPrintName(std::string name) { print_name_ = std::move(name); }
  std::uint8_t VarType() const { return var_type_; }
  void SetVarType(std::uint8_t type) { var_type_ = type; }
  int DecimalPrecision() const { return decimal_precision_; }
  void SetDecimalPrecision(int decimals) { decimal_precision_ = decimals; }

private:
  std::int32_t id_;
  Extended value_ = 0;
  int decimal_precision_ = 0;
  std::int32_t print_order_;
  std::string print_name_;
  std::uint8_t var_type_;
};

// An integrated state, advanced by explicit Euler steps.
class StateVariable : public ExternalVariable {
public:
  StateVariable(std::string varName, std::string varUnit);

  // Non-negative states clamp a negative value to 0.
  void SetValue(double value) override;
  void Connect(const Extended*& pointer) override { pointer = &value1_; }

  Extended InitialValue() const { return initial_value_; }
  // Sets the initial value and the current value.
  void SetInitialValue(Extended value);
  bool NonNegative() const { return non_negative_; }
  void SetNonNegative(bool nonNegative) { non_negative_ = nonNegative; }

  void Reset() { value1_ = initial_value_; }
  void EulerDelta(double dy, double dt) { SetValue(Value() + dy * dt); }

private:
  Extended initial_value_ = 0;
  bool non_negative_ = false;
};

// A named view, with a permitted range, of a value that lives elsewhere
// (the clock's time fields, for instance).
class ModelVariable : public ExternalVariable {
public:
  ModelVariable(std::string varName, std::string varUnit, Extended* varAddress);

  // Without a viewed value (a vector filled by hand) reads as 0.
  double GetValue() const override { return value_ ? *value_ : 0.0; }
  // Refuses values outside [MinValue, MaxValue] (and NaN), leaving the viewed
  // value unchanged.
  void SetValue(double value) override;
  void Connect(const Extended*& pointer) override { pointer = value_; }

  bool IsValid() const;
  bool HasAddress() const { return value_ != nullptr; }
  Extended MinValue() const { return min_value_; }
  Extended MaxValue() const { return max_value_; }
  void SetRange(Extended minValue, Extended maxValue);

private:
  Extended* value_;
  Extended min_value_ = -1e300;
  Extended max_value_ = 1e300;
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
