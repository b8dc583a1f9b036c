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

  VariableVector* XVector() const { return x_vector_; }
  VariableVector* Vector() const { return y_vector_; }
  void SetXVector(VariableVector* xVector) { x_vector_ = xVector; }

  SeriesKind SeriesType() const { return serie_class_; }
  void SetSeriesType(SeriesKind kind) { serie_class_ = kind; }
  // Points are drawn as a point series; the pen styles as a line series.
  LineStyle LineType() const { return plot_line_type_; }
  void SetLineType(LineStyle lineType);
  ChartColor SeriesColor() const { return color_; }
  void SetSeriesColor(ChartColor color) { color_ = color; }
  // Pen width of a line, mark size of points.
  int LineThickness() const { return thickness_; }
  void SetLineThickness(int thickness) { thickness_ = thickness; }
  VerticalAxis VertAxis() const { return vert_axis_; }
  void SetVertAxis(VerticalAxis axis) { vert_axis_ = axis; }
  double InitialOffSet() const { return initial_offset_; }
  void SetInitialOffSet(double offset) { initial_offset_ = offset; }
  bool ShowDateTime() const { return show_date_time_; }
  void SetShowDateTime(bool show) { show_date_time_ = show; }

private:
  VariableVector* x_vector_;
  VariableVector* y_vector_;
  SeriesKind serie_class_ = SeriesKind::skLine;
  LineStyle plot_line_type_ = LineStyle::ltSolid;
  bool show_date_time_ = true;
  double initial_offset_;
  ChartColor color_ = 0xFF0000;
  int thickness_ = 1;
  VerticalAxis vert_axis_ = VerticalAxis::vaLeft;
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

  void SetXSerie(VariableVector* xSerie) { x_serie_ = xSerie; }
  VariableVector* XSerie() const { return x_serie_; }
  // A new series of the vector against the chart's time vector.
  VectorSeries& AddTimeSeries(VariableVector* yVector);
  // Adds a series made elsewhere (against any time vector).
  VectorSeries& AddSeries(std::unique_ptr<VectorSeries> series);
  // Frees the series at that index; throws std::out_of_range for a bad one.
  void RemoveSeries(int varIdx);
  void RemoveAllSeries() { y_series_.clear(); }
  // Frees every series and puts the scales and the appearance back to
  // their defaults.
  void ClearSetup();

  int SeriesCount() const { return static_cast<int>(y_series_.size()); }
  VectorSeries& Series(int index) const { return *y_series_.at(static_cast<size_t>(index)); }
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

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  DateTime XInitialDateTime() const { return x_initial_date_time_; }
  void SetXInitialDateTime(DateTime date) { x_initial_date_time_ = date; }
  bool ShowDateTime() const { return show_date_time_; }
  void SetShowDateTime(bool show) { show_date_time_ = show; }
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  double MinX() const { return min_x_; }
  void SetMinX(double v) { min_x_ = v; }
  double MaxX() const { return max_x_; }
  void SetMaxX(double v) { max_x_ = v; }
  double MinY() const { return min_y_; }
  void SetMinY(double v) { min_y_ = v; }
  double MaxY() const { return max_y_; }
  void SetMaxY(double v) { max_y_ = v; }
  double MinY2() const { return min_y2_; }
  void SetMinY2(double v) { min_y2_ = v; }
  double MaxY2() const { return max_y2_; }
  void SetMaxY2(double v) { max_y2_ = v; }
  bool MinXAutomatic() const { return min_x_automatic_; }
  void SetMinXAutomatic(bool v) { min_x_automatic_ = v; }
  bool MaxXAutomatic() const { return max_x_automatic_; }
  void SetMaxXAutomatic(bool v) { max_x_automatic_ = v; }
  bool MinYAutomatic() const { return min_y_automatic_; }
  void SetMinYAutomatic(bool v) { min_y_automatic_ = v; }
  bool MaxYAutomatic() const { return max_y_automatic_; }
  void SetMaxYAutomatic(bool v) { max_y_automatic_ = v; }
  bool MinY2Automatic() const { return min_y2_automatic_; }
  void SetMinY2Automatic(bool v) { min_y2_automatic_ = v; }
  bool MaxY2Automatic() const { return max_y2_automatic_; }
  void SetMaxY2Automatic(bool v) { max_y2_automatic_ = v; }

  ChartColor BackGroundColor() const { return back_ground_color_; }
  void SetBackGroundColor(ChartColor c) { back_ground_color_ = c; }
  LegendPlacement LegendPosition() const { return legend_position_; }
  void SetLegendPosition(LegendPlacement p) { legend_position_ = p; }
  int FontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  ChartColor FontColor() const { return font_color_; }
  void SetFontColor(ChartColor c) { font_color_ = c; }
  bool ShowGrid() const { return show_grid_; }
  void SetShowGrid(bool show) { show_grid_ = show; }

  // Each default setter sets the default and the current value.
  double DefaultMinX() const { return default_min_x_; }
  void SetDefaultMinX(double v) { default_min_x_ = min_x_ = v; }
  double DefaultMaxX() const { return default_max_x_; }
  void SetDefaultMaxX(double v) { default_max_x_ = max_x_ = v; }
  double DefaultMinY() const { return default_min_y_; }
  void SetDefaultMinY(double v) { default_min_y_ = min_y_ = v; }
  double DefaultMaxY() const { return default_max_y_; }
  void SetDefaultMaxY(double v) { default_max_y_ = max_y_ = v; }
  double DefaultMinY2() const { return default_min_y2_; }
  void SetDefaultMinY2(double v) { default_min_y2_ = min_y2_ = v; }
  double DefaultMaxY2() const { return default_max_y2_; }
  void SetDefaultMaxY2(double v) { default_max_y2_ = max_y2_ = v; }
  ChartColor DefaultBackGroundColor() const { return default_back_ground_color_; }
  void SetDefaultBackGroundColor(ChartColor c) { default_back_ground_color_ = back_ground_color_ = c; }
  LegendPlacement DefaultLegendPosition() const { return default_legend_position_; }
  void SetDefaultLegendPosition(LegendPlacement p) { default_legend_position_ = legend_position_ = p; }
  int DefaultFontSize() const { return default_font_size_; }
  void SetDefaultFontSize(int size) { default_font_size_ = font_size_ = size; }
  ChartColor DefaultFontColor() const { return default_font_color_; }
  void SetDefaultFontColor(ChartColor c) { default_font_color_ = font_color_ = c; }
  bool DefaultShowGrid() const { return default_show_grid_; }
  void SetDefaultShowGrid(bool show) { default_show_grid_ = show_grid_ = show; }

private:
  std::string name_;
  DateTime x_initial_date_time_;
  bool show_date_time_ = true;
  std::vector<std::unique_ptr<VectorSeries>> y_series_;
  VariableVector* x_serie_ = nullptr;
  bool active_ = false;

  double min_x_ = 0, max_x_ = 0, min_y_ = 0, max_y_ = 0, min_y2_ = 0, max_y2_ = 0;
  bool min_x_automatic_ = true, max_x_automatic_ = true;
  bool min_y_automatic_ = true, max_y_automatic_ = true;
  bool min_y2_automatic_ = true, max_y2_automatic_ = true;
  ChartColor back_ground_color_ = 0xFFFFFF;
  LegendPlacement legend_position_ = LegendPlacement::lpRight;
  int font_size_ = 8;
  ChartColor font_color_ = 0x000000;
  bool show_grid_ = true;

  double default_min_x_ = 0, default_max_x_ = 0, default_min_y_ = 0, default_max_y_ = 0;
  double default_min_y2_ = 0, default_max_y2_ = 0;
  ChartColor default_back_ground_color_ = 0xFFFFFF;
  LegendPlacement default_legend_position_ = LegendPlacement::lpRight;
  int default_font_size_ = 8;
  ChartColor default_font_color_ = 0x000000;
  bool default_show_grid_ = true;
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

  int Count() const { return static_cast<int>(charts_setup_.size()); }
  ChartSetup& Chart(int index) const { return *charts_setup_.at(static_cast<size_t>(index)); }
  // The chart at the active index, or null when there is none.
  ChartSetup* ActiveChart() const;
  int ActiveChartIdx() const { return active_idx_; }

  DateTime DefaultInicialDate() const { return default_inicial_date_; }
  // Also the initial date of every chart.
  void SetDefaultInicialDate(DateTime date);
  bool DefaultShowDate() const { return default_show_date_; }
  // Also the date display of every chart and of all their series.
  void SetDefaultShowDate(bool show);

  // The frame's chart commands, on the active chart (none: nothing happens).
  void ToggleLinesPoints();
  void AutomaticScale();

private:
  std::vector<std::unique_ptr<ChartSetup>> charts_setup_;
  int active_idx_ = -1;
  DateTime default_inicial_date_;
  bool default_show_date_ = true;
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
