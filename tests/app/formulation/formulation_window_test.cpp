// The formulation workbench with real widgets over a real database and the
// real lp_solve: a share edit refreshes levels, comparison and performance;
// a relaxed least-cost request names the limits it misses; accepting stores
// the diet; the curve page draws the sweep. With OSTRELINA_CAPTURA set, the
// workbench, the least-cost dialog and the curve are saved as pictures
// beside it (docs/images/formulacao-*.png).

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QSpinBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QSqlQuery>
#include <QTimer>

#include "app/formulation/diet_wizard.h"
#include "app/formulation/food_picker_dialog.h"
#include "app/formulation/formulation_window.h"
#include "app/formulation/least_cost_dialog.h"
#include "app/formulation/performance_curve_window.h"
#include "app/formulation/number_text.h"
#include "ui/report/report_preview.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

// The diet whose stored shares the tests edit and reorder: feed 40 at 46 %, and feeds 45, 40, 129,
// 166, 211 in print order, as the assertions below read them back.
constexpr int kFeedlotDiet = 2;
// A diet the least-cost tests optimize; its feed 40 share is stored as 40, so an unchanged 40
// after a run proves nothing was written.
constexpr int kDietToFormulate = 3;

// Saves a picture only when OSTRELINA_CAPTURA is set. The picture goes into the directory of that
// path as "formulacao-<name>.png", not at the path itself.
void Capture(QWidget& window, const QString& name) {
  const QString destination = qEnvironmentVariable("OSTRELINA_CAPTURA");
  if (destination.isEmpty()) return;
  // The widget is shown and pending events run so the grab sees a laid-out window rather than an
  // unpolished one.
  window.show();
  QApplication::processEvents();
  const QString file = QFileInfo(destination).absoluteDir().filePath(QStringLiteral("formulacao-%1.png").arg(name));
  EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
}

// Looks a row up by the label in column 0 and returns the text of the given column of that row.
QString Cell(QTableWidget* table, const QString& label, int column) {
  for (int r = 0; r < table->rowCount(); ++r) {
    if (table->item(r, 0) && table->item(r, 0)->text() == label) return table->item(r, column)->text();
  }
  // With no such row, a readable placeholder comes back. Number turns it into -999, so the
  // comparison fails and names the missing label instead of stopping the test.
  return QStringLiteral("<sem linha %1>").arg(label);
}

// Answers the message boxes the window opens (their default button) and
// keeps their texts, while it lives.
class BoxAnswerer {
public:
  // The timer fires every 5 ms, also inside the event loop a modal box runs, so a box opened by a
  // call under test is answered before that call returns.
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Only a visible modal QMessageBox is answered, so other modal widgets and boxes that are
      // closing are left alone.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
        texts.push_back(box->text());
        // Clicking the default button closes the box the way Enter would. The text is kept first,
        // so `texts` lists the boxes in the order they opened.
        box->defaultButton()->click();
      }
    });
    timer_.start(5);
  }
  // Read by the tests after the call that opened the boxes. Its size tells how many boxes were
  // shown.
  std::vector<QString> texts;

private:
  QTimer timer_;
};

// Parses with the application's own number reader. Text it cannot read, such as "abc" or Cell's
// placeholder, becomes -999.
double Number(const QString& text) { return ReadNumber(text).value_or(-999); }

// Sets a constraint row of the dialog as a person would: "Usar Padrão" off,
// active, then the bounds.
void SetConstraint(LeastCostDialog& d, DietConstraintType t, const QString& min, const QString& max) {
  // Each constraint row sits at its DietConstraintType value, so the table's rows must follow that
  // enum's order.
  QTableWidget* table = d.Constraints();
  const int row = static_cast<int>(t);
  // Column 4 is "Usar Padrão". It is turned off before column 0 makes the row active and columns 2
  // and 3 take the minimum and maximum.
  table->item(row, 4)->setCheckState(Qt::Unchecked);
  table->item(row, 0)->setCheckState(Qt::Checked);
  table->item(row, 2)->setText(min);
  table->item(row, 3)->setText(max);
}

class FormulationWindowTest : public WorkflowDatabase {
protected:
  // Reads the share from INGREDIENTE, not from the grid, so it shows only what a save or an
  // accepted result wrote.
  double StoredShare(int diet, int feed) {
    return Scalar(QStringLiteral("SELECT PROPORCAO FROM INGREDIENTE WHERE ID_DIETA = ? AND ID_ALIMENTO = ?"),
                  {diet, feed})
        .toDouble();
  }
};

TEST_F(FormulationWindowTest, AShareEditRefreshesLevelsComparisonAndPerformance) {
  FormulationWindow w(*conexao_, kFeedlotDiet);
  w.show();
  // The title carries the stored diet's name.
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Formulação - Ração de terminação (confinamento)"));
  // Nothing is pending on opening, so saving is disabled until the first edit.
  EXPECT_FALSE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  // Baselines from column 1 (the diet's level). Column 2 of the levels table holds the
  // requirement.
  const double tdn = Number(Cell(w.LevelsTable(), QStringLiteral("NDT (% MS)"), 1));
  const QString cpRequirement = Cell(w.LevelsTable(), QStringLiteral("PB (% MS)"), 2);
  const double gain = Number(Cell(w.PerformanceTable(), QStringLiteral("Ganho de Peso Médio (kg/dia)"), 1));
  ASSERT_GT(gain, 0);
  ASSERT_FALSE(cpRequirement.isEmpty());

  // Grain 46 → 56 and silage 40 → 30, typed in the grid.
  w.Ingredients()->item(1, FormulationWindow::colShare)->setText(QStringLiteral("56"));
  // 46 + 40 becomes 56 + 30, so the shares still total 86 plus the rest, and the footer keeps
  // showing 100,000.
  w.Ingredients()->item(0, FormulationWindow::colShare)->setText(QStringLiteral("30"));
  EXPECT_GT(Number(Cell(w.LevelsTable(), QStringLiteral("NDT (% MS)"), 1)), tdn);
  // Column 3 of the levels table, the comparison against the requirement, is filled after the
  // edit.
  EXPECT_NE(Cell(w.LevelsTable(), QStringLiteral("PB (% MS)"), 3), QString());
  EXPECT_GT(Number(Cell(w.PerformanceTable(), QStringLiteral("Ganho de Peso Médio (kg/dia)"), 1)), gain);
  EXPECT_TRUE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  EXPECT_TRUE(w.Footer()->text().contains(QStringLiteral("100,000")));

  // A typing slip is refused and the share shown again as it was.
  BoxAnswerer boxes;
  // "abc" in row 2 is refused. The cell goes back to that feed's 10 %, written as NumberText(10,
  // 3) writes it.
  w.Ingredients()->item(2, FormulationWindow::colShare)->setText(QStringLiteral("abc"));
  EXPECT_EQ(w.Ingredients()->item(2, FormulationWindow::colShare)->text(), NumberText(10, 3));
  // Exactly one box is expected: the refusal, and no other message.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Informe um número."));

  // Saving stores the edit; the stored diet had not changed before.
  EXPECT_DOUBLE_EQ(StoredShare(kFeedlotDiet, 40), 46);
  // Before this save the database still held 46, so the window's edits are kept in memory until
  // Save.
  ASSERT_TRUE(w.Save());
  EXPECT_DOUBLE_EQ(StoredShare(kFeedlotDiet, 40), 56);
  // After saving, nothing is pending, so the action is disabled again.
  EXPECT_FALSE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  Capture(w, QStringLiteral("bancada"));
}

TEST_F(FormulationWindowTest, ARelaxedRequestNamesTheLimitsItMisses) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  bool ran = false;
  // Optimize opens the least-cost dialog and hands it to the callback in place of a person. The
  // callback's assertions run while the dialog is open.
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração para Custo Mínimo"));
    // Energy above 80 % needs the grain, whose fat passes 2 %.
    SetConstraint(d, ctTDN, QStringLiteral("80"), QStringLiteral("100"));
    SetConstraint(d, ctEE, QStringLiteral("0"), QStringLiteral("2"));
    // Formulate reports that it ran. A relaxed result is still a run, so the result text is
    // checked for which limits were missed.
    ASSERT_TRUE(d.Formulate());
    ran = true;
    const QString text = d.ResultText()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("deixa de atender"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EE")) || text.contains(QStringLiteral("NDT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("falta")) || text.contains(QStringLiteral("passa"))) << text.toStdString();
    // Accept stays disabled for a relaxed diet, so nothing can be stored from it.
    EXPECT_FALSE(d.AcceptButton()->isEnabled()) << "a relaxed diet is not stored";
    Capture(d, QStringLiteral("custo-minimo"));
  });
  // Guards against the callback never being called, which would leave every check inside unrun.
  ASSERT_TRUE(ran);
  EXPECT_DOUBLE_EQ(StoredShare(kDietToFormulate, 40), 40) << "nothing stored";
  // The constraints the person set are kept for the next request.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ATIVA_SN FROM RESTRICAO R JOIN MA_DIETA M ON M.ID_CENARIO = R.ID_CENARIO "
                                  "WHERE M.ID_DIETA = ? AND R.ID_RESTRICAO_VARIAVEL = 4"),
                {kDietToFormulate})
                .toString()
                .trimmed(),
            QStringLiteral("S"));
}

TEST_F(FormulationWindowTest, AcceptingStoresTheDietOrANewOne) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  std::vector<FormulatedShare> shares;
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    SetConstraint(d, ctTDN, QStringLiteral("72"), QStringLiteral("80"));
    ASSERT_TRUE(d.Formulate());
    // This time both limits can be met: a strict diet, not a relaxed one.
    ASSERT_TRUE(d.Outcome() && d.Outcome()->hasDiet && !d.Outcome()->relaxed) << d.ResultText()->text().toStdString();
    EXPECT_TRUE(d.ResultText()->text().contains(QStringLiteral("Dieta otimizada com sucesso")));
    shares = d.Outcome()->shares;
    // Accepting writes the solver's shares into the current diet.
    d.AcceptResult();
  });
  ASSERT_FALSE(shares.empty());
  double sum = 0;
  for (const FormulatedShare& s : shares) {
    // Each stored share must lie within 0.011 of the solver's share, while the stored shares
    // together must still sum to 100 within 1e-9.
    EXPECT_NEAR(StoredShare(kDietToFormulate, s.feedId), s.share, 0.011) << s.name;
    sum += StoredShare(kDietToFormulate, s.feedId);
  }
  EXPECT_NEAR(sum, 100, 1e-9);
  // An accepted result leaves nothing pending in the workbench.
  EXPECT_FALSE(w.Workbench().Pending());

  // "Cadastrar dieta otimizada": a name is required, then a new diet.
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    ASSERT_TRUE(d.Formulate());
    // With "Cadastrar dieta otimizada" checked and a name given, the result goes to a new diet and
    // the workbench switches to it.
    d.NewDietBox()->setChecked(true);
    d.NewDietName()->setText(QStringLiteral("Terminação formulada"));
    d.AcceptResult();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  EXPECT_EQ(w.Workbench().Diet().name, QStringLiteral("Terminação formulada"));
  // The workbench now holds a diet with a different id from the one it opened.
  EXPECT_NE(w.Workbench().Diet().id, kDietToFormulate);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM DIETA WHERE NOME_DIETA = ?"),
                   {QStringLiteral("Terminação formulada")})
                .toInt(),
            1);
}

TEST_F(FormulationWindowTest, TheCurvePageDrawsTheSweep) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  size_t levels = 0;
  // doTDNSens asks for the performance curve, so the dialog takes its curve title and produces a
  // sweep of levels.
  w.Optimize(doTDNSens, [&](LeastCostDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração para Curva de Desempenho"));
    ASSERT_TRUE(d.Formulate());
    ASSERT_TRUE(d.Sweep());
    levels = d.Sweep()->points.size();
    d.AcceptResult();
  });
  // At least three levels are needed for a curve, and the table below must show one row for each
  // level.
  ASSERT_GE(levels, 3u);
  auto* curve = w.findChild<PerformanceCurveWindow*>();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Table()->rowCount(), static_cast<int>(levels));
  // Five charts. The first, on tab 0, is the cost of gain.
  ASSERT_EQ(curve->Charts().size(), 5u);
  QChart* costOfGain = curve->Charts()[0]->chart();
  // The first series of that chart is a line of at least two points.
  auto* line = qobject_cast<QLineSeries*>(costOfGain->series().at(0));
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->count(), 2);
  // The marker series are found by objectName, whatever their position in the chart.
  bool cheapest = false, stop = false;
  for (QAbstractSeries* s : costOfGain->series()) {
    cheapest = cheapest || s->objectName() == QStringLiteral("ganhoMaisBarato");
    stop = stop || s->objectName() == QStringLiteral("semDietaEstrita");
  }
  EXPECT_TRUE(cheapest);
  EXPECT_TRUE(stop) << "the grain tops out below 90 % TDN";
  EXPECT_EQ(curve->Pages()->tabText(0), QStringLiteral("Custo do Ganho"));
  // Resized before the picture so the five charts are captured at a readable size.
  curve->resize(900, 600);
  Capture(*curve, QStringLiteral("curva"));
}

TEST_F(FormulationWindowTest, PickedFoodsAndPrintOrderAreSavedWithTheDiet) {
  FormulationWindow w(*conexao_, kFeedlotDiet);
  w.show();
  // Reads diet 2 (kFeedlotDiet) in ORDEM_IMPRESSAO order, so the saved print order can be compared
  // as a list.
  const auto storedFeeds = [this] {
    QSqlQuery q = conexao_->Conexao().exec(
        QStringLiteral("SELECT ID_ALIMENTO FROM INGREDIENTE WHERE ID_DIETA = 2 ORDER BY ORDEM_IMPRESSAO"));
    std::vector<int> feeds;
    while (q.next()) feeds.push_back(q.value(0).toInt());
    return feeds;
  };
  ASSERT_EQ(storedFeeds(), (std::vector<int>{45, 40, 129, 166, 211}));

  // Urea (166) goes back to the library; a searched food comes in with the
  // right arrow key; a hidden food cannot be moved.
  QString added;
  // PickFoods runs the food picker and passes it to the callback, and accept applies its Chosen
  // list to the diet.
  w.PickFoods([&](FoodPickerDialog& d) {
    EXPECT_EQ(d.Chosen()->count(), 5);
    for (int i = 0; i < d.Chosen()->count(); ++i) {
      // The urea is found by the feed id kept under Qt::UserRole, then selected, so Remove takes
      // it out.
      if (d.Chosen()->item(i)->data(Qt::UserRole).toInt() == 166) d.Chosen()->setCurrentRow(i);
    }
    d.Remove();
    EXPECT_EQ(d.Chosen()->count(), 4);
    // Searching hides the library items that do not match rather than removing them, so only
    // non-hidden items are checked and the first one is taken.
    d.Search()->setText(QStringLiteral("sorgo"));
    int shown = -1;
    for (int i = 0; i < d.Available()->count(); ++i) {
      if (!d.Available()->item(i)->isHidden()) {
        EXPECT_TRUE(d.Available()->item(i)->text().contains(QStringLiteral("sorgo"), Qt::CaseInsensitive));
        if (shown < 0) shown = i;
      }
    }
    ASSERT_GE(shown, 0) << "the library has a sorghum";
    added = d.Available()->item(shown)->text();
    d.Available()->setCurrentRow(shown);
    // The right arrow key on the library list moves its current item to the end of Chosen, at
    // index 4.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(d.Available(), &right);
    EXPECT_EQ(d.Chosen()->count(), 5);
    EXPECT_EQ(d.Chosen()->item(4)->text(), added);
    Capture(d, QStringLiteral("selecao"));
    d.accept();
  });
  // The grid now has 5 rows: the four kept foods and the new one last. The change makes saving
  // possible.
  ASSERT_EQ(w.Ingredients()->rowCount(), 5);
  EXPECT_EQ(w.Ingredients()->item(4, FormulationWindow::colName)->text(), added);
  EXPECT_TRUE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());

  // The new food takes the urea's 1 %; the premix (row 3) moves to the top.
  w.Ingredients()->item(4, FormulationWindow::colShare)->setText(QStringLiteral("1"));
  // Position shows the current row 1-based, so row 3 (feed 211) reads 4. Setting it to 1 moves
  // that food to the top.
  w.Ingredients()->setCurrentCell(3, FormulationWindow::colName);
  EXPECT_EQ(w.Position()->value(), 4);
  w.Position()->setValue(1);
  EXPECT_EQ(w.Ingredients()->item(0, FormulationWindow::colName)->text(), w.Workbench().Diet().ingredients[0].name);
  EXPECT_EQ(w.Workbench().Diet().ingredients[0].feedId, 211);
  // From 211, 45, 40, 129 and the new food, moving down once gives 45, 211, 40, 129 and the new
  // food, the order checked after the save.
  w.Action(QStringLiteral("actnDescerPosicao"))->trigger();  // premix back to 2
  ASSERT_TRUE(w.Save());
  const std::vector<int> feeds = storedFeeds();
  ASSERT_EQ(feeds.size(), 5u);
  EXPECT_EQ(feeds[0], 45);
  EXPECT_EQ(feeds[1], 211);
  EXPECT_EQ(feeds[2], 40);
  EXPECT_EQ(feeds[3], 129);
  // Removed from the grid means removed from INGREDIENTE on save.
  EXPECT_TRUE(std::find(feeds.begin(), feeds.end(), 166) == feeds.end()) << "the urea left the diet";
}

TEST_F(FormulationWindowTest, ConcentrateSettingsAndReportsAreReachedFromTheWorkbench) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  w.show();
  // "Formular Concentrado": no limit follows the animals' requirements.
  bool checked = false;
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    // The final `true` passed to Optimize asks for the concentrate, so the dialog reports
    // Concentrate().
    EXPECT_TRUE(d.Concentrate());
    for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
      // Each of these requirement boxes must be off and disabled. `checked` proves that at least
      // one of them was found by its text.
      for (const char* calc : {"PB", "PDR", "Ca", "P", "NNP", "Na"}) {
        if (box->text() != QLatin1String(calc)) continue;
        EXPECT_FALSE(box->isChecked()) << calc;
        EXPECT_FALSE(box->isEnabled()) << calc;
        checked = true;
      }
    }
    // The settings the dialog would use agree with the boxes: no protein requirement is applied.
    const FormulationSettings s = d.Settings();
    EXPECT_FALSE(s.requirements.crudeProtein || s.requirements.degradableProtein);
    d.reject();
  }, true);
  EXPECT_TRUE(checked);

  // "Configurações" opens the wizard on this diet; the technology added
  // there is stored with it.
  w.OpenSettings([](DietWizard& wizard) {
    EXPECT_EQ(wizard.NameEdit()->text(), QStringLiteral("Dieta de terminação (para formular)"));
    wizard.AddTechnologyRow();
    while (wizard.PaginaAtiva() != wizard.IndiceFim()) wizard.Avancar();
    wizard.Concluir();
  });
  // After the wizard closes, the workbench holds the diet with the technology the wizard stored.
  EXPECT_EQ(w.Workbench().Diet().technologies.size(), 1u);

  // The complete report of a diet whose shares do not sum to 100 is refused.
  BoxAnswerer boxes;
  bool previewed = false;
  w.ShowReport(true, [&](ReportPreviewDialog&) { previewed = true; });
  // The refusal is checked only when the shares differ from 100 by more than 0.01. Otherwise the
  // complete report may open.
  if (std::fabs(w.Workbench().ShareSum() - 100) > 0.01) {
    EXPECT_FALSE(previewed);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Para gerar o relatório da dieta")));
  }
  // The simple report is not subject to the share sum, so its preview opens in either case.
  w.ShowReport(false, [&](ReportPreviewDialog& preview) {
    Capture(preview, QStringLiteral("relatorio"));
    previewed = true;
  });
  EXPECT_TRUE(previewed);
}

}  // namespace
}  // namespace ostrelina
