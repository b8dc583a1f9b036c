/*
 * A chart view that draws series of twelve monthly values, either as grouped bars or as lines,
 * over an axis of month abbreviations. `Draw` rebuilds the series and axes from scratch on every
 * call. `Values` reads back what was drawn for a named series. A month without a value is drawn as
 * 0 in bars and recorded in the set's "missing" property, while lines skip it.
 */
#include "app/library/pasture_month_chart.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace ostrelina {
namespace {

const char* const kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

}  // namespace

PastureMonthChart::PastureMonthChart(const QString& title, const QString& unit, Style style, QWidget* parent)
    : QChartView(parent), unit_(unit), style_(style) {
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(420, 260);
  auto* chart = new QChart;
  chart->setTitle(title);
  setChart(chart);
  Draw({});
}

QString PastureMonthChart::Title() const { return chart()->title(); }

void PastureMonthChart::Draw(const QList<MonthSeries>& series) {
  QChart* chart = this->chart();
  chart->removeAllSeries();
  // `removeAllSeries` deletes the series, but `removeAxis` only detaches an axis, so the axes are
  // deleted here.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  auto* x = new QBarCategoryAxis;
  for (const char* month : kMonths) x->append(QString::fromLatin1(month));
  QFont small = x->labelsFont();
  small.setPointSizeF(small.pointSizeF() * 0.7);
  x->setLabelsFont(small);
  auto* y = new QValueAxis;
  y->setTitleText(unit_);
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  double lowest = 0, highest = 0;
  bool any = false;
  // The first value sets `highest` and pulls `lowest` down to at most 0, so the axis always
  // reaches zero: values 5 and 20 give lowest 0 and highest 20, while -3 and -8 give lowest -8 and
  // highest -3.
  const auto note = [&](double v) {
    lowest = any ? std::min(lowest, v) : std::min(0.0, v);
    highest = any ? std::max(highest, v) : v;
    any = true;
  };
  if (style_ == Style::Bars) {
    auto* bars = new QBarSeries;
    for (const MonthSeries& s : series) {
      auto* set = new QBarSet(s.name);
      set->setColor(s.color);
      for (int m = 0; m < 12; ++m) {
        // A missing month is drawn as 0 but leaves the axis range alone.
        const double v = s.values[m].value_or(0);
        if (s.values[m]) note(v);
        set->append(v);
      }
      // The months without a value, for Values().
      QVariantList missing;
      for (int m = 0; m < 12; ++m)
        if (!s.values[m]) missing << m;
      set->setProperty("missing", missing);
      bars->append(set);
    }
    chart->addSeries(bars);
    bars->attachAxis(x);
    bars->attachAxis(y);
  } else {
    for (const MonthSeries& s : series) {
      auto* line = new QLineSeries;
      line->setName(s.name);
      QPen pen(s.color);
      pen.setWidth(2);
      line->setPen(pen);
      for (int m = 0; m < 12; ++m)
        if (s.values[m]) {
          note(*s.values[m]);
          // x is the month index 0 to 11 on the category axis.
          line->append(m, *s.values[m]);
        }
      chart->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(y);
    }
  }
  if (!any) highest = 10;
  // Values 5 and 20 give a range of 0 to 22; -3 and -8 give -8.8 to 10; no values give 0 to 10.
  // `applyNiceNumbers` then rounds the ends.
  y->setRange(lowest < 0 ? lowest * 1.1 : 0, highest > 0 ? highest * 1.1 : 10);
  y->applyNiceNumbers();
}

QList<QPair<int, double>> PastureMonthChart::Values(const QString& name) const {
  QList<QPair<int, double>> values;
  for (QAbstractSeries* series : chart()->series()) {
    if (auto* line = qobject_cast<QLineSeries*>(series)) {
      if (line->name() != name) continue;
      // Months come back numbered 1 to 12. Every series with the name contributes, and in both
      // styles only the months that had a value are returned.
      for (const QPointF& point : line->points()) values.append({qRound(point.x()) + 1, point.y()});
    } else if (auto* bars = qobject_cast<QBarSeries*>(series)) {
      for (QBarSet* set : bars->barSets()) {
        if (set->label() != name) continue;
        const QVariantList missing = set->property("missing").toList();
        for (int m = 0; m < set->count(); ++m)
          if (!missing.contains(m)) values.append({m + 1, set->at(m)});
      }
    }
  }
  return values;
}

}  // namespace ostrelina
