#include "ui/export/grid_table.h"

#include <QMetaType>
#include <QVariant>
#include <cmath>

namespace ostrelina {
namespace {

bool IsNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

}  // namespace

GridTable ReadGrid(const QAbstractItemModel& model) {
  GridTable table;
  const int columns = model.columnCount();
  const int rows = model.rowCount();
  for (int c = 0; c < columns; ++c) {
    table.Captions << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  table.Rows.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::vector<GridCell> row;
    row.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model.index(r, c);
      GridCell cell;
      cell.Text = model.data(index, Qt::DisplayRole).toString();
      const QVariant edit = model.data(index, Qt::EditRole);
      if (IsNumber(edit) && std::isfinite(edit.toDouble())) cell.Number = edit.toDouble();
      row.push_back(std::move(cell));
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace ostrelina
