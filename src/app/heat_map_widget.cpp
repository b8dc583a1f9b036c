/*
 * Draws a HeatMapWidget::Grid. SetGrid stores the grid and finds the lowest and highest finite
 * value among the cells that did not fail. CellColor places each value linearly between those
 * bounds on a two-colour ramp, and paintEvent lays out the cells, frames the best one, then adds
 * the axis labels, the titles and a colour scale. Values are stored row by row with the first
 * input varying fastest, so cell (i, j) is at k = j*nx + i.
 */
#include "app/heat_map_widget.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "common/number_format.h"

namespace ostrelina {
namespace {

QString Label(double value) { return QString::fromStdString(NumberFormat::Current().Number(value, 15, 2)); }

}  // namespace

HeatMapWidget::HeatMapWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(320, 240);
  setAutoFillBackground(true);
}

void HeatMapWidget::SetGrid(Grid grid) {
  grid_ = std::move(grid);
  // The bounds are reset before the scan so an earlier grid never leaks into them; when no cell
  // qualifies, both stay 0 and paint skips the colour scale.
  low_ = high_ = 0;
  bool any = false;
  for (size_t i = 0; i < grid_.values.size(); ++i) {
    const double v = grid_.values[i];
    if (!std::isfinite(v) || grid_.failed[i]) continue;
    // The first valid value sets both bounds; later ones only widen them.
    low_ = any ? std::min(low_, v) : v;
    high_ = any ? std::max(high_, v) : v;
    any = true;
  }
  update();
}

QColor HeatMapWidget::CellColor(size_t index) const {
  const double v = grid_.values[index];
  if (grid_.failed[index] || !std::isfinite(v)) return QColor(190, 190, 190);
  // t is the value's place between low_ and high_, from 0 to 1. If every valid cell holds the same
  // value, the span is zero and all of them take the middle colour (t = 0.5). Example: low 10,
  // high 30 and v 25 give t = 0.75, so each channel lies three quarters of the way from `from` to
  // `to`.
  const double t = high_ > low_ ? (v - low_) / (high_ - low_) : 0.5;
  // From a pale yellow to a deep green.
  const QColor from(255, 247, 188), to(0, 104, 55);
  auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

void HeatMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const size_t nx = grid_.xs.size(), ny = grid_.ys.size();
  // Without both inputs, or with a values vector of another size, nothing is drawn, because the
  // indexing below relies on nx*ny entries.
  if (nx == 0 || ny == 0 || grid_.values.size() != nx * ny) return;
  const QFontMetrics metrics = fontMetrics();
  // The margins leave room for the labels: on the left, a sample number's width plus the rotated y
  // title; at the bottom, the x labels and the x title; at the top, the value title and the colour
  // scale.
  const int left = metrics.horizontalAdvance(QStringLiteral("0000000,00")) + metrics.height() + 8;
  const int bottom = 2 * metrics.height() + 10;
  const int top = metrics.height() + 8;
  const int right = 12;
  const QRectF area(left, top, width() - left - right, height() - top - bottom);
  if (area.width() <= 0 || area.height() <= 0) return;
  const double w = area.width() / static_cast<double>(nx), h = area.height() / static_cast<double>(ny);

  painter.drawText(QRectF(left, 0, area.width(), top), Qt::AlignLeft | Qt::AlignVCenter, grid_.valueTitle);
  for (size_t j = 0; j < ny; ++j) {
    for (size_t i = 0; i < nx; ++i) {
      const size_t k = j * nx + i;
      // The second input grows upwards.
      const QRectF cell(area.left() + i * w, area.bottom() - (j + 1) * h, w, h);
      painter.fillRect(cell, CellColor(k));
      if (grid_.failed[k]) {
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        painter.drawLine(cell.topLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomLeft());
      }
    }
  }
  if (grid_.best) {
    // best is a flat index, so % nx gives the column and / nx the row; e.g. nx = 4 and best = 9
    // give column 1, row 2. The frame is inset by 1.5 px, half the pen, so it stays inside the
    // cell.
    const size_t i = *grid_.best % nx, j = *grid_.best / nx;
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(QRectF(area.left() + i * w, area.bottom() - (j + 1) * h, w, h).adjusted(1.5, 1.5, -1.5, -1.5));
  }
  painter.setPen(palette().color(QPalette::WindowText));
  // Axis labels: every value while they fit, else every few.
  const size_t xEvery = std::max<size_t>(1, static_cast<size_t>(std::ceil(
                                                metrics.horizontalAdvance(QStringLiteral("00000,00")) / std::max(w, 1.0))));
  for (size_t i = 0; i < nx; i += xEvery) {
    painter.drawText(QRectF(area.left() + i * w - 20, area.bottom() + 2, w + 40, metrics.height()), Qt::AlignHCenter,
                     Label(grid_.xs[i]));
  }
  // Rows use the same rule with the font height against the cell height.
  const size_t yEvery = std::max<size_t>(1, static_cast<size_t>(std::ceil(metrics.height() / std::max(h, 1.0))));
  for (size_t j = 0; j < ny; j += yEvery) {
    painter.drawText(QRectF(metrics.height() + 2, area.bottom() - (j + 1) * h, left - metrics.height() - 6, h),
                     Qt::AlignRight | Qt::AlignVCenter, Label(grid_.ys[j]));
  }
  painter.drawText(QRectF(area.left(), height() - metrics.height() - 2, area.width(), metrics.height()),
                   Qt::AlignCenter, grid_.xTitle);
  // The y title is drawn rotated by -90° about the middle of the left edge; save and restore keep
  // that transform away from the colour scale drawn next.
  painter.save();
  painter.translate(2, height() / 2.0);
  painter.rotate(-90);
  painter.drawText(QRectF(-height() / 2.0, 0, height(), metrics.height()), Qt::AlignCenter, grid_.yTitle);
  painter.restore();
  // The colour scale, at the right of the title: lowest to highest value.
  if (high_ > low_ || low_ != 0) {
    const QString lowText = Label(low_), highText = Label(high_);
    const double barWidth = 120;
    double x = width() - right - metrics.horizontalAdvance(highText);
    painter.drawText(QPointF(x, metrics.ascent() + 2), highText);
    x -= barWidth + 6;
    QLinearGradient gradient(x, 0, x + barWidth, 0);
    gradient.setColorAt(0, QColor(255, 247, 188));
    gradient.setColorAt(1, QColor(0, 104, 55));
    painter.fillRect(QRectF(x, 3, barWidth, metrics.height() - 2), gradient);
    x -= 6 + metrics.horizontalAdvance(lowText);
    painter.drawText(QPointF(x, metrics.ascent() + 2), lowText);
  }
}

}  // namespace ostrelina
