// The formulation workbench with real widgets over a real database and the
// real lp_solve: a share edit refreshes levels, comparison and performance;
// a relaxed least-cost request names the limits it misses; accepting stores
// the diet; the curve page draws the sweep. With OSTRELINA_CAPTURA set, the
// workbench, the least-cost dialog and the curve are saved as pictures
// beside it (docs/images/formulacao-*.png).

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "app/formulation/formulation_window.h"
#include "app/formulation/least_cost_dialog.h"
#include "app/formulation/performance_curve_window.h"
#include "app/formulation/number_text.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

constexpr int kFeedlotDiet = 2;
constexpr int kDietToFormulate = 3;

void Capture(QWidget& window, const QString& name) {
  const QString destination = qEnvironmentVariable("OSTRELINA_CAPTURA");
  if (destination.isEmpty()) return;
  window.show();
  QApplication::processEvents();
  const QString file = QFileInfo(destination).absoluteDir().filePath(QStringLiteral("formulacao-%1.png").arg(name));
  EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
}

QString Cell(QTableWidget* table, const QString& label, int column) {
  for (int r = 0; r < table->rowCount(); ++r) {
    if (table->item(r, 0) && table->item(r, 0)->text() == label) return table->item(r, column)->text();
  }
  return QStringLiteral("<sem linha %1>").arg(label);
}

// Answers the message boxes the window opens (their default button) and
// keeps their texts, while it lives.
class BoxAnswerer {
public:
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
        texts.push_back(box->text());
        box->defaultButton()->click();
      }
    });
    timer_.start(5);
  }
  std::vector<QString> texts;

private:
  QTimer timer_;
};

double Number(const QString& text) { return ReadNumber(text).value_or(-999); }

// Sets a constraint row of the dialog as a person would: "Usar Padrão" off,
// active, then the bounds.
void SetConstraint(LeastCostDialog& d, DietConstraintType t, const QString& min, const QString& max) {
  QTableWidget* table = d.Constraints();
  const int row = static_cast<int>(t);
  table->item(row, 4)->setCheckState(Qt::Unchecked);
  table->item(row, 0)->setCheckState(Qt::Checked);
  table->item(row, 2)->setText(min);
  table->item(row, 3)->setText(max);
}

class FormulationWindowTest : public WorkflowDatabase {
protected:
  double StoredShare(int diet, int feed) {
    return Scalar(QStringLiteral("SELECT PROPORCAO FROM INGREDIENTE WHERE ID_DIETA = ? AND ID_ALIMENTO = ?"),
                  {diet, feed})
        .toDouble();
  }
};

TEST_F(FormulationWindowTest, AShareEditRefreshesLevelsComparisonAndPerformance) {
  FormulationWindow w(*conexao_, kFeedlotDiet);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Formulação - Ração de terminação (confinamento)"));
  EXPECT_FALSE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  const double tdn = Number(Cell(w.LevelsTable(), QStringLiteral("NDT (% MS)"), 1));
  const QString cpRequirement = Cell(w.LevelsTable(), QStringLiteral("PB (% MS)"), 2);
  const double gain = Number(Cell(w.PerformanceTable(), QStringLiteral("Ganho de Peso Médio (kg/dia)"), 1));
  ASSERT_GT(gain, 0);
  ASSERT_FALSE(cpRequirement.isEmpty());

  // Grain 46 → 56 and silage 40 → 30, typed in the grid.
  w.Ingredients()->item(1, FormulationWindow::colShare)->setText(QStringLiteral("56"));
  w.Ingredients()->item(0, FormulationWindow::colShare)->setText(QStringLiteral("30"));
  EXPECT_GT(Number(Cell(w.LevelsTable(), QStringLiteral("NDT (% MS)"), 1)), tdn);
  EXPECT_NE(Cell(w.LevelsTable(), QStringLiteral("PB (% MS)"), 3), QString());
  EXPECT_GT(Number(Cell(w.PerformanceTable(), QStringLiteral("Ganho de Peso Médio (kg/dia)"), 1)), gain);
  EXPECT_TRUE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  EXPECT_TRUE(w.Footer()->text().contains(QStringLiteral("100,000")));

  // A typing slip is refused and the share shown again as it was.
  BoxAnswerer boxes;
  w.Ingredients()->item(2, FormulationWindow::colShare)->setText(QStringLiteral("abc"));
  EXPECT_EQ(w.Ingredients()->item(2, FormulationWindow::colShare)->text(), NumberText(10, 3));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Informe um número."));

  // Saving stores the edit; the stored diet had not changed before.
  EXPECT_DOUBLE_EQ(StoredShare(kFeedlotDiet, 40), 46);
  ASSERT_TRUE(w.Save());
  EXPECT_DOUBLE_EQ(StoredShare(kFeedlotDiet, 40), 56);
  EXPECT_FALSE(w.Action(QStringLiteral("actnSalvar"))->isEnabled());
  Capture(w, QStringLiteral("bancada"));
}

TEST_F(FormulationWindowTest, ARelaxedRequestNamesTheLimitsItMisses) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  bool ran = false;
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração para Custo Mínimo"));
    // Energy above 80 % needs the grain, whose fat passes 2 %.
    SetConstraint(d, ctTDN, QStringLiteral("80"), QStringLiteral("100"));
    SetConstraint(d, ctEE, QStringLiteral("0"), QStringLiteral("2"));
    ASSERT_TRUE(d.Formulate());
    ran = true;
    const QString text = d.ResultText()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("deixa de atender"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EE")) || text.contains(QStringLiteral("NDT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("falta")) || text.contains(QStringLiteral("passa"))) << text.toStdString();
    EXPECT_FALSE(d.AcceptButton()->isEnabled()) << "a relaxed diet is not stored";
    Capture(d, QStringLiteral("custo-minimo"));
  });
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
    ASSERT_TRUE(d.Outcome() && d.Outcome()->hasDiet && !d.Outcome()->relaxed) << d.ResultText()->text().toStdString();
    EXPECT_TRUE(d.ResultText()->text().contains(QStringLiteral("Dieta otimizada com sucesso")));
    shares = d.Outcome()->shares;
    d.AcceptResult();
  });
  ASSERT_FALSE(shares.empty());
  double sum = 0;
  for (const FormulatedShare& s : shares) {
    EXPECT_NEAR(StoredShare(kDietToFormulate, s.feedId), s.share, 0.011) << s.name;
    sum += StoredShare(kDietToFormulate, s.feedId);
  }
  EXPECT_NEAR(sum, 100, 1e-9);
  EXPECT_FALSE(w.Workbench().Pending());

  // "Cadastrar dieta otimizada": a name is required, then a new diet.
  w.Optimize(doMinCDM, [&](LeastCostDialog& d) {
    ASSERT_TRUE(d.Formulate());
    d.NewDietBox()->setChecked(true);
    d.NewDietName()->setText(QStringLiteral("Terminação formulada"));
    d.AcceptResult();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  EXPECT_EQ(w.Workbench().Diet().name, QStringLiteral("Terminação formulada"));
  EXPECT_NE(w.Workbench().Diet().id, kDietToFormulate);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM DIETA WHERE NOME_DIETA = ?"),
                   {QStringLiteral("Terminação formulada")})
                .toInt(),
            1);
}

TEST_F(FormulationWindowTest, TheCurvePageDrawsTheSweep) {
  FormulationWindow w(*conexao_, kDietToFormulate);
  size_t levels = 0;
  w.Optimize(doTDNSens, [&](LeastCostDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração para Curva de Desempenho"));
    ASSERT_TRUE(d.Formulate());
    ASSERT_TRUE(d.Sweep());
    levels = d.Sweep()->points.size();
    d.AcceptResult();
  });
  ASSERT_GE(levels, 3u);
  auto* curve = w.findChild<PerformanceCurveWindow*>();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Table()->rowCount(), static_cast<int>(levels));
  ASSERT_EQ(curve->Charts().size(), 5u);
  QChart* costOfGain = curve->Charts()[0]->chart();
  auto* line = qobject_cast<QLineSeries*>(costOfGain->series().at(0));
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->count(), 2);
  bool cheapest = false, stop = false;
  for (QAbstractSeries* s : costOfGain->series()) {
    cheapest = cheapest || s->objectName() == QStringLiteral("ganhoMaisBarato");
    stop = stop || s->objectName() == QStringLiteral("semDietaEstrita");
  }
  EXPECT_TRUE(cheapest);
  EXPECT_TRUE(stop) << "the grain tops out below 90 % TDN";
  EXPECT_EQ(curve->Pages()->tabText(0), QStringLiteral("Custo do Ganho"));
  curve->resize(900, 600);
  Capture(*curve, QStringLiteral("curva"));
}

}  // namespace
}  // namespace ostrelina
