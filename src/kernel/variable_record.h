#pragma once
// One row of the variable catalogue: everything an output or result variable
// is created from.

#include <cstdint>

namespace ostrelina {

struct VariableRecord {
  std::int32_t Id;          // key of stored results; not unique across the catalogue
  const char* VarName;      // internal name; not unique either
  const char* PrintName;    // Portuguese name shown to people
  const char* VarUnit;      // unit text, may be empty
  double InitialValue;      // starting value; -1 marks "not yet computed"
  std::int32_t PrintOrder;  // display order
  std::uint8_t VarType;     // result group, see VariableGroup
};

// Result groups used by result screens and scenario comparison as a filter.
enum class VariableGroup : std::uint8_t {
  Geral = 0,
  Animal = 1,
  Economia = 2,
  Pastagem = 3,
  Nutricao = 4,
  Confinamento = 5,
};

// Portuguese caption of a group ("Geral", "Animal", ...); "" for unknown values.
const char* VariableGroupCaption(std::uint8_t varType);

}  // namespace ostrelina
