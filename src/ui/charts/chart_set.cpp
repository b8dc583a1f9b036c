/*
 * Holds the chart model. VectorSeries pairs a time vector with a variable's vector and yields its
 * points. ChartSetup owns a chart's series and settings and turns them into axis ranges, titles
 * and a grid of text. ChartList owns the charts and tracks the active one. Plot works out ranges
 * from the drawn points and the fixed limits, shifting the time axis to dates when dates are
 * shown, while GatherStoreSeries and BuildChartSet fill charts from stored vectors.
 */
#include "ui/charts/chart_set.h"

#include "kernel/scenario_frame.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <ctime>
#include <stdexcept>

#include "common/number_format.h"
#include "common/vocabulary.h"
#include "kernel/data_store.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

// Decimals of a figure shown in a chart's grid or read off the chart.
int ChartDecimals(double value) { return value != 0 && std::abs(value) < 0.1 ? 4 : 2; }

namespace {

// Line colours given to series in the order they join a chart, so that the
// lines of one chart can be told apart before anyone picks colours.
constexpr std::array<ChartColor, 10> kSeriesPalette = {
    0x1F77B4, 0xD62728, 0x2CA02C, 0xFF7F0E, 0x9467BD,
    0x8C564B, 0xE377C2, 0x7F7F7F, 0xBCBD22, 0x17BECF};

// Where the drawn values of one axis lie.
struct Extent {
  // Until the first value, lo and hi carry no meaning; any tells whether the axis had data.
  bool any = false;
  double lo = 0;
  double hi = 0;
  void Include(double v) {
    if (!any) {
      lo = hi = v;
      any = true;
    } else {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
};

// The range of one axis from its settings and its data. A fixed minimum
// above the maximum that follows the data raises that maximum just past it,
// and a maximum that follows the data never ends below a fixed minimum, nor
// a minimum that follows the data above a fixed maximum; two fixed limits
// the wrong way round are the user's mistake and are refused.
AxisRange ResolveRange(bool minAutomatic, double fixedMin, bool maxAutomatic, double fixedMax,
                        const Extent& data) {
  AxisRange range;
  range.MinAutomatic = minAutomatic;
  range.MaxAutomatic = maxAutomatic;
  // An axis without data and with both limits automatic gets the range 0 to 0.
  range.Min = minAutomatic ? data.lo : fixedMin;
  range.Max = maxAutomatic ? data.hi : fixedMax;
  if (range.Min <= range.Max) return range;
  if (!minAutomatic && !maxAutomatic) {
    throw Exception("Valor mínimo informado para o eixo do gráfico é maior do que o valor máximo");
  }
  // Example: a fixed minimum of 10 with a maximum following data whose highest value is 8 gives
  // Min 10 and Max 10.01.
  if (!minAutomatic) {
    range.Max = range.Min + 0.01;
  } else {
    range.Min = range.Max - 0.01;
  }
  return range;
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// "<print name> (<unit>)" of the first series of each unit on one axis;
// `units` holds the units already titled and gains the new ones.
std::vector<std::string> AxisTitle(const std::vector<std::unique_ptr<VectorSeries>>& series,
                                   VerticalAxis axis, std::vector<std::string>& units) {
  std::vector<std::string> lines;
  for (const auto& s : series) {
    if (s->VertAxis() != axis || !s->Vector()) continue;
    const std::string& unit = s->Unit();
    // Because units is shared by both calls in Plot, a unit already titled on the left axis is not
    // repeated on the right.
    if (Contains(units, unit)) continue;
    units.push_back(unit);
    lines.push_back(vocab::VariableLabel(s->YName(), unit));
  }
  return lines;
}

}  // namespace

DateTime CurrentDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX re-entrant form; it fills local instead of a shared buffer.
  localtime_r(&now, &local);
  const DateTime day = EncodeDate(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                   static_cast<unsigned>(local.tm_mday));
  // Example: 18:00:00 local time adds 64800 / 86400 = 0.75 to the encoded date.
  return day + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

// ---------------------------------------------------------------------------
// VectorSeries

VectorSeries::VectorSeries(VariableVector* xVector, VariableVector* yVector,
                             DateTime initialOffset)
    : x_vector_(xVector), y_vector_(yVector), initial_offset_(initialOffset) {}

// Each x is shifted by the initial offset, which Plot sets to the run's start date when dates are
// shown and to 0 otherwise.
std::vector<ChartPoint> VectorSeries::Points() const {
  std::vector<ChartPoint> points;
  if (!x_vector_ || !y_vector_) return points;
  // A value without a stored time (or the reverse) has nowhere to go.
  const int n = std::min(x_vector_->Count(), y_vector_->Count());
  if (n == 0) return points;
  points.reserve(static_cast<size_t>(n));
  if (y_vector_->ValueAt(0) != kMissingValue) {
    for (int i = 0; i < n; ++i) points.push_back({x_vector_->ValueAt(i) + initial_offset_, y_vector_->ValueAt(i)});
  } else {
    for (int i = 1; i < n; ++i) {
      const double y = y_vector_->ValueAt(i);
      if (y != kMissingValue) points.push_back({x_vector_->ValueAt(i) + initial_offset_, y});
    }
  }
  return points;
}

std::string VectorSeries::YName() const { return y_vector_ ? y_vector_->PrintName() : std::string(); }

// Returns a static empty string when there is no vector, so the caller always gets a valid
// reference.
const std::string& VectorSeries::Unit() const {
  static const std::string kNone;
  return y_vector_ ? y_vector_->VarUnit() : kNone;
}

void VectorSeries::SetLineType(LineStyle lineType) {
  plot_line_type_ = lineType;
  // Any style other than points draws as a line.
  serie_class_ = lineType == LineStyle::ltPoints ? SeriesKind::skPoint : SeriesKind::skLine;
}

// ---------------------------------------------------------------------------
// ChartSetup

ChartSetup::ChartSetup(std::string name, DateTime initialDateTime)
    : name_(std::move(name)), x_initial_date_time_(initialDateTime) {}

VectorSeries& ChartSetup::AddTimeSeries(VariableVector* yVector) {
  return AddSeries(std::make_unique<VectorSeries>(x_serie_, yVector));
}

VectorSeries& ChartSetup::AddSeries(std::unique_ptr<VectorSeries> series) {
  // Colours follow the order of addition and repeat after the palette's ten entries: the eleventh
  // series gets the first colour.
  series->SetSeriesColor(kSeriesPalette[y_series_.size() % kSeriesPalette.size()]);
  y_series_.push_back(std::move(series));
  return *y_series_.back();
}

void ChartSetup::RemoveSeries(int varIdx) {
  if (varIdx < 0 || varIdx >= SeriesCount()) throw std::out_of_range("série inexistente no gráfico");
  y_series_.erase(y_series_.begin() + varIdx);
}

void ChartSetup::ClearSetup() {
  RemoveAllSeries();
  // Limits go back to their defaults, and every limit follows the data again.
  min_x_ = default_min_x_;
  max_x_ = default_max_x_;
  min_y_ = default_min_y_;
  max_y_ = default_max_y_;
  min_y2_ = default_min_y2_;
  max_y2_ = default_max_y2_;
  min_x_automatic_ = max_x_automatic_ = true;
  min_y_automatic_ = max_y_automatic_ = true;
  min_y2_automatic_ = max_y2_automatic_ = true;
  back_ground_color_ = default_back_ground_color_;
  legend_position_ = default_legend_position_;
  font_size_ = default_font_size_;
  font_color_ = default_font_color_;
  show_grid_ = default_show_grid_;
}

std::vector<std::string> ChartSetup::VariableNames() const {
  std::vector<std::string> names;
  for (const auto& s : y_series_) names.push_back(s->Vector() ? s->Vector()->Name() : std::string());
  return names;
}

double ChartSetup::MaxXValue() const {
  return x_serie_ && x_serie_->Count() > 0 ? x_serie_->LastValue() : 0;
}

std::string ChartSetup::XLabel() const {
  if (!x_serie_) return {};
  std::string name = x_serie_->PrintName();
  if (name.empty()) name = x_serie_->Name();
  return vocab::VariableLabel(name, x_serie_->VarUnit());
}

ChartLayout ChartSetup::Plot() {
  // With dates shown, the x values become dates: days from the start plus the start date.
  const double offset = show_date_time_ ? x_initial_date_time_ : 0;
  Extent x, left, right;
  for (auto& s : y_series_) {
    s->SetInitialOffSet(offset);
    // Each series widens the extent of its own vertical axis, while the bottom extent gathers the
    // points of all series.
    Extent& y = s->VertAxis() == VerticalAxis::vaLeft ? left : right;
    for (const ChartPoint& p : s->Points()) {
      x.Include(p.x);
      y.Include(p.y);
    }
  }

  ChartLayout layout;
  // Fixed limits of the time axis are days from the start of the run.
  layout.Bottom = ResolveRange(min_x_automatic_, min_x_ + offset, max_x_automatic_, max_x_ + offset, x);
  // A pair of fixed limits set the wrong way round throws Exception here, so Plot then gives no
  // layout.
  layout.Left = ResolveRange(min_y_automatic_, min_y_, max_y_automatic_, max_y_, left);
  layout.Right = ResolveRange(min_y2_automatic_, min_y2_, max_y2_automatic_, max_y2_, right);

  std::vector<std::string> units;
  layout.LeftTitle = AxisTitle(y_series_, VerticalAxis::vaLeft, units);
  layout.RightTitle = AxisTitle(y_series_, VerticalAxis::vaRight, units);
  layout.BottomTitle = XLabel();
  return layout;
}

ChartGridSettings ChartSetup::Grid() const {
  ChartGridSettings grid;
  if (y_series_.empty()) return grid;
  const NumberFormat& format = NumberFormat::Current();

  const int timeCount = x_serie_ ? x_serie_->Count() : 0;
  // Rows run to the longest of the time vector and the series' vectors; shorter columns are padded
  // with empty cells.
  int rows = timeCount;
  // Columns labelled as the axes are: name and unit, in the vocabulary's words.
  grid.Header.push_back(x_serie_ ? XLabel() : std::string());
  for (const auto& s : y_series_) {
    grid.Header.push_back(vocab::VariableLabel(s->YName(), s->Unit()));
    if (s->Vector()) rows = std::max(rows, s->Vector()->Count());
  }

  grid.Rows.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::vector<std::string> row;
    row.reserve(y_series_.size() + 1);
    // The time column uses the format's general form, while values use fixed decimals.
    row.push_back(r < timeCount ? format.General(x_serie_->ValueAt(r)) : std::string());
    for (const auto& s : y_series_) {
      const VariableVector* y = s->Vector();
      if (!y || r >= y->Count()) {
        row.emplace_back();
        continue;
      }
      const double v = y->ValueAt(r);
      // A day without a value (not given) shows an empty cell; figures have
      // two decimals, four when they are small (a mineral, grams of gain).
      row.push_back(v == kMissingValue ? std::string() : format.Number(v, 15, ChartDecimals(v)));
    }
    grid.Rows.push_back(std::move(row));
  }
  return grid;
}

void ChartSetup::ToggleLinesPoints() {
  for (auto& s : y_series_) {
    // Points become fast lines; any other kind, a plain line included, becomes points.
    s->SetSeriesType(s->SeriesType() == SeriesKind::skPoint ? SeriesKind::skFastLine
                                                             : SeriesKind::skPoint);
  }
}

// Only the vertical axes are reset; the time axis keeps its limits.
void ChartSetup::AutomaticScale() {
  min_y_automatic_ = max_y_automatic_ = true;
  min_y2_automatic_ = max_y2_automatic_ = true;
}

// ---------------------------------------------------------------------------
// ChartList

ChartList::ChartList(DateTime defaultInicialDate) : default_inicial_date_(defaultInicialDate) {}

ChartSetup& ChartList::AddChartSetup(std::unique_ptr<ChartSetup> chartSetup) {
  // Charts take the list's start date. The new chart's index becomes the active index without
  // changing any chart's active flag.
  chartSetup->SetXInitialDateTime(default_inicial_date_);
  charts_setup_.push_back(std::move(chartSetup));
  active_idx_ = Count() - 1;
  return *charts_setup_.back();
}

ChartSetup& ChartList::AddChartSetup(std::string name, VariableVector* xVector,
                                        VariableVector* yVector) {
  // This overload flags the chart active and gives it one series on xVector, but leaves the list's
  // active index as it was.
  auto chart = std::make_unique<ChartSetup>(std::move(name), default_inicial_date_);
  chart->SetActive(true);
  chart->SetXSerie(xVector);
  chart->AddTimeSeries(yVector);
  charts_setup_.push_back(std::move(chart));
  return *charts_setup_.back();
}

void ChartList::ActivateOne(int chartIdx) {
  if (chartIdx < 0 || chartIdx >= Count()) throw std::out_of_range("gráfico inexistente");
  // Only the chosen chart keeps its active flag.
  for (int i = 0; i < Count(); ++i) charts_setup_[static_cast<size_t>(i)]->SetActive(i == chartIdx);
  active_idx_ = chartIdx;
}

int ChartList::FindActive() {
  // Reset first, so a list with no flagged chart reports -1.
  active_idx_ = -1;
  for (int i = 0; i < Count(); ++i) {
    if (charts_setup_[static_cast<size_t>(i)]->Active()) {
      active_idx_ = i;
      break;
    }
  }
  return active_idx_;
}

void ChartList::ClearList() {
  charts_setup_.clear();
  active_idx_ = -1;
}

ChartSetup* ChartList::ActiveChart() const {
  // Null when active_idx_ is -1 or outside the list.
  if (active_idx_ < 0 || active_idx_ >= Count()) return nullptr;
  return charts_setup_[static_cast<size_t>(active_idx_)].get();
}

void ChartList::SetDefaultInicialDate(DateTime date) {
  default_inicial_date_ = date;
  // The new start date reaches every chart already in the list, not only later ones.
  for (auto& chart : charts_setup_) chart->SetXInitialDateTime(date);
}

void ChartList::SetDefaultShowDate(bool show) {
  default_show_date_ = show;
  for (auto& chart : charts_setup_) {
    chart->SetShowDateTime(show);
    // Each series carries its own flag, which is set along with its chart's.
    for (int i = 0; i < chart->SeriesCount(); ++i) chart->Series(i).SetShowDateTime(show);
  }
}

void ChartList::ToggleLinesPoints() {
  if (ChartSetup* chart = ActiveChart()) chart->ToggleLinesPoints();
}

void ChartList::AutomaticScale() {
  if (ChartSetup* chart = ActiveChart()) chart->AutomaticScale();
}

// ---------------------------------------------------------------------------

void GatherStoreSeries(ChartSetup& chart, const DataStore& store) {
  // Store vectors are matched to the chart by print name: a vector joins the chart when its name
  // is one of the chart's series names and the vector itself is not yet there.
  std::vector<std::string> shownNames;
  for (int i = 0; i < chart.SeriesCount(); ++i) shownNames.push_back(chart.Series(i).YName());

  const auto* dynStore = dynamic_cast<const DynDataStore*>(&store);
  // A dynamic store supplies its own time vector; any other store uses the chart's x series.
  VariableVector* time = dynStore ? &dynStore->GetTimeVector() : chart.XSerie();
  const double offset = chart.ShowDateTime() ? chart.XInitialDateTime() : 0;

  for (int i = 0; i < store.Count(); ++i) {
    VariableVector* vector = &store.Vector(i);
    if (!vector->ChartShow() || !Contains(shownNames, vector->PrintName())) continue;
    bool shown = false;
    for (int j = 0; j < chart.SeriesCount() && !shown; ++j) shown = chart.Series(j).Vector() == vector;
    // New series get the next palette colours through AddSeries.
    if (!shown) chart.AddSeries(std::make_unique<VectorSeries>(time, vector, offset));
  }
}

std::unique_ptr<ChartList> BuildChartSet(const std::vector<ChartDefinition>& charts, VariableVector& time,
                                           DateTime start) {
  auto set = std::make_unique<ChartList>(start);
  // Every chart shares the one time vector and starts at the same date.
  for (const ChartDefinition& definition : charts) {
    auto setup = std::make_unique<ChartSetup>(definition.title, start);
    setup->SetXSerie(&time);
    for (VariableVector* series : definition.series) setup->AddTimeSeries(series);
    set->AddChartSetup(std::move(setup));
  }
  // ActivateOne also sets the first chart's flag, which AddChartSetup leaves alone.
  if (set->Count() > 0) set->ActivateOne(0);
  return set;
}

}  // namespace ostrelina
