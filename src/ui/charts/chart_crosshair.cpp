/*
 * Draws a cross-hair over a QChart using graphics items parented to the chart. Follow makes one
 * mark per series (a line and a value label) plus a bottom label for x, and it remakes them all
 * when the series count changes. Hide only hides the items, Reset deletes them, and the destructor
 * calls Reset. The label texts come from the two functions given to the constructor.
 */
#include "ui/charts/chart_crosshair.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <cmath>

namespace ostrelina {
namespace {

constexpr qreal kAboveSeries = 20;

}  // namespace

int NearestPointIndex(const QList<QPointF>& points, double x) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return -1;
  const double first = points.front().x();
  const double last = points.back().x();
  int i = 0;
  // Without a rising x range the guess stays 0 and the walk does all the work. Example: 11 points
  // at x 0 to 10 and x = 3.4 give share 0.34 and guess lround(3.4) = 3; neither neighbour is
  // nearer, so the result is 3.
  if (last > first) {
    const double share = (x - first) / (last - first);
    i = static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * (n - 1)));
  }
  auto distance = [&](int k) { return std::abs(points[k].x() - x); };
  while (i > 0 && distance(i - 1) < distance(i)) --i;
  while (i < n - 1 && distance(i + 1) < distance(i)) ++i;
  return i;
}

ChartCrossHair::ChartCrossHair(QChart& chart, ValueText xText, ValueText yText)
    : chart_(chart), x_text_(std::move(xText)), y_text_(std::move(yText)) {}

ChartCrossHair::~ChartCrossHair() { Reset(); }

ChartCrossHair::CrossHairLabel ChartCrossHair::MakeLabel() {
  CrossHairLabel label;
  label.Box = new QGraphicsRectItem(&chart_);
  label.Box->setZValue(kAboveSeries);
  label.Text = new QGraphicsSimpleTextItem(label.Box);
  label.Box->hide();
  return label;
}

void ChartCrossHair::DeleteLabel(CrossHairLabel& label) {
  delete label.Box;  // the text is its child
  label = CrossHairLabel{};
}

void ChartCrossHair::Reset() {
  for (SeriesMark& mark : marks_) {
    delete mark.Line;
    DeleteLabel(mark.Label);
  }
  marks_.clear();
  DeleteLabel(bottom_);
  shown_ = false;
}

void ChartCrossHair::Hide() {
  for (SeriesMark& mark : marks_) {
    mark.Line->hide();
    mark.Label.Box->hide();
  }
  if (bottom_.Box) bottom_.Box->hide();
  shown_ = false;
}

void ChartCrossHair::PlaceLabel(CrossHairLabel& label, const QString& text, const QColor& color, QPointF topLeft) {
  label.Text->setText(text);
  // Dark text on light series colours, white on dark ones.
  label.Text->setBrush(color.lightness() > 150 ? Qt::black : Qt::white);
  // Pads the text by 3 pixels left and right and 1 above and below, so the rect's top-left becomes
  // (-3, -1).
  const QRectF textRect = label.Text->boundingRect().adjusted(-3, -1, 3, 1);
  // Inside the chart: labels near the right edge go to the mouse's left.
  if (topLeft.x() + textRect.width() > chart_.size().width()) topLeft.rx() -= textRect.width() + 8;
  // Keeps the label within the chart's height; a label taller than the chart sits at the top.
  topLeft.setY(std::clamp(topLeft.y(), 0.0, std::max(0.0, chart_.size().height() - textRect.height())));
  label.Box->setRect(textRect);
  label.Box->setBrush(color);
  label.Box->setPen(QPen(color.darker(130)));
  // Shifting by the padded rect's top-left puts the box's outer corner at topLeft, with the text
  // inside the padding.
  label.Box->setPos(topLeft - textRect.topLeft());
  label.Text->setPos(0, 0);
  label.Box->show();
}

void ChartCrossHair::Follow(const QPointF& scenePos) {
  const QPointF pos = chart_.mapFromScene(scenePos);
  const QRectF plot = chart_.plotArea();
  if (!plot.contains(pos)) {
    Hide();
    return;
  }
  const QList<QAbstractSeries*> series = chart_.series();
  // The items are remade when series were added or removed since the last Follow, or after Reset
  // left no bottom label.
  if (marks_.size() != static_cast<size_t>(series.size()) || !bottom_.Box) {
    Reset();
    for (int i = 0; i < series.size(); ++i) {
      SeriesMark mark;
      mark.Line = new QGraphicsLineItem(&chart_);
      mark.Line->setZValue(kAboveSeries);
      mark.Label = MakeLabel();
      marks_.push_back(mark);
    }
    bottom_ = MakeLabel();
  }

  for (int i = 0; i < series.size(); ++i) {
    SeriesMark& mark = marks_[static_cast<size_t>(i)];
    auto* xy = qobject_cast<QXYSeries*>(series[i]);
    const QList<QPointF> points = xy ? xy->points() : QList<QPointF>();
    // Hidden series and series that are not XY series get no mark; the mouse's x is converted
    // through that series' own axes.
    const int nearest = xy && xy->isVisible() ? NearestPointIndex(points, chart_.mapToValue(pos, xy).x()) : -1;
    if (nearest < 0) {
      mark.Line->hide();
      mark.Label.Box->hide();
      continue;
    }
    const QPointF value = points[nearest];
    const QPointF at = chart_.mapToPosition(value, xy);
    // A value outside the axis range still gets its line and label, on the plot's top or bottom
    // edge.
    const qreal y = std::clamp(at.y(), plot.top(), plot.bottom());
    mark.Line->setPen(QPen(xy->color(), 1));
    mark.Line->setLine(plot.left(), y, pos.x(), y);
    mark.Line->show();
    PlaceLabel(mark.Label, y_text_(value.y()), xy->color(), QPointF(pos.x() + 6, y - 8));
  }

  // The bottom label reads x through the first series' axes; a chart without series shows 0.
  const double x = series.isEmpty() ? 0 : chart_.mapToValue(pos, series.front()).x();
  PlaceLabel(bottom_, x_text_(x), QColor(255, 255, 225), QPointF(pos.x() + 2, plot.bottom() + 2));
  shown_ = true;
}

QStringList ChartCrossHair::ValueTexts() const {
  QStringList texts;
  if (!shown_) return texts;
  for (const SeriesMark& mark : marks_) {
    if (mark.Label.Box->isVisible()) texts << mark.Label.Text->text();
  }
  return texts;
}

QString ChartCrossHair::XText() const {
  return shown_ && bottom_.Text ? bottom_.Text->text() : QString();
}

}  // namespace ostrelina
