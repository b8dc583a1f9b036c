/*
 * Serves a ChartGridSettings to Qt views as a read-only table, with headers from its captions and
 * right-aligned cells from its rows of text. SetGrid replaces the whole grid inside a model reset.
 */
#include "ui/charts/chart_grid_model.h"

#include <stdexcept>

#include "common/number_format.h"

namespace ostrelina {
namespace {

// The grid's values carry thousands separators; without them the number
// format reads them back. Empty cells (missing values) have no number.
QVariant NumberOf(const std::string& text) {
  if (text.empty()) return {};
  const NumberFormat& format = NumberFormat::Current();
  std::string plain;
  plain.reserve(text.size());
  // Example: with '.' as the separator, "1.234,5" becomes "1234,5" before parsing.
  for (char c : text) {
    if (c != format.ThousandsSeparator()) plain.push_back(c);
  }
  try {
    return format.Parse(plain);
  } catch (const std::invalid_argument&) {
    // Text the format cannot read is kept as text.
    return QString::fromStdString(text);
  }
}

}  // namespace

ChartGridModel::ChartGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ChartGridModel::SetGrid(ChartGridSettings grid) {
  // Views drop everything they cached about the old grid.
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

int ChartGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(grid_.Rows.size());
}

int ChartGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(grid_.Header.size());
}

QVariant ChartGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto& row = grid_.Rows[static_cast<size_t>(index.row())];
  // A row shorter than the header shows empty cells in its last columns.
  if (static_cast<size_t>(index.column()) >= row.size()) return {};
  const std::string& text = row[static_cast<size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(text);
    case Qt::EditRole:
      // Gives the number parsed from the text, for exports that read the edit role.
      return NumberOf(text);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ChartGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
    return QString::fromStdString(grid_.Header[static_cast<size_t>(section)]);
  }
  // Vertical headers and other roles fall back to the base class, which numbers the rows.
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ostrelina
