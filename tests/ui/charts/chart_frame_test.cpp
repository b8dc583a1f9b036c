/*
 * Drives a ChartFrame widget through the calls a host window makes: hand it a chart list and,
 * optionally, a data store, then call Plot. After that the tests switch tabs, press toolbar
 * actions by their visible text, and export or copy the result. Each step is checked through the
 * frame's accessors (Tabs, View, GridModel, GridView, ToolBar): tab index, series count, axis
 * limits and grid columns. SetChartsList comes before Plot; SetData adds same-named series from
 * another store, and SetCaption changes the title of exported pictures. RecordingInteraction
 * collects the warnings the frame reports, so the tests can check that a failed redraw was
 * reported and not thrown.
 */
#include "ui/charts/chart_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <gtest/gtest.h>

#include "../../scenario/scenario_samples.h"
#include "../../support/recording_interaction.h"
#include "charts/chart_fixture.h"
#include "common/sim_exceptions.h"
#include "ui/charts/chart_colors.h"
#include "ui/charts/chart_config_dialog.h"
#include "ui/charts/chart_grid_model.h"
#include "ui/charts/chart_view.h"

namespace ostrelina {
namespace {

using testing::HandRun;

// Looks up a toolbar action by its exact visible text, so the tests press the same commands a user
// would; returns null when no action carries that text.
QAction* ActionNamed(ChartFrame& frame, const QString& text) {
  for (QAction* a : frame.ToolBar()->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// Number of series attached to the frame's QChart, that is, how many curves the active tab draws
// at the moment.
int SeriesShown(ChartFrame& frame) { return static_cast<int>(frame.View()->chart()->series().size()); }

// The cast yields null when the left axis is not a QValueAxis, so this helper is only used on
// charts with numeric Y values.
double LeftMax(ChartFrame& frame) { return qobject_cast<QValueAxis*>(frame.View()->AxisLeft())->max(); }

// A null list and an empty list must both make Plot throw the nothing-to-show exception;
// ADD_FAILURE flags a Plot that returned normally.
TEST(ChartFrame, PlotWithoutChartsSaysThereIsNothingToShow) {
  ChartFrame frame;
  ChartList empty;
  for (ChartList* list : {static_cast<ChartList*>(nullptr), &empty}) {
    frame.SetChartsList(list);
    try {
      frame.Plot();
      ADD_FAILURE() << "plotted nothing";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Não há dados para apresentar no gráfico!");
    }
  }
}

TEST(ChartFrame, ShowsTheChartsOfARunAsTabsEachWithItsGrid) {
  ostrelina::testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  ostrelina::testing::AddSteers(sc);
  ostrelina::testing::AddRation(sc, ostrelina::testing::kFinishingRation,
                                ostrelina::testing::FinishingRationFeed());
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, ostrelina::testing::kFinishingRation, 10, 3, 1.1);
  ostrelina::testing::ConfigRun(sc, 30);
  sc.RunScenario();
  const DynDataStore& store = sc.GetDynDataStore();
  // The grid checks below compare row counts and the first and last rows, so the run must have
  // stored a fair number of records.
  ASSERT_GT(store.RecordCount(), 20);

  ChartFrame frame;
  // The frame is sized and shown before plotting so that the splitter has real heights to compare;
  // processEvents lets the layout settle.
  frame.resize(900, 700);
  frame.show();
  QApplication::processEvents();
  // The list is owned here and only its address is passed to the frame, so chartSet must live as
  // long as the frame uses it.
  const std::unique_ptr<ChartList> chartSet =
      BuildChartSet(sc.ChartDefinitions(), sc.GetDynDataStore().GetTimeVector(), sc.SimControl().InitTime());
  frame.SetChartsList(chartSet.get());
  frame.SetData(&store);
  frame.Plot();
  QApplication::processEvents();

  ChartList& charts = *chartSet;
  ASSERT_EQ(frame.Tabs()->count(), charts.Count());
  for (int i = 0; i < charts.Count(); ++i) {
    EXPECT_EQ(frame.Tabs()->tabText(i).toStdString(), charts.Chart(i).Name());
  }
  // findChild returns the first QSplitter under the frame, the one holding the chart above the
  // grid.
  const QList<int> sizes = frame.findChild<QSplitter*>()->sizes();
  EXPECT_NEAR(sizes[0], sizes[1], 2) << "the chart takes half the height";

  // Live weight: one series from 300 kg, one grid row per stored record.
  EXPECT_EQ(frame.Tabs()->currentIndex(), 0);
  EXPECT_EQ(SeriesShown(frame), 1);
  ChartGridModel& grid = *frame.GridModel();
  // The grid has one row per stored record: column 0 holds the time and column 1 the single
  // series, with a header formed as "name (unit)".
  EXPECT_EQ(grid.rowCount(), store.RecordCount());
  ASSERT_EQ(grid.columnCount(), 2);
  EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString().toStdString(),
            charts.Chart(0).Series(0).YName() + " (" + charts.Chart(0).Series(0).Unit() + ")");
  EXPECT_DOUBLE_EQ(grid.index(0, 1).data(Qt::EditRole).toDouble(), 300);
  EXPECT_GT(grid.index(grid.rowCount() - 1, 1).data(Qt::EditRole).toDouble(), 300) << "steers gain weight";

  // The crude-protein chart (intake and requirement): two series, and they
  // stay two however often the tab is shown again.
  frame.Tabs()->setCurrentIndex(4);
  EXPECT_EQ(charts.ActiveChartIdx(), 4);
  EXPECT_EQ(SeriesShown(frame), 2);
  EXPECT_EQ(grid.columnCount(), 3);
  // Leaving the tab and coming back redraws it, and the redraw must replace the two series rather
  // than append them again.
  frame.Tabs()->setCurrentIndex(0);
  frame.Tabs()->setCurrentIndex(4);
  EXPECT_EQ(SeriesShown(frame), 2);
  EXPECT_TRUE(ui.warnings.empty());

  // The exported picture is titled with the chart, the scenario and the farm.
  EXPECT_EQ(frame.ExportTitle(), QStringList{"PB"});
  frame.SetCaption(QStringLiteral("Terminação  "), QStringLiteral("Fazenda Santa Luzia"));
  EXPECT_EQ(frame.ExportTitle(),
            (QStringList{"PB", "Cenário: Terminação", "Fazenda: Fazenda Santa Luzia"}));
  QTemporaryDir dir;
  // The exported picture keeps the view's width and gains height for the title band; more than 100
  // pixels must match the first series' colour.
  frame.ExportChart(dir.filePath("pb.png"));
  const QImage image(dir.filePath("pb.png"));
  EXPECT_EQ(image.width(), frame.View()->width());
  EXPECT_GT(image.height(), frame.View()->height()) << "a title band above the chart";
  EXPECT_GT(testing::CountPixels(image, ToQColor(charts.Chart(4).Series(0).SeriesColor()), 30), 100);
  frame.ExportGrid(dir.filePath("pb.csv"));
  QFile csv(dir.filePath("pb.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // A byte-order mark, if one was written, is removed before counting; two semicolons mean three
  // columns: time plus the chart's two series.
  const QString header = QString::fromUtf8(csv.readLine()).remove(QChar(0xFEFF)).trimmed();
  EXPECT_EQ(header.count(';'), 2);
  EXPECT_TRUE(header.contains(QString::fromStdString(charts.Chart(4).Series(1).YName())));
}

// Only the second store is given as data. Its series with the chart's print name is drawn beside
// the chart's own, while IMS is left out. That gives two series, three grid columns and a left
// minimum taken from the second run's 280.
TEST(ChartFrame, TheSameVariableOfAnotherStoreIsDrawnBesideIt) {
  HandRun first({0, 1, 2});
  HandRun second({0, 1, 2});
  ChartList charts(ostrelina::testing::ChartRunStart());
  charts.AddChartSetup(first.Chart("Peso Vivo", {&first.Series("Peso Vivo", "kg", {300, 310, 320})}));
  second.Series("Peso Vivo", "kg", {280, 285, 290});
  second.Series("IMS", "kg/dia", {6, 7, 8});

  ChartFrame frame;
  frame.SetChartsList(&charts);
  frame.SetData(&second.store);
  frame.Plot();
  EXPECT_EQ(SeriesShown(frame), 2);
  EXPECT_EQ(frame.GridModel()->columnCount(), 3);
  EXPECT_DOUBLE_EQ(qobject_cast<QValueAxis*>(frame.View()->AxisLeft())->min(), 280);
  // UpdateChart must not gather the other store's series a second time.
  frame.UpdateChart();
  EXPECT_EQ(SeriesShown(frame), 2);
}

// Fixed limits 0 to 1000 hold until "Escala Automática" frees them, after which the maximum
// follows the data's 340. "Linhas/Pontos" switches the first series between scatter and line.
TEST(ChartFrame, ToolbarCommandsRedrawTheActiveChart) {
  ostrelina::testing::RecordingInteraction ui;
  HandRun run({0, 1, 2, 3});
  ChartList charts(ostrelina::testing::ChartRunStart());
  ChartSetup& chart = charts.AddChartSetup(run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 310, 320, 340})}));
  chart.SetMinY(0), chart.SetMinYAutomatic(false);
  chart.SetMaxY(1000), chart.SetMaxYAutomatic(false);
  ChartFrame frame;
  frame.SetChartsList(&charts);
  frame.Plot();
  EXPECT_DOUBLE_EQ(LeftMax(frame), 1000);

  ActionNamed(frame, QStringLiteral("Escala Automática"))->trigger();
  EXPECT_DOUBLE_EQ(LeftMax(frame), 340);

  ActionNamed(frame, QStringLiteral("Linhas/Pontos"))->trigger();
  EXPECT_NE(qobject_cast<QScatterSeries*>(frame.View()->chart()->series().front()), nullptr);
  ActionNamed(frame, QStringLiteral("Linhas/Pontos"))->trigger();
  EXPECT_NE(qobject_cast<QLineSeries*>(frame.View()->chart()->series().front()), nullptr);

  // "Dados" hides the grid, "Gráfico" the chart.
  frame.show();
  ActionNamed(frame, QStringLiteral("Dados"))->trigger();
  EXPECT_FALSE(frame.GridView()->isVisible());
  EXPECT_TRUE(frame.View()->isVisible());
  ActionNamed(frame, QStringLiteral("Gráfico"))->trigger();
  EXPECT_FALSE(frame.View()->isVisible());

  // Only tool buttons that carry a drop-down menu and a text are collected, in the toolbar's child
  // order.
  QStringList menus;
  for (QToolButton* b : frame.ToolBar()->findChildren<QToolButton*>()) {
    if (b->menu() && !b->text().isEmpty()) menus << b->text();
  }
  EXPECT_EQ(menus, (QStringList{"Exportar", "Copiar", "Imprimir"}));

  // Pressing "Fechar" must emit CloseRequested exactly once, leaving the closing itself to whoever
  // listens.
  int closes = 0;
  QObject::connect(&frame, &ChartFrame::CloseRequested, [&closes] { ++closes; });
  ActionNamed(frame, QStringLiteral("Fechar"))->trigger();
  EXPECT_EQ(closes, 1);

  // A chart the core refuses to draw is reported, not thrown out of the toolbar.
  chart.SetMinY(500), chart.SetMinYAutomatic(false);
  chart.SetMaxY(400), chart.SetMaxYAutomatic(false);
  // The redraw after the toggle hits the inverted limits 500 over 400; the message lands in
  // ui.warnings instead of escaping trigger().
  ActionNamed(frame, QStringLiteral("Linhas/Pontos"))->trigger();
  EXPECT_EQ(ui.warnings,
            std::vector<std::string>{"Valor mínimo informado para o eixo do gráfico é maior do que o valor máximo"});
}

// Setting a fixed maximum in the configuration dialog must turn the chart's automatic flag off and
// redraw with the new limit.
TEST(ChartFrame, ConfigurationAppliedFromTheDialogRedrawsTheChart) {
  ostrelina::testing::RecordingInteraction ui;
  HandRun run({0, 1, 2});
  ChartList charts(ostrelina::testing::ChartRunStart());
  ChartSetup& chart = charts.AddChartSetup(run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 310, 320})}));
  ChartFrame frame;
  frame.SetChartsList(&charts);
  frame.Plot();

  bool seen = false;
  // trigger() does not return while the modal dialog is open, so the dialog is filled and
  // confirmed from a zero-delay timer that runs inside its event loop. If no modal
  // ChartConfigDialog is active, seen stays false and the assert fails.
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<ChartConfigDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    dialog->findChild<QLineEdit*>(QStringLiteral("edtMaxY1"))->setText(QStringLiteral("500"));
    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  ActionNamed(frame, QStringLiteral("Configurações"))->trigger();
  ASSERT_TRUE(seen) << "the dialog was not shown";
  EXPECT_FALSE(chart.MaxYAutomatic());
  EXPECT_DOUBLE_EQ(LeftMax(frame), 500);
}

// The clipboard text has one tab-separated line per row after the header line. The missing first
// value (-1) becomes an empty cell, and 1234.5 is written with a dot for thousands and a comma for
// decimals.
TEST(ChartFrame, CopiedGridHoldsCaptionsAndValuesByTabs) {
  HandRun run({0, 1});
  ChartList charts(ostrelina::testing::ChartRunStart());
  charts.AddChartSetup(run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {-1, 1234.5})}));
  ChartFrame frame;
  frame.SetChartsList(&charts);
  frame.Plot();
  frame.CopyGrid();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Tempo Simulado (dias)\tPeso Vivo (kg)\n0\t\n1\t1.234,50\n"));
}

}  // namespace
}  // namespace ostrelina
