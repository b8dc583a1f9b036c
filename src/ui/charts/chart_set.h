#pragma once
// The chart set of a run as plain data: which stored series each chart
// shows, on which axis and in which style, its scales and labels, and the
// numbers the desktop program needs to draw it (points, axis ranges, axis
// titles, the data grid). The front end builds it from the charts the
// scenario offers (BuildChartSet) and owns it; drawing is the chart view's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/date_time.h"

namespace ostrelina {

class DataStore;
class VariableVector;

// How a series is drawn. The values are the stored setting.
enum class LineStyle { ltPoints = 0, ltSolid = 1, ltDash = 2, ltDot = 3 };
enum class SeriesKind { skLine, skFastLine, skPoint };
enum class VerticalAxis { vaLeft, vaRight };
enum class LegendPlacement { lpLeft, lpRight, lpTop, lpBottom };

// 0xRRGGBB.
using ChartColor = std::uint32_t;

// The date and time of the machine's clock, as a day number.
DateTime CurrentDateTime();

struct ChartPoint {
  double x;
  double y;
  bool operator==(const ChartPoint&) const = default;
};

// One plotted series: a value vector against a time vector (neither owned).
class VectorSeries {
public:
  // A solid line with dates shown; `initialOffset` is added to every time
  // until the chart that holds the series sets its own offset.
  VectorSeries(VariableVector* xVector, VariableVector* yVector,
                DateTime initialOffset = CurrentDateTime());

  // The points to draw: time + offset against value. A series whose first
  // value is missing (-1) starts at index 1 and leaves out every missing
  // value; otherwise every stored value is drawn, missing ones included.
  std::vector<ChartPoint> Points() const;

  // The value vector's print name; also the series' title.
  std::string YName() const;
  std::string Title() const { return YName(); }
  // The value vector's unit.
  const std::string& Unit() const;

  VariableVector* XVector() const { return FXVector; }
  VariableVector* Vector() const { return FYVector; }
  void SetXVector(VariableVector* xVector) { FXVector = xVector; }

  SeriesKind SeriesType() const { return FSerieClass; }
  void SetSeriesType(SeriesKind kind) { FSerieClass = kind; }
  // Points are drawn as a point series; the pen styles as a line series.
  LineStyle LineType() const { return FPlotLineType; }
  void SetLineType(LineStyle lineType);
  ChartColor SeriesColor() const { return FColor; }
  void SetSeriesColor(ChartColor color) { FColor = color; }
  // Pen width of a line, mark size of points.
  int LineThickness() const { return FThickness; }
  void SetLineThickness(int thickness) { FThickness = thickness; }
  VerticalAxis VertAxis() const { return FVertAxis; }
  void SetVertAxis(VerticalAxis axis) { FVertAxis = axis; }
  double InitialOffSet() const { return FInitialOffset; }
  void SetInitialOffSet(double offset) { FInitialOffset = offset; }
  bool ShowDateTime() const { return FShowDateTime; }
  void SetShowDateTime(bool show) { FShowDateTime = show; }

private:
  VariableVector* FXVector;
  VariableVector* FYVector;
  SeriesKind FSerieClass = SeriesKind::skLine;
  LineStyle FPlotLineType = LineStyle::ltSolid;
  bool FShowDateTime = true;
  double FInitialOffset;
  ChartColor FColor = 0xFF0000;
  int FThickness = 1;
  VerticalAxis FVertAxis = VerticalAxis::vaLeft;
};

// The range one axis is drawn with. A limit is automatic when it follows
// the data; its value is then the data's extent (0 without data).
// Decimals of a figure shown in a chart's grid or read off the chart: two,
// four when it is small.
int ChartDecimals(double value);

struct AxisRange {
  double Min = 0;
  double Max = 0;
  bool MinAutomatic = true;
  bool MaxAutomatic = true;
};

// What drawing a chart needs beyond its series: the three axis ranges and
// titles. Axis titles are given one line per entry.
struct ChartLayout {
  AxisRange Bottom;
  AxisRange Left;
  AxisRange Right;
  std::vector<std::string> LeftTitle;
  std::vector<std::string> RightTitle;
  std::string BottomTitle;
};

// The data grid beside a chart: captions, then one row per stored time.
struct ChartGridSettings {
  std::vector<std::string> Header;
  std::vector<std::vector<std::string>> Rows;
};

// One chart: its series over one time vector, scales and appearance.
class ChartSetup {
public:
  explicit ChartSetup(std::string name, DateTime initialDateTime = CurrentDateTime());
  ChartSetup(const ChartSetup&) = delete;
  ChartSetup& operator=(const ChartSetup&) = delete;

  void SetXSerie(VariableVector* xSerie) { FXSerie = xSerie; }
  VariableVector* XSerie() const { return FXSerie; }
  // A new series of the vector against the chart's time vector.
  VectorSeries& AddTimeSeries(VariableVector* yVector);
  // Adds a series made elsewhere (against any time vector).
  VectorSeries& AddSeries(std::unique_ptr<VectorSeries> series);
  // Frees the series at that index; throws std::out_of_range for a bad one.
  void RemoveSeries(int varIdx);
  void RemoveAllSeries() { FYSeries.clear(); }
  // Frees every series and puts the scales and the appearance back to
  // their defaults.
  void ClearSetup();

  int SeriesCount() const { return static_cast<int>(FYSeries.size()); }
  VectorSeries& Series(int index) const { return *FYSeries.at(static_cast<size_t>(index)); }
  // Names of the value vectors, in series order.
  std::vector<std::string> VariableNames() const;
  // Last stored time (0 without a stored time).
  double MaxXValue() const;
  // "<time vector's print name, or its name> (<unit>)".
  std::string XLabel() const;

  // Gives every series the chart's offset (its initial date when dates are
  // shown, else 0) and works out the axes. Throws Exception when a fixed
  // minimum lies above a fixed maximum.
  ChartLayout Plot();
  // The data grid: empty when the chart has no series.
  ChartGridSettings Grid() const;

  // Every series between a fast line and points.
  void ToggleLinesPoints();
  // Both vertical axes follow the data again.
  void AutomaticScale();

  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }
  DateTime XInitialDateTime() const { return FXInitialDateTime; }
  void SetXInitialDateTime(DateTime date) { FXInitialDateTime = date; }
  bool ShowDateTime() const { return FShowDateTime; }
  void SetShowDateTime(bool show) { FShowDateTime = show; }
  bool Active() const { return FActive; }
  void SetActive(bool active) { FActive = active; }

  double MinX() const { return FMinX; }
  void SetMinX(double v) { FMinX = v; }
  double MaxX() const { return FMaxX; }
  void SetMaxX(double v) { FMaxX = v; }
  double MinY() const { return FMinY; }
  void SetMinY(double v) { FMinY = v; }
  double MaxY() const { return FMaxY; }
  void SetMaxY(double v) { FMaxY = v; }
  double MinY2() const { return FMinY2; }
  void SetMinY2(double v) { FMinY2 = v; }
  double MaxY2() const { return FMaxY2; }
  void SetMaxY2(double v) { FMaxY2 = v; }
  bool MinXAutomatic() const { return FMinXAutomatic; }
  void SetMinXAutomatic(bool v) { FMinXAutomatic = v; }
  bool MaxXAutomatic() const { return FMaxXAutomatic; }
  void SetMaxXAutomatic(bool v) { FMaxXAutomatic = v; }
  bool MinYAutomatic() const { return FMinYAutomatic; }
  void SetMinYAutomatic(bool v) { FMinYAutomatic = v; }
  bool MaxYAutomatic() const { return FMaxYAutomatic; }
  void SetMaxYAutomatic(bool v) { FMaxYAutomatic = v; }
  bool MinY2Automatic() const { return FMinY2Automatic; }
  void SetMinY2Automatic(bool v) { FMinY2Automatic = v; }
  bool MaxY2Automatic() const { return FMaxY2Automatic; }
  void SetMaxY2Automatic(bool v) { FMaxY2Automatic = v; }

  ChartColor BackGroundColor() const { return FBackGroundColor; }
  void SetBackGroundColor(ChartColor c) { FBackGroundColor = c; }
  LegendPlacement LegendPosition() const { return FLegendPosition; }
  void SetLegendPosition(LegendPlacement p) { FLegendPosition = p; }
  int FontSize() const { return FFontSize; }
  void SetFontSize(int size) { FFontSize = size; }
  ChartColor FontColor() const { return FFontColor; }
  void SetFontColor(ChartColor c) { FFontColor = c; }
  bool ShowGrid() const { return FShowGrid; }
  void SetShowGrid(bool show) { FShowGrid = show; }

  // Each default setter sets the default and the current value.
  double DefaultMinX() const { return FDefaultMinX; }
  void SetDefaultMinX(double v) { FDefaultMinX = FMinX = v; }
  double DefaultMaxX() const { return FDefaultMaxX; }
  void SetDefaultMaxX(double v) { FDefaultMaxX = FMaxX = v; }
  double DefaultMinY() const { return FDefaultMinY; }
  void SetDefaultMinY(double v) { FDefaultMinY = FMinY = v; }
  double DefaultMaxY() const { return FDefaultMaxY; }
  void SetDefaultMaxY(double v) { FDefaultMaxY = FMaxY = v; }
  double DefaultMinY2() const { return FDefaultMinY2; }
  void SetDefaultMinY2(double v) { FDefaultMinY2 = FMinY2 = v; }
  double DefaultMaxY2() const { return FDefaultMaxY2; }
  void SetDefaultMaxY2(double v) { FDefaultMaxY2 = FMaxY2 = v; }
  ChartColor DefaultBackGroundColor() const { return FDefaultBackGroundColor; }
  void SetDefaultBackGroundColor(ChartColor c) { FDefaultBackGroundColor = FBackGroundColor = c; }
  LegendPlacement DefaultLegendPosition() const { return FDefaultLegendPosition; }
  void SetDefaultLegendPosition(LegendPlacement p) { FDefaultLegendPosition = FLegendPosition = p; }
  int DefaultFontSize() const { return FDefaultFontSize; }
  void SetDefaultFontSize(int size) { FDefaultFontSize = FFontSize = size; }
  ChartColor DefaultFontColor() const { return FDefaultFontColor; }
  void SetDefaultFontColor(ChartColor c) { FDefaultFontColor = FFontColor = c; }
  bool DefaultShowGrid() const { return FDefaultShowGrid; }
  void SetDefaultShowGrid(bool show) { FDefaultShowGrid = FShowGrid = show; }

private:
  std::string FName;
  DateTime FXInitialDateTime;
  bool FShowDateTime = true;
  std::vector<std::unique_ptr<VectorSeries>> FYSeries;
  VariableVector* FXSerie = nullptr;
  bool FActive = false;

  double FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0, FMinY2 = 0, FMaxY2 = 0;
  bool FMinXAutomatic = true, FMaxXAutomatic = true;
  bool FMinYAutomatic = true, FMaxYAutomatic = true;
  bool FMinY2Automatic = true, FMaxY2Automatic = true;
  ChartColor FBackGroundColor = 0xFFFFFF;
  LegendPlacement FLegendPosition = LegendPlacement::lpRight;
  int FFontSize = 8;
  ChartColor FFontColor = 0x000000;
  bool FShowGrid = true;

  double FDefaultMinX = 0, FDefaultMaxX = 0, FDefaultMinY = 0, FDefaultMaxY = 0;
  double FDefaultMinY2 = 0, FDefaultMaxY2 = 0;
  ChartColor FDefaultBackGroundColor = 0xFFFFFF;
  LegendPlacement FDefaultLegendPosition = LegendPlacement::lpRight;
  int FDefaultFontSize = 8;
  ChartColor FDefaultFontColor = 0x000000;
  bool FDefaultShowGrid = true;
};

// The charts of a scenario, one of them active.
class ChartList {
public:
  explicit ChartList(DateTime defaultInicialDate = CurrentDateTime());
  ChartList(const ChartList&) = delete;
  ChartList& operator=(const ChartList&) = delete;

  // Gives the chart the list's initial date, appends it and makes it the
  // active index.
  ChartSetup& AddChartSetup(std::unique_ptr<ChartSetup> chartSetup);
  // A new chart, flagged active, with one series of yVector against
  // xVector; it gets the list's initial date but not the active index.
  ChartSetup& AddChartSetup(std::string name, VariableVector* xVector, VariableVector* yVector);
  // Flags only that chart active and makes it the active index; throws
  // std::out_of_range for a bad index.
  void ActivateOne(int chartIdx);
  // The index of the first chart flagged active, which becomes the active
  // index; -1 (and no active index) when none is flagged.
  int FindActive();
  void ClearList();

  int Count() const { return static_cast<int>(FChartsSetup.size()); }
  ChartSetup& Chart(int index) const { return *FChartsSetup.at(static_cast<size_t>(index)); }
  // The chart at the active index, or null when there is none.
  ChartSetup* ActiveChart() const;
  int ActiveChartIdx() const { return FActiveIdx; }

  DateTime DefaultInicialDate() const { return FDefaultInicialDate; }
  // Also the initial date of every chart.
  void SetDefaultInicialDate(DateTime date);
  bool DefaultShowDate() const { return FDefaultShowDate; }
  // Also the date display of every chart and of all their series.
  void SetDefaultShowDate(bool show);

  // The frame's chart commands, on the active chart (none: nothing happens).
  void ToggleLinesPoints();
  void AutomaticScale();

private:
  std::vector<std::unique_ptr<ChartSetup>> FChartsSetup;
  int FActiveIdx = -1;
  DateTime FDefaultInicialDate;
  bool FDefaultShowDate = true;
};

// Adds to the chart every vector of the store that is offered for charts
// and whose print name is that of a series already in the chart, unless the
// chart already shows it; the same variable from several runs then appears
// side by side. Vectors of a store bound to a clock are drawn against that
// store's own time vector, others against the chart's.
void GatherStoreSeries(ChartSetup& chart, const DataStore& store);

// The chart set of a run: one chart per definition, each series drawn
// against `time` (the store's time vector), dates counted from `start`; the
// first chart active.
struct ChartDefinition;
std::unique_ptr<ChartList> BuildChartSet(const std::vector<ChartDefinition>& charts, VariableVector& time,
                                           DateTime start);

}  // namespace ostrelina
