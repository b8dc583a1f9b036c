#pragma once
// Positions of the rows of the variable catalogue. A model creates each of its
// outputs from one row, named here by its internal name (folded to an
// identifier) and its Id: neither is unique on its own, the pair is. The
// names come from the catalogue's own lines (variable_catalogue.def).

#include <cstddef>

namespace ostrelina::vr {

enum Row : std::size_t {
#define OSTRELINA_CATALOGUE_ROW(id, row, ...) row,
#include "models/variable_catalogue.def"
#undef OSTRELINA_CATALOGUE_ROW
  kRowCount  // the number of rows
};

}  // namespace ostrelina::vr
