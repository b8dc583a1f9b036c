/*
 * Builds the "Curva de Desempenho" dialog from its own copy of the SweepOutcome. Each of the four
 * measure pages comes from MeasureChart, which plots one DietPerformance member against the TDN
 * level. A composition chart then groups every point's food shares into one line per food, and a
 * read-only table lists eight values per recorded level. Each chart view is pushed into charts_ as
 * its page is built, so Charts() follows the tab order of the charts. A value of -1 means not
 * worked out: the charts skip it and the table shows it as "—" through NumberText.
 */
#include "app/formulation/performance_curve_window.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <map>

#include "app/formulation/number_text.h"

namespace ostrelina {
namespace {

const QString kTdnAxis = QStringLiteral("Teor de NDT (%)");

// A degenerate range is widened by 1 on each side so a single level or a constant measure still
// gets a span, then padded by 5% of that span before the ticks are rounded; e.g. min = max = 12
// becomes 11..13, padded to 10.9..13.1 before applyNiceNumbers.
QValueAxis* Axis(const QString& title, double min, double max) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  if (min == max) {
    min -= 1;
    max += 1;
  }
  const double pad = (max - min) * 0.05;
  axis->setRange(min - pad, max + pad);
  axis->applyNiceNumbers();
  return axis;
}

// The series is added before the axes are attached, because Qt Charts attaches axes only to series
// already in the chart; every caller adds both axes to the chart first.
void Attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

}  // namespace

PerformanceCurveWindow::PerformanceCurveWindow(const SweepOutcome& sweep, const QString& dietName, QWidget* parent)
    : QDialog(parent), sweep_(sweep) {
  setWindowTitle(QStringLiteral("Curva de Desempenho - %1").arg(dietName));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  layout->addWidget(pages_);

  // All four measure pages ask for the cheapest mark, which MeasureChart draws only when the sweep
  // names a cheapest point.
  pages_->addTab(MeasureChart(QStringLiteral("Custo do Ganho"), QStringLiteral("R$/kg"), &DietPerformance::lwgCost, true),
                 QStringLiteral("Custo do Ganho"));
  pages_->addTab(MeasureChart(QStringLiteral("Ganho de Peso Vivo"), QStringLiteral("kg/dia"), &DietPerformance::avgLWG,
                              true),
                 QStringLiteral("Ganho de Peso Vivo"));
  pages_->addTab(MeasureChart(QStringLiteral("Custo de Alimentação"), QStringLiteral("R$"),
                              &DietPerformance::feedingCost, true),
                 QStringLiteral("Custo de Alimentação"));
  pages_->addTab(MeasureChart(QStringLiteral("Preço da Ração"), QStringLiteral("R$/t,MS"), &DietPerformance::rationCost,
                              true),
                 QStringLiteral("Preço da Ração"));

  // Composition: one line per food, its share of the DM at each level.
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Composição"));
  // std::map keeps one line per food name, so lines are attached in name order; operator[] yields
  // a null pointer the first time a name appears, which the test below catches. A food absent at
  // some level has no point there, and its line joins the neighbouring levels.
  std::map<std::string, QLineSeries*> byFood;
  double minTdn = std::numeric_limits<double>::max(), maxTdn = std::numeric_limits<double>::lowest();
  for (const SweepPoint& p : sweep_.points) {
    minTdn = std::min(minTdn, p.performance.tdnLevel);
    maxTdn = std::max(maxTdn, p.performance.tdnLevel);
    for (const FormulatedShare& s : p.shares) {
      QLineSeries*& series = byFood[s.name];
      if (!series) {
        series = new QLineSeries;
        series->setName(QString::fromStdString(s.name));
        series->setPen(QPen(series->pen().color(), 3));
      }
      series->append(p.performance.tdnLevel, s.share);
    }
  }
  // With no points, no axes are made and the composition chart stays empty; minTdn and maxTdn
  // would otherwise still hold their seeds.
  if (!sweep_.points.empty()) {
    QValueAxis* x = Axis(kTdnAxis, minTdn, maxTdn);
    QValueAxis* y = Axis(QStringLiteral("Proporção na MS (%)"), 0, 100);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (auto& [name, series] : byFood) Attach(chart, series, x, y);
  }
  auto* composition = new QChartView(chart);
  composition->setRenderHint(QPainter::Antialiasing);
  charts_.push_back(composition);
  pages_->addTab(composition, QStringLiteral("Composição"));

  // One row per sweep point and eight columns, matching the values array below in order.
  table_ = new QTableWidget(static_cast<int>(sweep_.points.size()), 8);
  table_->setHorizontalHeaderLabels({QStringLiteral("NDT (%)"), QStringLiteral("Tempo de Alimentação (dias)"),
                                     QStringLiteral("Peso Vivo Final (kg)"), QStringLiteral("Ganho de Peso Vivo (kg/dia)"),
                                     QStringLiteral("Ingestão de MS (kg/dia)"), QStringLiteral("Preço da Ração (R$/to,MS)"),
                                     QStringLiteral("Custo de Alimentação (R$)"), QStringLiteral("Custo do Ganho (R$/kg)")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(sweep_.points.size()); ++r) {
    const DietPerformance& p = sweep_.points[static_cast<size_t>(r)].performance;
    const double values[] = {p.tdnLevel, p.feedingPeriod, p.finalLW, p.avgLWG,
                             p.avgDMI,   p.rationCost,    p.feedingCost, p.lwgCost};
    for (int c = 0; c < 8; ++c) {
      // Column 3 (daily gain) gets three decimals and the others two; every cell of the row at
      // sweep_.cheapest is bold.
      auto* item = new QTableWidgetItem(NumberText(values[c], c == 3 ? 3 : 2));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (sweep_.cheapest && *sweep_.cheapest == r) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  pages_->addTab(table_, QStringLiteral("Dados"));
  resize(900, 600);
}

QChartView* PerformanceCurveWindow::MeasureChart(const QString& title, const QString& axis,
                                                 double DietPerformance::*measure, bool markCheapest) {
  auto* chart = new QChart;
  chart->setTitle(title);
  auto* line = new QLineSeries;
  line->setName(title);
  line->setPen(QPen(QColor(0x1f, 0x77, 0xb4), 3));
  // Seeding the minimum with the largest double and the maximum with the lowest lets the first
  // point set both. The x range takes every level, even one whose measure is -1, while the y range
  // takes only worked-out values.
  double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
  double minY = minX, maxY = maxX;
  for (const SweepPoint& p : sweep_.points) {
    const double y = p.performance.*measure;
    minX = std::min(minX, p.performance.tdnLevel);
    maxX = std::max(maxX, p.performance.tdnLevel);
    if (y == -1) continue;  // not worked out for this level
    line->append(p.performance.tdnLevel, y);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // The stop level widens the x axis so the dashed line falls inside it.
  if (sweep_.stoppedAt) maxX = std::max(maxX, *sweep_.stoppedAt);
  // When no value could be drawn, the y axis gets 0..1 so Axis still has a range to pad.
  if (line->count() == 0) {
    minY = 0;
    maxY = 1;
  }
  // With no points, x collapses to the stop level (or 0), which Axis then widens by 1 on each
  // side.
  if (sweep_.points.empty()) minX = maxX = sweep_.stoppedAt.value_or(0);
  QValueAxis* x = Axis(kTdnAxis, minX, maxX);
  QValueAxis* y = Axis(axis, minY, maxY);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  Attach(chart, line, x, y);
  // cheapest indexes sweep_.points; the mark is left out when this measure was not worked out at
  // that level.
  if (markCheapest && sweep_.cheapest) {
    const DietPerformance& best = sweep_.points[static_cast<size_t>(*sweep_.cheapest)].performance;
    if (best.*measure != -1) {
      auto* mark = new QScatterSeries;
      mark->setObjectName(QStringLiteral("ganhoMaisBarato"));
      mark->setName(QStringLiteral("Ganho mais barato (NDT %1 %)").arg(NumberText(best.tdnLevel, 2)));
      mark->setMarkerSize(14);
      mark->setColor(QColor(0xd6, 0x27, 0x28));
      mark->append(best.tdnLevel, best.*measure);
      Attach(chart, mark, x, y);
    }
  }
  if (sweep_.stoppedAt) {
    auto* stop = new QLineSeries;
    stop->setObjectName(QStringLiteral("semDietaEstrita"));
    stop->setName(QStringLiteral("Sem dieta que atenda as restrições (NDT %1 %)").arg(NumberText(*sweep_.stoppedAt, 2)));
    QPen pen(QColor(0x7f, 0x7f, 0x7f), 2, Qt::DashLine);
    stop->setPen(pen);
    // The stop line spans the y axis after Axis padded and rounded it, so it runs the full height
    // of the plot.
    stop->append(*sweep_.stoppedAt, y->min());
    stop->append(*sweep_.stoppedAt, y->max());
    Attach(chart, stop, x, y);
  }
  auto* view = new QChartView(chart);
  view->setRenderHint(QPainter::Antialiasing);
  charts_.push_back(view);
  return view;
}

}  // namespace ostrelina
