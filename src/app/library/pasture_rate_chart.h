#pragma once
// `PastureRateChart` ("Taxa de Acúmulo"): the twelve monthly accumulation
// rates of a pasture as entered, beside the rain-fed and irrigated
// estimates when there are any, January to December.

#include <QtCharts/QChartView>

class QAbstractItemModel;

namespace ostrelina {

class PastureRateChart : public QChartView {
  Q_OBJECT
public:
  explicit PastureRateChart(QWidget* parent = nullptr);
  // Redraws from a pasture's months (PastureRecords::Months()).
  void Draw(const QAbstractItemModel& months);
  // The points of a series by its name ("Taxa de Acúmulo", "Sequeiro",
  // "Irrigada"); empty when it is not drawn.
  QList<double> Values(const QString& series) const;
};

}  // namespace ostrelina
