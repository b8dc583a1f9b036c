// The diet wizard with real widgets over a real database: the technologies
// page stores its rows with the diet (a whole-period row over the feeding
// period), a bad row is refused and leaves the stored diet as it was, and
// "Carregar" copies the animals, the feeding period and the technologies of
// another scenario.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include "app/formulation/diet_wizard.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

constexpr int kDietToFormulate = 3;
constexpr int kFeedlotScenario = 3;  // a farm's feedlot: lot 3, 120 head, 380 → 520 kg, ionophore all along

void Finish(DietWizard& wizard) {
  while (wizard.PaginaAtiva() != wizard.IndiceFim()) wizard.Avancar();
  wizard.Concluir();
}

class DietWizardTest : public WorkflowDatabase {
protected:
  int Count(const QString& sql, const QVariantList& values) { return Scalar(sql, values).toInt(); }
  int ScenarioOf(int diet) {
    return Scalar(QStringLiteral("SELECT ID_CENARIO FROM MA_DIETA WHERE ID_DIETA = ?"), {diet}).toInt();
  }
};

TEST_F(DietWizardTest, TheTechnologiesPageStoresItsRowsAndRefusesABadOne) {
  const int scenario = ScenarioOf(kDietToFormulate);
  {
    DietWizard wizard(*conexao_, kDietToFormulate);
    wizard.Duration()->setValue(120);
    wizard.AddTechnologyRow();
    wizard.AddTechnologyRow();
    QTableWidget* t = wizard.Technologies();
    ASSERT_EQ(t->rowCount(), 2);
    qobject_cast<QComboBox*>(t->cellWidget(1, DietWizard::tcName))->setCurrentIndex(1);
    t->item(0, DietWizard::tcWhole)->setCheckState(Qt::Checked);
    EXPECT_FALSE(t->item(0, DietWizard::tcStart)->flags().testFlag(Qt::ItemIsEnabled)) << "the whole period has no days";
    t->item(1, DietWizard::tcStart)->setText(QStringLiteral("130"));  // after the feeding ends
    EXPECT_THROW(Finish(wizard), EDietInput);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TECNOLOGIA_USADA WHERE ID_CENARIO = ?"), {scenario}), 0);
    t->item(1, DietWizard::tcStart)->setText(QStringLiteral("20"));
    t->item(1, DietWizard::tcDuration)->setText(QStringLiteral("30"));
    t->item(1, DietWizard::tcPrice)->setText(QStringLiteral("0,15"));
    Finish(wizard);
    EXPECT_EQ(wizard.CreatedDiet(), kDietToFormulate);
  }
  QSqlQuery q = conexao_->Conexao().exec(
      QStringLiteral("SELECT TU.PERIODO_COMPLETO, TU.DURACAO, TU.DATA_INICIO - C.DATA_INICIO, TU.PRECO "
                     "FROM TECNOLOGIA_USADA TU JOIN CENARIO C ON C.ID_CENARIO = TU.ID_CENARIO "
                     "WHERE TU.ID_CENARIO = %1 ORDER BY TU.DATA_INICIO, TU.ID_TECNOLOGIA")
          .arg(scenario));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("S"));
  EXPECT_EQ(q.value(1).toInt(), 120) << "over the feeding period";
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("N"));
  EXPECT_EQ(q.value(1).toInt(), 30);
  EXPECT_EQ(q.value(2).toInt(), 20);
  EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.15);
  EXPECT_FALSE(q.next());

  // Opened again, the wizard shows the stored rows.
  DietWizard again(*conexao_, kDietToFormulate);
  EXPECT_EQ(again.Technologies()->rowCount(), 2);
  EXPECT_EQ(again.Duration()->value(), 120);
}

TEST_F(DietWizardTest, LoadingAnotherScenarioCopiesAnimalsPeriodAndTechnologies) {
  DietWizard wizard(*conexao_);
  wizard.NameEdit()->setText(QStringLiteral("Copiada do confinamento"));
  const int source = wizard.SourceScenarios()->findData(kFeedlotScenario);
  ASSERT_GE(source, 0) << "a farm's scenario with a feedlot period can be copied";
  wizard.SourceScenarios()->setCurrentIndex(source);
  QTimer answer;  // the confirmation "Configurações carregadas com sucesso."
  QString shown;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  answer.start(5);
  ASSERT_TRUE(wizard.LoadOtherScenario());
  EXPECT_EQ(shown, QStringLiteral("Configurações carregadas com sucesso."));
  EXPECT_EQ(wizard.NameEdit()->text(), QStringLiteral("Copiada do confinamento")) << "the name stays";
  EXPECT_EQ(wizard.LotCombo()->currentData().toInt(), 3);
  EXPECT_DOUBLE_EQ(wizard.InitialWeight()->value(), 380);
  EXPECT_DOUBLE_EQ(wizard.FinalWeight()->value(), 520);
  EXPECT_EQ(wizard.Duration()->value(), 100);
  ASSERT_EQ(wizard.Technologies()->rowCount(), 1);
  EXPECT_EQ(wizard.Technologies()->item(0, DietWizard::tcWhole)->checkState(), Qt::Checked);

  // The farm's 520 kg pass 95 % of this breed's mature weight: the diet's
  // own check refuses them and nothing is stored until they are lowered.
  EXPECT_THROW(Finish(wizard), EDietInput);
  EXPECT_EQ(wizard.CreatedDiet(), 0);
  wizard.FinalWeight()->setValue(480);
  Finish(wizard);
  const int diet = wizard.CreatedDiet();
  ASSERT_GT(diet, 0);
  const int scenario = ScenarioOf(diet);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TECNOLOGIA_USADA WHERE ID_CENARIO = ? AND ID_TECNOLOGIA = 1"),
                  {scenario}),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT QTDE_ANIMAIS FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {scenario}), 120);
}

}  // namespace
}  // namespace ostrelina
