#pragma once
// "Curva de Desempenho": a TDN sweep drawn against the diet's TDN level. The
// cost per kg of gain (the cheapest gain marked), the daily gain, the
// feeding cost, the ration's price and the composition, each on a page of
// its own, and the recorded levels as a table. Where the sweep stopped
// (no strict diet from that TDN on) the charts draw a dashed line.

#include <QDialog>

#include <vector>

#include "workflow/diet_formulation.h"

class QChartView;
class QTabWidget;
class QTableWidget;

namespace ostrelina {

class PerformanceCurveWindow : public QDialog {
  Q_OBJECT
public:
  PerformanceCurveWindow(const SweepOutcome& sweep, const QString& dietName, QWidget* parent = nullptr);

  QTabWidget* Pages() const { return pages_; }
  QTableWidget* Table() const { return table_; }
  // The charts in page order: cost of gain, daily gain, feeding cost,
  // ration price, composition.
  const std::vector<QChartView*>& Charts() const { return charts_; }

private:
  QChartView* MeasureChart(const QString& title, const QString& axis, double DietPerformance::*measure,
                           bool markCheapest);

  SweepOutcome sweep_;
  QTabWidget* pages_;
  QTableWidget* table_;
  std::vector<QChartView*> charts_;
};

}  // namespace ostrelina
