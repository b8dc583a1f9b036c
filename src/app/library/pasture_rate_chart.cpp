/*
 * Builds and redraws a line chart of a pasture's twelve monthly rows. The constructor sets up an
 * empty titled chart. Draw clears every series and axis and rebuilds them from the model's rate,
 * rain-fed and irrigated columns. Values reads the y values back from the drawn series of the
 * given name, so it returns nothing until Draw has drawn that line.
 */
#include "app/library/pasture_rate_chart.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QFont>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "app/library/pasture_records.h"

namespace ostrelina {
namespace {

// Category labels in calendar order: index m is month m + 1, matching the x value each point is
// appended at.
const char* const kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

}  // namespace

PastureRateChart::PastureRateChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(420, 260);
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Taxa de Acúmulo"));
  setChart(chart);
}

void PastureRateChart::Draw(const QAbstractItemModel& months) {
  QChart* chart = this->chart();
  chart->removeAllSeries();
  // removeAxis hands ownership of the axis back to the caller, so each old axis is deleted here;
  // otherwise every redraw would leave the previous pair alive.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const struct {
    int column;
    const char* name;
    QColor color;
    Qt::PenStyle style;
  } lines[] = {{PastureRecords::kRate, "Taxa de Acúmulo", QColor(0x2e, 0x7d, 0x32), Qt::SolidLine},
               {PastureRecords::kRainFed, "Sequeiro", QColor(0xef, 0x6c, 0x00), Qt::DashLine},
               {PastureRecords::kIrrigated, "Irrigada", QColor(0x15, 0x65, 0xc0), Qt::DotLine}};
  // Shared by all drawn lines so one y range fits every series; it starts at zero, so negative
  // values never lower the range.
  double highest = 0;
  // One category per month; a point at x = m sits on the month's label.
  auto* x = new QBarCategoryAxis;
  for (const char* month : kMonths) x->append(QString::fromLatin1(month));
  QFont small = x->labelsFont();
  small.setPointSizeF(small.pointSizeF() * 0.7);
  x->setLabelsFont(small);
  auto* y = new QValueAxis;
  y->setTitleText(QStringLiteral("kg MS/ha/dia"));
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (const auto& line : lines) {
    // An estimate not made is not drawn.
    if (months.rowCount() < 12 || months.index(0, line.column).data(Qt::EditRole).isNull()) continue;
    auto* series = new QLineSeries;
    series->setName(QString::fromUtf8(line.name));
    QPen pen(line.color);
    // The entered rate is drawn thicker than the two estimates so it stands out when they overlap.
    pen.setWidth(line.column == PastureRecords::kRate ? 3 : 2);
    pen.setStyle(line.style);
    series->setPen(pen);
    for (int m = 0; m < 12; ++m) {
      const double value = months.index(m, line.column).data(Qt::EditRole).toDouble();
      highest = std::max(highest, value);
      series->append(m, value);
    }
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  }
  // 10% headroom above the tallest point, e.g. highest 50 gives 0..55 before applyNiceNumbers
  // rounds the ends; with nothing above zero the axis falls back to 0..10.
  y->setRange(0, highest > 0 ? highest * 1.1 : 10);
  y->applyNiceNumbers();
}

// Collects the y value of every point of each line series with that name, in order; since Draw
// appends x = 0..11, the list runs January to December.
QList<double> PastureRateChart::Values(const QString& name) const {
  QList<double> values;
  for (QAbstractSeries* series : chart()->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line || line->name() != name) continue;
    for (const QPointF& point : line->points()) values << point.y();
  }
  return values;
}

}  // namespace ostrelina
