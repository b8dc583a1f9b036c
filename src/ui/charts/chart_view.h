#pragma once
// One chart of the core drawn with Qt Charts: its series as lines or
// points in their colour, thickness and pen style, the axis ranges and
// titles the core works out, legend, fonts, colours and grid lines. A click
// toggles the cross-hair; the picture can be saved, copied and printed.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
#include <stdexcept>

#include <QtCharts/QChartView>

#include "ui/charts/chart_set.h"
#include "ui/charts/chart_crosshair.h"

class QAbstractAxis;
class QPainter;
class QPaintDevice;
class QPrinter;

namespace ostrelina {

// A chart picture that could not be written; the message is for the user.
class EChartExport : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A stretch of the time axis shown as a shaded band with its name: a
// feeding period of the run, say. Days are calendar day numbers.
struct ChartBand {
  double FromDay = 0;
  double ToDay = 0;
  QString Name;
};

class ChartView : public QChartView {
  Q_OBJECT

public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  // Draws the setup. The core refuses inverted fixed limits (Exception);
  // the chart drawn before then stays as it was.
  void Draw(ChartSetup& setup);
  // Bands drawn behind the series of every chart with dates on its time
  // axis, from the next Draw on.
  void SetBands(std::vector<ChartBand> bands) { bands_ = std::move(bands); }
  const std::vector<ChartBand>& Bands() const { return bands_; }
  // The setup last drawn (not owned), or null.
  ChartSetup* Setup() const { return setup_; }
  const ChartLayout& Layout() const { return layout_; }

  QAbstractAxis* AxisX() const { return axis_x_; }
  QAbstractAxis* AxisLeft() const { return axis_left_; }
  // Null when no series uses the right axis.
  QAbstractAxis* AxisRight() const { return axis_right_; }

  // The picture as shown; with `title`, under those lines (the first in
  // bold), as exported pictures and prints carry them.
  QImage Image(const QStringList& title = {});
  // PNG or bitmap by the file's suffix (.png, .bmp), under `title`.
  void SaveImage(const QString& fileName, const QStringList& title = {});
  void CopyToClipboard();
  // The picture scaled to the printer's page under `title`, keeping its
  // proportions.
  void Print(QPrinter& printer, const QStringList& title = {});
  // Paints the title lines centred at the top of `area` and the chart
  // below them, scaled to what is left and keeping its proportions.
  void PaintTitled(QPainter& painter, const QRectF& area, const QStringList& title);

  bool CrossHairOn() const { return hair_on_; }
  void SetCrossHairOn(bool on);
  const ChartCrossHair& CrossHair() const { return *cross_hair_; }

  // How the cross-hair and the frame write values: numbers as in the data
  // grid, times as dates when the chart shows dates.
  QString XValueText(double axisValue) const;
  static QString YValueText(double value);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void ClearChart();
  // The height the title lines take on `device`.
  double TitleHeight(const QStringList& title, QPaintDevice* device) const;
  QFont TitleFont(int line) const;

  ChartSetup* setup_ = nullptr;
  ChartLayout layout_;
  QAbstractAxis* axis_x_ = nullptr;
  QAbstractAxis* axis_left_ = nullptr;
  QAbstractAxis* axis_right_ = nullptr;
  bool dates_ = false;
  std::vector<ChartBand> bands_;
  bool hair_on_ = false;
  std::unique_ptr<ChartCrossHair> cross_hair_;
};

}  // namespace ostrelina
