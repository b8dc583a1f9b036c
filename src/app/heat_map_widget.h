#pragma once
// A heat map of one result over a grid of two inputs: one cell per pair of
// values, its colour from the lowest (light) to the highest (dark) result,
// the best cell framed, and the cells whose run could not finish crossed
// out in grey. The input values label the axes.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace ostrelina {

class HeatMapWidget : public QWidget {
  Q_OBJECT
public:
  struct Grid {
    std::vector<double> xs, ys;  // the values of the two inputs
    // Row by row (the first input varies fastest); NaN where the run could
    // not finish or gives no value.
    std::vector<double> values;
    std::vector<bool> failed;
    std::optional<size_t> best;
    QString xTitle, yTitle, valueTitle;
  };

  explicit HeatMapWidget(QWidget* parent = nullptr);

  void SetGrid(Grid grid);
  const Grid& CurrentGrid() const { return grid_; }
  // The colour of a cell as drawn (grey for a failed cell).
  QColor CellColor(size_t index) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Grid grid_;
  double low_ = 0, high_ = 0;
};

}  // namespace ostrelina
