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

struct GridCell {
  QString Text;
  // The value itself, for spreadsheets; empty for text cells.
  std::optional<double> Number;
};

struct GridTable {
  QStringList Captions;
  std::vector<std::vector<GridCell>> Rows;
};

// Captions are the horizontal header's display text; a cell's text is its
// display text, its number the edit role when that holds a number.
GridTable ReadGrid(const QAbstractItemModel& model);

}  // namespace ostrelina
