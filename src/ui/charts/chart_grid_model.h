#pragma once
// The data grid beside a chart: the core's grid of captions and formatted
// values, shown read-only. The edit role gives the number behind a value so
// that exports write numbers, not text.

#include <QAbstractTableModel>

#include "ui/charts/chart_set.h"

namespace ostrelina {

class ChartGridModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit ChartGridModel(QObject* parent = nullptr);

  void SetGrid(ChartGridSettings grid);
  const ChartGridSettings& Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  ChartGridSettings grid_;
};

}  // namespace ostrelina
