#pragma once
// The cross-hair of a chart: while it is on, each series shows a line in
// its colour from the left axis to the mouse at the value of its point
// nearest to the mouse's x, with a label holding that value, and the bottom
// axis shows the mouse's x. Outside the plot area nothing is shown.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include <QtCharts/QChart>

class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace ostrelina {

// The index of the point whose x is nearest to `x` among points in
// ascending x: a first guess by proportion over the x range, then a walk to
// the nearer neighbour. -1 without points.
int NearestPointIndex(const QList<QPointF>& points, double x);

class ChartCrossHair {
public:
  using ValueText = std::function<QString(double)>;

  // The items belong to the chart's scene; `xText` writes the bottom label,
  // `yText` the value labels.
  ChartCrossHair(QChart& chart, ValueText xText, ValueText yText);
  ~ChartCrossHair();
  ChartCrossHair(const ChartCrossHair&) = delete;
  ChartCrossHair& operator=(const ChartCrossHair&) = delete;

  // Places the lines and labels for the mouse at `scenePos`, or hides them
  // when it lies outside the plot area.
  void Follow(const QPointF& scenePos);
  void Hide();
  // Drops the items; the next Follow makes them for the chart's series.
  void Reset();

  bool Shown() const { return shown_; }
  // Texts of the shown value labels (one per series with points) and of
  // the bottom label.
  QStringList ValueTexts() const;
  QString XText() const;

private:
  struct CrossHairLabel {
    QGraphicsRectItem* Box = nullptr;
    QGraphicsSimpleTextItem* Text = nullptr;
  };
  struct SeriesMark {
    QGraphicsLineItem* Line = nullptr;
    CrossHairLabel Label;
  };

  CrossHairLabel MakeLabel();
  void PlaceLabel(CrossHairLabel& label, const QString& text, const QColor& color, QPointF topLeft);
  static void DeleteLabel(CrossHairLabel& label);

  QChart& chart_;
  ValueText x_text_;
  ValueText y_text_;
  std::vector<SeriesMark> marks_;
  CrossHairLabel bottom_;
  bool shown_ = false;
};

}  // namespace ostrelina
