#pragma once
// The constant catalogue of model variables. Every output of every model and
// every per-period or whole-run result is created from one of its rows. Ids
// and names repeat across families, so models name their rows by position
// (the `vr` row indices below), never by looking an Id or a name up.

#include <cstddef>
#include <optional>
#include <span>

#include "kernel/variable_record.h"
#include "models/variable_rows.h"

namespace ostrelina {

// All rows, in catalogue order.
std::span<const VariableRecord> VariableCatalogue();

// The row at a catalogue position.
const VariableRecord& CatalogueRow(vr::Row row);

// First row carrying this Id, for readers of stored results (which are keyed
// by Id); empty when no row has it.
std::optional<std::size_t> FindFirstRowById(int id);

}  // namespace ostrelina
