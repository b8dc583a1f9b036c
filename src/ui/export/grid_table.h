#pragma once
// A grid read out of any item model for writing elsewhere: the column
// captions from the horizontal header and, per cell, the text shown and the
// number behind it when the model offers one.

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ostrelina {

struct TGridCell {
  QString Text;
  // The value itself, for spreadsheets; empty for text cells.
  std::optional<double> Number;
};

struct TGridTable {
  QStringList Captions;
  std::vector<std::vector<TGridCell>> Rows;
};

// Captions are the horizontal header's display text; a cell's text is its
// display text, its number the edit role when that holds a number.
TGridTable ReadGrid(const QAbstractItemModel& model);

}  // namespace ostrelina
