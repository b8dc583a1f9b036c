// The pasture importer's window over a real embedded database: the choices
// it requires, a pasture of another farm brought in on one of the
// receiving farm's plots, "Importar" of the pasture registry, and a
// pasture of the same farm brought in without a window.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/library/lookup_combo.h"
#include "app/library/pasture_import_dialog.h"
#include "app/library/pasture_records.h"
#include "app/library/pasture_registry_window.h"
#include "registry_fixture.h"

namespace ostrelina::testing {
namespace {

constexpr int kMarandu = 1;  // "Marandu (Piquete 1)", plot 1 of farm 1
constexpr int kMombaca = 3;  // "Mombaça (Piquete 3)", plot 3 of farm 1, only in scenario 2

class PastureImportDialogTest : public RegistryTest {
protected:
  // A second farm with one plot and a scenario of its own, without pastures.
  void AddOtherFarm() {
    Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, "
                        "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, "
                        "MES_INICIO_AGUA_PADRAO) VALUES (90, 'Fazenda Vizinha', -21, -55, '83611', 1, 5, 1, 10)"));
    Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, ID_SOLO, AREA) "
                        "VALUES (90, 90, 'Piquete Norte', 3, 15)"));
    Exec(QStringLiteral("INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, ID_FAZENDA, ID_TIPO_CENARIO, "
                        "ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, "
                        "STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO) "
                        "VALUES (90, 'Recria vizinha', 90, 1, 1, '2027-01-01', '2027-12-31', 12, 10, 250, 2, 'N', "
                        "'2027-01-01')"));
  }
  // The entry of the pasture list for a pasture as grown in a scenario.
  static QVariant Entry(PastureImportDialog& dialog, const QString& text) {
    for (int i = 0; i < dialog.Pasture()->count(); ++i)
      if (dialog.Pasture()->itemText(i) == text) return dialog.Pasture()->itemData(i);
    return {};
  }
  static void Press(PastureImportDialog& dialog) { dialog.ImportButton()->click(); }
};

TEST_F(PastureImportDialogTest, AnotherFarmsPastureNeedsEveryChoiceAndAPlotOfThisFarm) {
  AddOtherFarm();
  const int pastures = Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO"));
  PastureImportDialog dialog(*conexao_, 90);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Importador de Pastagem"));
  // The receiving farm comes chosen; it has no pastures yet.
  EXPECT_EQ(dialog.Farm()->Key().toInt(), 90);
  EXPECT_EQ(dialog.Pasture()->count(), 1);
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    Press(dialog);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("O campo Pastagem deve ser informado.")});
  }
  Choose(dialog.Farm(), 1);
  // Each pasture of the farm as grown in each scenario.
  const QVariant marandu = Entry(dialog, QStringLiteral("Marandu (Piquete 1) — Ciclo de dois anos com terminação em "
                                                        "confinamento"));
  ASSERT_TRUE(marandu.isValid());
  EXPECT_TRUE(Entry(dialog, QStringLiteral("Marandu (Piquete 1) — Recria a pasto com proteinado na seca")).isValid());
  Choose(dialog.Pasture(), marandu);
  EXPECT_EQ(dialog.Name()->text(), QStringLiteral("Marandu"));
  EXPECT_FALSE(dialog.Plot()->HasKey());
  const struct {
    std::function<void()> set;
    QString message;
  } steps[] = {
      {[] {}, QStringLiteral("O campo Gleba deve ser informado.")},
      {[&] {
         Choose(dialog.Plot(), 90);
         dialog.Name()->clear();
       },
       QStringLiteral("O campo Nova Pastagem deve ser informado.")},
  };
  for (const auto& step : steps) {
    step.set();
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    Press(dialog);
    EXPECT_EQ(boxes.texts, QStringList{step.message});
    EXPECT_TRUE(dialog.isVisible());
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), pastures);

  dialog.Name()->setText(QStringLiteral("Marandu da vizinha"));
  Capture(dialog, QStringLiteral("pastagem-importar"));
  MessageBoxAnswerer none({});
  Press(dialog);
  EXPECT_TRUE(none.texts.isEmpty()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const int key = dialog.ImportedKey();
  ASSERT_GT(key, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT NOME_CULTIVO || '/' || ID_FAZENDA || '/' || ID_GLEBA FROM CULTIVO "
                                  "WHERE ID_CULTIVO = ?"),
                   {key})
                .toString(),
            QStringLiteral("Marandu da vizinha/90/90"));
  // The rows of scenario 2, the scenario chosen in the list.
  EXPECT_EQ(Count(QStringLiteral("SELECT MASSA_INICIAL_FOLHAS FROM PASTAGEM WHERE ID_CENARIO = 90 AND ID_CULTIVO = ?"),
                  {key}),
            1500);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = 90 AND ID_CULTIVO = ?"),
                  {key}),
            12);
}

// "Importar" of the registry: the pasture of this farm keeps its plot, and
// the list shows the new pasture as the current one.
TEST_F(PastureImportDialogTest, ImportarOfTheRegistryShowsTheNewPasture) {
  PastureRegistryWindow w(*conexao_, kCenarioConfinamento);
  w.show();
  EXPECT_TRUE(w.ImportAction()->isEnabled());
  QTimer timer;
  int shown = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<PastureImportDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->property("answered").toBool()) return;
    dialog->setProperty("answered", true);
    ++shown;
    Choose(dialog->Pasture(), Entry(*dialog, QStringLiteral("Mombaça (Piquete 3) — Ciclo de dois anos com terminação "
                                                           "em confinamento")));
    EXPECT_EQ(dialog->Plot()->Key().toInt(), 3);
    QTimer::singleShot(0, dialog->ImportButton(), &QPushButton::click);
  });
  timer.start(5);
  w.ImportAction()->trigger();
  EXPECT_EQ(shown, 1);
  PastureRecords& p = w.Pastures();
  ASSERT_EQ(p.QuantidadeRegistros(), 1);
  EXPECT_EQ(p.RegistroAtual(), 0);
  EXPECT_EQ(p.Text(0, QStringLiteral("NOME_CULTIVO")), QStringLiteral("Mombaça"));
  EXPECT_EQ(p.Value(0, QStringLiteral("ID_GLEBA")).toInt(), 3);
  EXPECT_DOUBLE_EQ(p.TotalMass(0), 1800 + 2400 + 1200);
  // Not while a pasture is being edited.
  w.EditRecordAction()->trigger();
  EXPECT_FALSE(w.ImportAction()->isEnabled());
}

// The scenario wizard's way in: a pasture of the same farm is brought in at
// once; one of another farm goes through the window, and cancelling it
// brings nothing.
TEST_F(PastureImportDialogTest, ImportPastureIntoAsksOnlyForAnotherFarm) {
  const int key = ImportPastureInto(*conexao_, kCenarioConfinamento, kMombaca, -1, QStringLiteral("Mombaça"), nullptr);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_GLEBA FROM CULTIVO WHERE ID_CULTIVO = ?"), {key}).toInt(), 3);

  AddOtherFarm();
  const int pastures = Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO"));
  QTimer timer;
  QString name;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<PastureImportDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->property("answered").toBool()) return;
    dialog->setProperty("answered", true);
    name = dialog->Name()->text();
    QTimer::singleShot(0, dialog, &QDialog::reject);
  });
  timer.start(5);
  EXPECT_EQ(ImportPastureInto(*conexao_, 90, kMarandu, kCenarioSeca, QStringLiteral("Marandu"), nullptr), -1);
  EXPECT_EQ(name, QStringLiteral("Marandu"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), pastures);
}

}  // namespace
}  // namespace ostrelina::testing
