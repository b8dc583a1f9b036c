#pragma once
// `PastureMonthChart`: one monthly chart of the pasture window, January to
// December: the water balance of the estimate ("Balanço Hídrico", ISNA in
// %), the station's temperatures ("Temperatura": minimum, mean, maximum) or
// its rainfall ("Precipitação", bars). A month without a value is left out
// of its line.

#include <array>
#include <optional>

#include <QList>
#include <QString>
#include <QtCharts/QChartView>

namespace ostrelina {

using MonthSeriesValues = std::array<std::optional<double>, 12>;

struct MonthSeries {
  QString name;
  MonthSeriesValues values;
  QColor color;
};

class PastureMonthChart : public QChartView {
  Q_OBJECT
public:
  enum class Style { Lines, Bars };
  PastureMonthChart(const QString& title, const QString& unit, Style style, QWidget* parent = nullptr);
  void Draw(const QList<MonthSeries>& series);
  // The drawn values of a series by name, as (month 1..12, value); empty
  // when it is not drawn.
  QList<QPair<int, double>> Values(const QString& series) const;
  QString Title() const;

private:
  QString unit_;
  Style style_;
};

}  // namespace ostrelina
