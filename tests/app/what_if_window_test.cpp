// The "Análise de sensibilidade" window over the seeded database: a small
// analysis of a stored scenario, its table against the same scenario run
// separately, the chart and the heat map, and the ribbon action that opens
// it. With OSTRELINA_CAPTURA_ANALISE set to a file name, the window with a
// stocking-rate analysis is also saved there as a picture (the user guide's).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>

#include <string>
#include <vector>

#include "app/heat_map_widget.h"
#include "app/what_if_window.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "main_window_fixture.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_setup.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina::testing {
namespace {

class WhatIfWindowTest : public MainWindowTest {
protected:
  ScenarioDescription Stored(int scenario) { return LoadStoredScenario(*conexao_, scenario).description; }

  static void SetAxis(const WhatIfWindow::AxisControls& a, WhatIfInput input, double from, double to, int steps) {
    a.input->setCurrentIndex(static_cast<int>(input));
    a.from->setValue(from);
    a.to->setValue(to);
    a.steps->setValue(steps);
  }

  static QString Cell(const WhatIfWindow& w, int row, int column) { return w.Table()->item(row, column)->text(); }
};

QString Shown(double value) {
  return IsGiven(value) ? QString::fromStdString(NumberFormat::Current().Number(value, 15, 2)) : QStringLiteral("—");
}

// The model's own whole-run result, from a run of the description alone.
struct SeparateRun {
  explicit SeparateRun(const ScenarioDescription& d) {
    ApplyScenario(d, scenario);
    scenario.RunScenario();
  }
  double WholeRun(int id) const {
    for (int i = 0; i < scenario.Model().ResultCount(); ++i) {
      if (scenario.Model().Result(i).ID() == id) return scenario.Model().Result(i).Value();
    }
    return kNotGiven;
  }
  GrowingFinishingScenario scenario;
};

TEST_F(WhatIfWindowTest, AStockingAnalysisShowsTheFiguresOfSeparateRuns) {
  const ScenarioDescription scenario = Stored(kCenarioDoisAnos);
  WhatIfWindow window(scenario, QStringLiteral("Dois anos"));
  window.show();
  SetAxis(window.First(), WhatIfInput::AnimalCount, 40, 80, 3);
  ASSERT_TRUE(window.Run());
  ASSERT_NE(window.Result(), nullptr);
  EXPECT_FALSE(window.ShowsHeatMap());

  QTableWidget& table = *window.Table();
  ASSERT_EQ(table.rowCount(), 3);
  ASSERT_EQ(table.columnCount(), 1 + kWhatIfOutputCount + 1);
  EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "Número de animais (cab)");
  const int margin = 1 + static_cast<int>(WhatIfOutput::GrossMargin);
  const int weight = 1 + static_cast<int>(WhatIfOutput::FinalWeight);
  const int irr = 1 + static_cast<int>(WhatIfOutput::Irr);
  int bestMargins = 0;
  for (int row = 0; row < 3; ++row) {
    const int animals = 40 + 20 * row;
    ScenarioDescription alone = scenario;
    alone.animals.count = animals;
    const SeparateRun run(alone);
    ASSERT_TRUE(run.scenario.SimControl().EarlyEndReason().empty()) << "a run the pasture carries";
    EXPECT_EQ(Cell(window, row, 0), QString::number(animals));
    EXPECT_EQ(Cell(window, row, weight), Shown(run.WholeRun(5237)));
    EXPECT_EQ(Cell(window, row, margin), Shown(run.WholeRun(5024)));
    EXPECT_EQ(Cell(window, row, irr), Shown(run.WholeRun(5026)));
    EXPECT_EQ(Cell(window, row, table.columnCount() - 1), "Concluída");
    bestMargins += table.item(row, margin)->data(Qt::UserRole).toBool();
  }
  EXPECT_EQ(bestMargins, 1) << "one best margin, marked";

  // The chart plots the chosen result with its best point.
  QChart* chart = window.Chart()->chart();
  ASSERT_EQ(chart->series().size(), 3);
  EXPECT_EQ(chart->title(), "Margem bruta (R$/cab)");
  auto* best = qobject_cast<QScatterSeries*>(chart->series()[2]);
  ASSERT_NE(best, nullptr);
  ASSERT_EQ(best->count(), 1);
  window.Output()->setCurrentIndex(static_cast<int>(WhatIfOutput::FinalWeight));
  EXPECT_EQ(window.Chart()->chart()->title(), "Peso vivo final (kg)");
}

TEST_F(WhatIfWindowTest, RunsThePastureCannotCarryAreMarkedNotLost) {
  WhatIfWindow window(Stored(kCenarioDoisAnos), QStringLiteral("Dois anos"));
  SetAxis(window.First(), WhatIfInput::AnimalCount, 80, 400, 3);
  ASSERT_TRUE(window.Run());
  const WhatIfResult& result = *window.Result();
  ASSERT_EQ(result.points.size(), 3u);
  ASSERT_EQ(result.points[2].state, PointState::Failed) << "400 head on 52 ha";
  const QString state = Cell(window, 2, window.Table()->columnCount() - 1);
  EXPECT_TRUE(state.startsWith("Não concluída: ")) << state.toStdString();
  EXPECT_EQ(Cell(window, 2, 1 + static_cast<int>(WhatIfOutput::GrossMargin)), "—");
  // Drawn on the chart's bottom edge as a point of its own.
  int unfinished = 0;
  for (const WhatIfPoint& p : result.points) unfinished += p.state != PointState::Finished;
  auto* failed = qobject_cast<QScatterSeries*>(window.Chart()->chart()->series()[1]);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->count(), unfinished);
}

TEST_F(WhatIfWindowTest, TwoInputsGiveAHeatMapWithItsBestCell) {
  WhatIfWindow window(Stored(kCenarioConfinamento), QStringLiteral("Confinamento"));
  SetAxis(window.First(), WhatIfInput::SalePrice, 280, 320, 3);
  window.SecondGroup()->setChecked(true);
  SetAxis(window.Second(), WhatIfInput::PurchasePrice, 2000, 3000, 2);
  ASSERT_TRUE(window.Run());
  EXPECT_TRUE(window.ShowsHeatMap());
  EXPECT_EQ(window.Table()->rowCount(), 6);
  const HeatMapWidget::Grid& grid = window.HeatMap()->CurrentGrid();
  EXPECT_EQ(grid.xs, (std::vector<double>{280, 300, 320}));
  EXPECT_EQ(grid.ys, (std::vector<double>{2000, 3000}));
  EXPECT_EQ(grid.best, 2u) << "dearest sale, cheapest purchase";
  EXPECT_NE(window.HeatMap()->CellColor(2), window.HeatMap()->CellColor(3));
}

TEST_F(WhatIfWindowTest, ARangeTheScenarioCannotTakeIsRefusedWithItsReason) {
  WhatIfWindow window(Stored(kCenarioConfinamento), QStringLiteral("Confinamento"));
  SetAxis(window.First(), WhatIfInput::GrazingEfficiency, 40, 80, 3);
  EXPECT_FALSE(window.Run());
  ASSERT_EQ(interaction_.shown.size(), 1u);
  EXPECT_NE(interaction_.shown[0].find("não tem período de pastejo"), std::string::npos) << interaction_.shown[0];
  EXPECT_EQ(window.Result(), nullptr);
}

TEST_F(WhatIfWindowTest, TheRibbonOpensItForTheActiveScenario) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  QAction* acao = Acao("actnAnaliseSensibilidade");
  ASSERT_NE(acao, nullptr);
  EXPECT_TRUE(acao->isEnabled());
  QString titulo;
  QuandoAbrir<WhatIfWindow>([&](WhatIfWindow& w) {
    titulo = w.windowTitle();
    w.reject();
  });
  acao->trigger();
  EXPECT_EQ(titulo, "Análise de sensibilidade - Ciclo de dois anos com terminação em confinamento");
}

TEST_F(WhatIfWindowTest, Screenshot) {
  WhatIfWindow window(Stored(kCenarioDoisAnos), QStringLiteral("Ciclo de dois anos com terminação em confinamento"));
  window.resize(1200, 760);
  window.show();
  SetAxis(window.First(), WhatIfInput::AnimalCount, 20, 120, 21);
  window.Output()->setCurrentIndex(static_cast<int>(WhatIfOutput::GrossMarginPerHectare));
  ASSERT_TRUE(window.Run());
  QApplication::processEvents();
  const QPixmap picture = window.grab();
  ASSERT_EQ(picture.size(), window.size());
  const QString target = qEnvironmentVariable("OSTRELINA_CAPTURA_ANALISE");
  if (target.isEmpty()) return;
  EXPECT_TRUE(picture.save(target));
  // And the heat map of the herd size against the sale price
  // ("analise-sensibilidade-mapa.png").
  window.SecondGroup()->setChecked(true);
  SetAxis(window.First(), WhatIfInput::AnimalCount, 20, 120, 11);
  SetAxis(window.Second(), WhatIfInput::SalePrice, 260, 360, 6);
  window.Output()->setCurrentIndex(static_cast<int>(WhatIfOutput::GrossMargin));
  ASSERT_TRUE(window.Run());
  QApplication::processEvents();
  QString map = target;
  map.insert(map.lastIndexOf(QLatin1Char('.')), QStringLiteral("-mapa"));
  EXPECT_TRUE(window.grab().save(map));
}

}  // namespace
}  // namespace ostrelina::testing
