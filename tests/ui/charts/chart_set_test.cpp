/*
 * Tests the chart model beneath the widgets. VectorSeries turns a stored value vector into points
 * against a time vector. ChartSetup gathers series and axis limits, returning a ChartLayout from
 * Plot and a text table from Grid. ChartList holds the charts of a run and sends frame commands to
 * its active chart, while GatherStoreSeries and BuildChartSet fill charts from other stores and
 * from scenario definitions. Each test builds its own store through StoredRun, uses -1 as the
 * missing value, and measures dated times in days from kRunStart.
 */
#include "ui/charts/chart_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "kernel/data_store.h"
#include "kernel/scenario_frame.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

// Start date shared by the charts here; DateTime counts in days, so a time of 10 on a dated axis
// becomes kRunStart + 10.
const DateTime kRunStart = EncodeDate(2026, 3, 1);

// Stored series filled by hand: a time vector named like the clock's and
// value vectors of model outputs with print names and units.
class StoredRun {
public:
  // Members are initialised in declaration order, and store is declared before time, so the store
  // already exists when the time vector is built on it. The time vector has a literal name and
  // unit and no variable.
  explicit StoredRun(std::vector<double> times) : time(&store, "Tempo Simulado", "dias", nullptr) {
    for (double t : times) time.AddNextValue(t);
  }

  // Each call makes a new OutputVariable whose id is one more than the count so far and whose name
  // is "F" plus the print name. It registers the variable in the store with the given chart flag
  // and appends the values in order.
  VariableVector& Series(const std::string& printName, const std::string& unit,
                          std::vector<double> values, bool chartShow = true) {
    variables_.push_back(std::make_unique<OutputVariable>(
        static_cast<int>(variables_.size()) + 1, "F" + printName, printName, unit, 0, 0, 0));
    VariableVector& v = store.Vector(store.Add(nullptr, variables_.back().get(), true, chartShow));
    for (double x : values) v.AddNextValue(x);
    return v;
  }

  DataStore store;
  VariableVector time;

private:
  // unique_ptr keeps each OutputVariable at a fixed address while the vector grows, since the
  // store's vectors point to them.
  std::vector<std::unique_ptr<OutputVariable>> variables_;
};

// --- Series points ---------------------------------------------------------

TEST(VectorSeries, PointsFollowTheMissingFirstValueRule) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double offset;
    std::vector<ChartPoint> expected;
  };
  // With a valid first value every value is drawn, -1 included; with a missing first value drawing
  // starts at index 1 and skips each -1. Points stop at the 4 stored times, and the offset is
  // added to every time.
  const Case cases[] = {
      {"valid first value: every value, missing ones too", {5, -1, 7}, 0, {{0, 5}, {1, -1}, {2, 7}}},
      {"missing first value: from index 1, missing ones left out", {-1, 6, -1, 8}, 0, {{1, 6}, {3, 8}}},
      {"the offset moves every time", {5, -1, 7}, 100, {{100, 5}, {101, -1}, {102, 7}}},
      {"values beyond the stored times are not drawn", {4, 5, 6, 7, 8}, 0, {{0, 4}, {1, 5}, {2, 6}, {3, 7}}},
      {"only a missing value", {-1}, 0, {}},
      {"nothing stored", {}, 0, {}},
  };
  for (const Case& c : cases) {
    StoredRun run({0, 1, 2, 3});
    VectorSeries series(&run.time, &run.Series("Peso Vivo", "kg", c.values), c.offset);
    EXPECT_EQ(series.Points(), c.expected) << c.what;
    EXPECT_EQ(series.Title(), "Peso Vivo");
  }
}

// Only ltPoints maps to the point kind; any other pen style, dot included, brings the series back
// to a line.
TEST(VectorSeries, PointsAreAPointSeriesAndPenStylesALineSeries) {
  StoredRun run({0});
  VectorSeries series(&run.time, &run.Series("Peso Vivo", "kg", {1}), 0);
  EXPECT_EQ(series.SeriesType(), SeriesKind::skLine);
  EXPECT_EQ(series.LineType(), LineStyle::ltSolid);
  series.SetLineType(LineStyle::ltPoints);
  EXPECT_EQ(series.SeriesType(), SeriesKind::skPoint);
  series.SetLineType(LineStyle::ltDot);
  EXPECT_EQ(series.SeriesType(), SeriesKind::skLine);
}

// --- Plotting: offsets, axis ranges, titles --------------------------------

TEST(ChartPlot, DatesShiftTheSeriesAndTheFixedTimeLimits) {
  // With dates shown, the offset is kRunStart, so time 0 maps to kRunStart and the fixed MinX of
  // 10 maps to kRunStart + 10. The data end at time 2, before that start, so the automatic maximum
  // becomes min + 0.01. Without dates the offset is 0 and the automatic maximum is the last time,
  // 2.
  StoredRun run({0, 1, 2});
  ChartSetup chart("Peso Vivo", kRunStart);
  chart.SetXSerie(&run.time);
  VectorSeries& series = chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {300, 301, 302}));
  chart.SetMinX(10);
  chart.SetMinXAutomatic(false);

  ChartLayout dated = chart.Plot();
  EXPECT_EQ(series.InitialOffSet(), kRunStart);
  EXPECT_EQ(series.Points().front(), (ChartPoint{kRunStart, 300}));
  EXPECT_EQ(dated.Bottom.Min, kRunStart + 10);
  EXPECT_FALSE(dated.Bottom.MinAutomatic);
  EXPECT_EQ(dated.Bottom.Max, kRunStart + 10 + 0.01) << "the data end before the fixed start";

  chart.SetShowDateTime(false);
  chart.SetMinX(1);
  ChartLayout days = chart.Plot();
  EXPECT_EQ(series.InitialOffSet(), 0);
  EXPECT_EQ(series.Points().back(), (ChartPoint{2, 302}));
  EXPECT_EQ(days.Bottom.Min, 1);
  EXPECT_EQ(days.Bottom.Max, 2) << "automatic maximum: the last time";
}

TEST(ChartPlot, AxisRangesFromTheLimitsAndTheData) {
  struct Case {
    const char* what;
    bool minAuto;
    double min;
    bool maxAuto;
    double max;
    double expectedMin;
    double expectedMax;
  };
  // The left-axis series spans 2 to 8.
  const Case cases[] = {
      {"both automatic follow the data", true, 0, true, 0, 2, 8},
      {"both fixed", false, 0, false, 10, 0, 10},
      {"fixed minimum inside the data", false, 4, true, 0, 4, 8},
      {"fixed minimum above the data raises the maximum", false, 20, true, 0, 20, 20.01},
      {"fixed maximum below the data lowers the minimum", true, 0, false, 1, 0.99, 1},
      {"equal fixed limits are kept", false, 5, false, 5, 5, 5},
  };
  for (const Case& c : cases) {
    StoredRun run({0, 1, 2});
    ChartSetup chart("c", kRunStart);
    chart.SetXSerie(&run.time);
    chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {2, 8, 5}));
    // The layout reports the automatic flags exactly as set; the values only count where the flag
    // is false.
    chart.SetMinYAutomatic(c.minAuto);
    chart.SetMinY(c.min);
    chart.SetMaxYAutomatic(c.maxAuto);
    chart.SetMaxY(c.max);
    const AxisRange left = chart.Plot().Left;
    EXPECT_DOUBLE_EQ(left.Min, c.expectedMin) << c.what;
    EXPECT_DOUBLE_EQ(left.Max, c.expectedMax) << c.what;
    EXPECT_EQ(left.MinAutomatic, c.minAuto) << c.what;
    EXPECT_EQ(left.MaxAutomatic, c.maxAuto) << c.what;
  }
}

TEST(ChartPlot, FixedMinimumAboveFixedMaximumIsRefusedOnEveryAxis) {
  StoredRun run({0, 1});
  ChartSetup chart("c", kRunStart);
  chart.SetXSerie(&run.time);
  chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {1, 2})).SetVertAxis(VerticalAxis::vaRight);
  // True only when Plot throws Exception with this exact message; a normal return gives false, and
  // other exception types propagate.
  const auto refuses = [&chart] {
    try {
      chart.Plot();
    } catch (const Exception& e) {
      return e.Message() == "Valor mínimo informado para o eixo do gráfico é maior do que o valor máximo";
    }
    return false;
  };

  chart.SetMinY2Automatic(false);
  chart.SetMaxY2Automatic(false);
  chart.SetMinY2(3);
  chart.SetMaxY2(2.5);
  EXPECT_TRUE(refuses()) << "right axis";

  // AutomaticScale frees the right-axis limits, so the second refusal can only come from the time
  // axis.
  chart.AutomaticScale();
  chart.SetMinXAutomatic(false);
  chart.SetMaxXAutomatic(false);
  chart.SetMinX(30);
  chart.SetMaxX(20);
  EXPECT_TRUE(refuses()) << "time axis";
}

// Each unit is titled once, by the first series that uses it, and a unit already on the left is
// not repeated on the right. So the left shows "Peso Vivo (kg)" and not "Gordura Corporal", and
// the right shows only "Gordura (%)". The right range still covers the right-axis data, 1 to 2.
TEST(ChartPlot, AxisTitlesOneLinePerUnit) {
  StoredRun run({0, 1});
  ChartSetup chart("c", kRunStart);
  chart.SetXSerie(&run.time);
  chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {1, 2}));
  chart.AddTimeSeries(&run.Series("Gordura Corporal", "kg", {1, 2}));
  chart.AddTimeSeries(&run.Series("Ganho Médio Diário", "kg/dia", {1, 2}));
  chart.AddTimeSeries(&run.Series("Proteína Corporal", "kg", {1, 2})).SetVertAxis(VerticalAxis::vaRight);
  chart.AddTimeSeries(&run.Series("Gordura", "%", {1, 2})).SetVertAxis(VerticalAxis::vaRight);
  chart.AddTimeSeries(&run.Series("IMS % PV", "%", {1, 2})).SetVertAxis(VerticalAxis::vaRight);

  const ChartLayout layout = chart.Plot();
  EXPECT_EQ(layout.LeftTitle, (std::vector<std::string>{"Peso Vivo (kg)", "Ganho Médio Diário (kg/dia)"}));
  EXPECT_EQ(layout.RightTitle, (std::vector<std::string>{"Gordura (%)"}));
  EXPECT_EQ(layout.BottomTitle, "Tempo Simulado (dias)");
  EXPECT_EQ(layout.Right.Min, 1);
  EXPECT_EQ(layout.Right.Max, 2);
}

// When the time vector has a variable, the label uses that variable's print name and unit; before
// SetXSerie there is no label at all.
TEST(ChartPlot, TimeLabelPrefersThePrintName) {
  DataStore store;
  OutputVariable day(1, "FDia", "Dia do Ano", "dia", 0, 0, 0);
  VariableVector time(&store, nullptr, &day);
  ChartSetup chart("c", kRunStart);
  EXPECT_EQ(chart.XLabel(), "") << "no time vector yet";
  chart.SetXSerie(&time);
  EXPECT_EQ(chart.XLabel(), "Dia do Ano (dia)");
}

// --- Data grid -------------------------------------------------------------

class ChartGridTest : public testing::Test {
protected:
  // Grid text depends on the process-wide number format. SetUp switches to Brazilian Portuguese,
  // which uses a comma for decimals and a dot for thousands.
  void SetUp() override { NumberFormat::SetCurrent(NumberFormat::BrazilianPortuguese()); }
  // Restores the format captured when the fixture was constructed, which happens before SetUp
  // changes it.
  void TearDown() override { NumberFormat::SetCurrent(saved_); }

private:
  NumberFormat saved_ = NumberFormat::Current();
};

// Times are written without fixed decimals ("0,5") and values with two. Every -1 becomes an empty
// cell, and a series shorter than the time vector leaves its later cells empty.
TEST_F(ChartGridTest, TimeColumnThenOneFormattedColumnPerSeries) {
  StoredRun run({0, 0.5, 1});
  ChartSetup chart("c", kRunStart);
  chart.SetXSerie(&run.time);
  EXPECT_TRUE(chart.Grid().Header.empty()) << "no series, no grid";
  EXPECT_TRUE(chart.Grid().Rows.empty());

  chart.AddTimeSeries(&run.Series("Massa de Forragem", "kg MS/ha", {-1, 1234.5, 2}));
  chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {0.123456, -1}));

  const ChartGridSettings grid = chart.Grid();
  EXPECT_EQ(grid.Header, (std::vector<std::string>{"Tempo Simulado (dias)", "Massa de Forragem (kg MS/ha)",
                                                  "Peso Vivo (kg)"}))
      << "labelled as the axes are";
  const std::vector<std::vector<std::string>> rows = {
      {"0", "", "0,12"},
      {"0,5", "1.234,50", ""},
      {"1", "2,00", ""},
  };
  EXPECT_EQ(grid.Rows, rows);
}

// --- Chart bookkeeping -----------------------------------------------------

TEST(ChartSetup, SeriesAreAddedOnTheChartTimeAndRemovedByIndex) {
  // Without a time vector MaxXValue is 0; with one, it is the last stored time, 7.
  StoredRun run({0, 1, 7});
  ChartSetup chart("c", kRunStart);
  EXPECT_EQ(chart.MaxXValue(), 0) << "no time vector";
  chart.SetXSerie(&run.time);
  EXPECT_EQ(chart.MaxXValue(), 7);

  VectorSeries& first = chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {1, 2, 3}));
  chart.AddTimeSeries(&run.Series("IMS", "kg/dia", {1, 2, 3}));
  EXPECT_EQ(first.XVector(), &run.time);
  // Two series added one after the other get different colours; VariableNames returns the variable
  // names, not the print names.
  EXPECT_NE(chart.Series(0).SeriesColor(), chart.Series(1).SeriesColor());
  EXPECT_EQ(chart.VariableNames(), (std::vector<std::string>{"FPeso Vivo", "FIMS"}));

  chart.RemoveSeries(0);
  EXPECT_EQ(chart.VariableNames(), (std::vector<std::string>{"FIMS"}));
  // An index past the end throws out_of_range and leaves the remaining series alone.
  EXPECT_THROW(chart.RemoveSeries(1), std::out_of_range);
  EXPECT_EQ(chart.SeriesCount(), 1);
}

// A SetDefault call sets the default and the current value together. ClearSetup removes every
// series and restores all defaults, including the automatic flags and the font size.
TEST(ChartSetup, DefaultsSetTheCurrentValueAndClearSetupRestoresThem) {
  StoredRun run({0});
  ChartSetup chart("c", kRunStart);
  chart.SetDefaultMaxY(50);
  chart.SetDefaultLegendPosition(LegendPlacement::lpBottom);
  EXPECT_EQ(chart.MaxY(), 50);
  EXPECT_EQ(chart.LegendPosition(), LegendPlacement::lpBottom);

  chart.SetXSerie(&run.time);
  chart.AddTimeSeries(&run.Series("Peso Vivo", "kg", {1}));
  chart.SetMaxY(70);
  chart.SetMaxYAutomatic(false);
  chart.SetLegendPosition(LegendPlacement::lpTop);
  chart.SetFontSize(14);

  chart.ClearSetup();
  EXPECT_EQ(chart.SeriesCount(), 0);
  EXPECT_EQ(chart.MaxY(), 50);
  EXPECT_TRUE(chart.MaxYAutomatic());
  EXPECT_EQ(chart.LegendPosition(), LegendPlacement::lpBottom);
  EXPECT_EQ(chart.FontSize(), chart.DefaultFontSize());
}

// --- Chart list ------------------------------------------------------------

TEST(ChartsList, ActiveIndexRulesOfBothWaysOfAddingCharts) {
  StoredRun run({0});
  VariableVector& weight = run.Series("Peso Vivo", "kg", {1});
  ChartList list(kRunStart);
  EXPECT_EQ(list.ActiveChartIdx(), -1);
  EXPECT_EQ(list.ActiveChart(), nullptr);

  // A chart the list builds itself is flagged active and given the list's date, but the list's
  // active index stays at -1.
  ChartSetup& built = list.AddChartSetup("Peso Vivo", &run.time, &weight);
  EXPECT_EQ(list.ActiveChartIdx(), -1) << "a chart built by the list does not take the index";
  EXPECT_TRUE(built.Active());
  EXPECT_EQ(built.XInitialDateTime(), kRunStart);
  ASSERT_EQ(built.SeriesCount(), 1);
  EXPECT_EQ(built.Series(0).Vector(), &weight);
  EXPECT_EQ(built.Series(0).XVector(), &run.time);

  // A chart handed over ready takes the active index, is not flagged active, and its own date is
  // replaced by the list's.
  ChartSetup& given = list.AddChartSetup(std::make_unique<ChartSetup>("IMS", kRunStart - 400));
  EXPECT_EQ(list.ActiveChartIdx(), 1);
  EXPECT_EQ(list.ActiveChart(), &given);
  EXPECT_EQ(given.XInitialDateTime(), kRunStart) << "the list's date replaces the chart's";
  EXPECT_FALSE(given.Active());

  list.AddChartSetup("PB", &run.time, &weight);
  EXPECT_EQ(list.ActiveChartIdx(), 1);
  // The index (1) and the flag (chart 0) can now disagree; ActivateOne brings them back together,
  // and an index past the end throws.
  EXPECT_EQ(list.FindActive(), 0) << "the first chart flagged active";

  list.ActivateOne(2);
  EXPECT_EQ(list.ActiveChartIdx(), 2);
  EXPECT_FALSE(list.Chart(0).Active());
  EXPECT_FALSE(list.Chart(1).Active());
  EXPECT_TRUE(list.Chart(2).Active());
  EXPECT_THROW(list.ActivateOne(3), std::out_of_range);

  list.ClearList();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.ActiveChartIdx(), -1);
  EXPECT_EQ(list.FindActive(), -1);
}

// A new default date or date display reaches every chart in the list and each of its series,
// including a series added after the chart was built.
TEST(ChartsList, DefaultDateAndDateDisplayReachEveryChartAndSeries) {
  StoredRun run({0});
  VariableVector& weight = run.Series("Peso Vivo", "kg", {1});
  ChartList list(kRunStart);
  ChartSetup& a = list.AddChartSetup("Peso Vivo", &run.time, &weight);
  ChartSetup& b = list.AddChartSetup("PB", &run.time, &weight);
  b.AddTimeSeries(&weight);

  const DateTime later = EncodeDate(2027, 1, 15);
  list.SetDefaultInicialDate(later);
  EXPECT_EQ(a.XInitialDateTime(), later);
  EXPECT_EQ(b.XInitialDateTime(), later);

  list.SetDefaultShowDate(false);
  EXPECT_FALSE(list.DefaultShowDate());
  for (ChartSetup* chart : {&a, &b}) {
    EXPECT_FALSE(chart->ShowDateTime());
    for (int i = 0; i < chart->SeriesCount(); ++i) { EXPECT_FALSE(chart->Series(i).ShowDateTime()); }
  }
}

// Commands go to the chart at ActiveChartIdx, the one handed over ready, not to "Outro", which was
// only flagged active. Toggling turns lines into points and points into fast lines. AutomaticScale
// frees the vertical limits and keeps the time axis as set.
TEST(ChartsList, FrameCommandsActOnTheActiveChartOnly) {
  StoredRun run({0});
  VariableVector& weight = run.Series("Peso Vivo", "kg", {1});
  ChartList list(kRunStart);
  list.ToggleLinesPoints();  // nothing active: nothing to do
  ChartSetup& other = list.AddChartSetup("Outro", &run.time, &weight);
  ChartSetup& active = list.AddChartSetup(std::make_unique<ChartSetup>("Peso Vivo"));
  active.SetXSerie(&run.time);
  active.AddTimeSeries(&weight);
  // The second series starts as points, so a single toggle shows both directions at once.
  active.AddTimeSeries(&weight).SetLineType(LineStyle::ltPoints);
  for (ChartSetup* chart : {&active, &other}) {
    chart->SetMinYAutomatic(false);
    chart->SetMaxY2Automatic(false);
    chart->SetMinXAutomatic(false);
  }

  list.ToggleLinesPoints();
  EXPECT_EQ(active.Series(0).SeriesType(), SeriesKind::skPoint);
  EXPECT_EQ(active.Series(1).SeriesType(), SeriesKind::skFastLine);
  EXPECT_EQ(other.Series(0).SeriesType(), SeriesKind::skLine);
  list.ToggleLinesPoints();
  EXPECT_EQ(active.Series(0).SeriesType(), SeriesKind::skFastLine);

  list.AutomaticScale();
  EXPECT_TRUE(active.MinYAutomatic());
  EXPECT_TRUE(active.MaxY2Automatic());
  EXPECT_FALSE(active.MinXAutomatic()) << "the time axis keeps its limits";
  EXPECT_FALSE(other.MinYAutomatic());
}

// --- Gathering series of other stores --------------------------------------

TEST(GatherStoreSeries, AddsChartedVariablesOfTheSameNameOnce) {
  // Gathering adds each vector from the other store whose print name matches a chart series and
  // that is marked for charting. IMS and the unmarked vector stay out. Calling it again adds
  // nothing, and the chart's own store brings no duplicate of its own series.
  StoredRun current({0, 1});
  ChartSetup chart("Peso Vivo", kRunStart);
  chart.SetXSerie(&current.time);
  chart.AddTimeSeries(&current.Series("Peso Vivo", "kg", {300, 301}));

  StoredRun other({0, 1});
  VariableVector& sameName = other.Series("Peso Vivo", "kg", {280, 282});
  other.Series("Peso Vivo", "kg", {1, 2}, /*chartShow=*/false);
  other.Series("IMS", "kg/dia", {7, 7});
  VariableVector& secondRun = other.Series("Peso Vivo", "kg", {250, 251});

  GatherStoreSeries(chart, other.store);
  GatherStoreSeries(chart, other.store);
  ASSERT_EQ(chart.SeriesCount(), 3);
  EXPECT_EQ(chart.Series(1).Vector(), &sameName);
  EXPECT_EQ(chart.Series(2).Vector(), &secondRun);
  EXPECT_EQ(chart.Series(1).XVector(), &current.time) << "a plain store has no time of its own";

  GatherStoreSeries(chart, current.store);
  EXPECT_EQ(chart.SeriesCount(), 3) << "the chart's own series is not added twice";
}

// A DynDataStore carries its own time vector, so a gathered series is drawn against that time: the
// run's time 4 lands at kRunStart + 4.
TEST(GatherStoreSeries, SeriesOfARunAreDrawnAgainstThatRunsTime) {
  StoredRun current({0, 1});
  ChartSetup chart("Peso Vivo", kRunStart);
  chart.SetXSerie(&current.time);
  chart.AddTimeSeries(&current.Series("Peso Vivo", "kg", {300, 301}));

  SimulationControl clock;
  DynDataStore run(clock);
  OutputVariable weight(1, "FOutCurrLW", "Peso Vivo", "kg", 0, 0, 0);
  VariableVector& stored = run.Vector(run.Add(nullptr, &weight, true, true));
  for (double t : {0.0, 2.0, 4.0}) {
    run.GetTimeVector().AddNextValue(t);
    stored.AddNextValue(200 + t);
  }

  GatherStoreSeries(chart, run);
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.Series(1).XVector(), &run.GetTimeVector());
  EXPECT_EQ(chart.Series(1).Points().back(), (ChartPoint{kRunStart + 4, 204}));
}

// --- The scenario frame ----------------------------------------------------

// The front end's chart set from the charts a scenario offers: one chart per
// definition, in order, each series against the store's time, dates from
// the run's start, the first chart active.
TEST(ScenarioCharts, TheChartSetIsBuiltFromTheScenariosDefinitions) {
  DataStore store;
  OutputVariable weight(201, "Peso", "Peso Vivo", "kg", 0, 0, 0), gain(211, "Ganho", "Ganho", "kg/dia", 0, 0, 0);
  VariableVector time(&store, "Tempo Simulado", "dias", nullptr);
  VariableVector& w = store.Vector(store.Add(nullptr, &weight, true, true));
  VariableVector& g = store.Vector(store.Add(nullptr, &gain, true, true));
  // Two definitions give two charts named after them, the second holding weight and gain in the
  // order given.
  const std::vector<ChartDefinition> definitions = {{"Peso Vivo", {&w}}, {"Ganhos", {&w, &g}}};
  const std::unique_ptr<ChartList> set = BuildChartSet(definitions, time, kRunStart);
  ASSERT_EQ(set->Count(), 2);
  EXPECT_EQ(set->DefaultInicialDate(), kRunStart);
  EXPECT_EQ(set->ActiveChartIdx(), 0);
  EXPECT_EQ(set->Chart(1).Name(), "Ganhos");
  ASSERT_EQ(set->Chart(1).SeriesCount(), 2);
  EXPECT_EQ(set->Chart(1).Series(1).Vector(), &g);
  EXPECT_EQ(set->Chart(1).XSerie(), &time);
  EXPECT_EQ(set->Chart(1).XInitialDateTime(), kRunStart);
  // An empty definition list gives an empty chart set rather than an error.
  EXPECT_EQ(BuildChartSet({}, time, kRunStart)->Count(), 0);
}

}  // namespace
}  // namespace ostrelina
