// The library registries as the main window opens them: straight on
// editing one record, as its "edit farm" does with the active farm (the
// saved change shows in the main window, a cancelled one changes nothing,
// and the registry closes either way), and from the ribbon.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include "app/library/farm_records.h"
#include "app/library/farm_registry_window.h"
#include "app/library/quotation_group_registry_window.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"

namespace ostrelina::testing {
namespace {

class MainWindowRegistries : public MainWindowTest {
protected:
  QString FarmName(int key) {
    return Scalar(QStringLiteral("SELECT NOME_FAZENDA FROM FAZENDA WHERE ID_FAZENDA = ?"), {key}).toString().trimmed();
  }
};

TEST_F(MainWindowRegistries, EditingTheActiveFarmShowsTheSavedNameAndACancelChangesNothing) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  const int farm = fazendas_->FazendaAtiva();
  ASSERT_GT(farm, 0);
  const QString before = FarmName(farm);
  ASSERT_EQ(janela.InfoCenario()->item(1, 0)->text(), before);

  bool closed = false;
  QuandoAbrir<FarmRegistryWindow>([&](FarmRegistryWindow& w) {
    EXPECT_TRUE(w.Farms().EmEdicao());
    EXPECT_EQ(w.Farms().ChaveAtual().toInt(), farm);
    w.Name()->setText(QStringLiteral("Fazenda \"Renomeada\" 50%"));
    emit w.Name()->editingFinished();
    MessageBoxAnswerer none({});
    w.SaveRecordAction()->trigger();
    EXPECT_TRUE(none.texts.isEmpty()) << none.texts.join(QLatin1Char('|')).toStdString();
    closed = !w.isVisible();
  });
  Acao("actnEditarFazenda")->trigger();
  EXPECT_TRUE(closed);
  EXPECT_EQ(FarmName(farm), QStringLiteral("Fazenda \"Renomeada\" 50%"));
  EXPECT_EQ(janela.InfoCenario()->item(1, 0)->text(), QStringLiteral("Fazenda \"Renomeada\" 50%"));

  QuandoAbrir<FarmRegistryWindow>([](FarmRegistryWindow& w) {
    w.Name()->setText(QStringLiteral("Descartado"));
    emit w.Name()->editingFinished();
    w.CancelRecordAction()->trigger();
  });
  Acao("actnEditarFazenda")->trigger();
  EXPECT_EQ(FarmName(farm), QStringLiteral("Fazenda \"Renomeada\" 50%"));
  EXPECT_NE(before, FarmName(farm));
}

// The ribbon's "Grupos de Cotação" opens the quotation-group registry.
TEST_F(MainWindowRegistries, TheRibbonOpensTheQuotationGroups) {
  Abrir();
  QString title;
  QuandoAbrir<QuotationGroupRegistryWindow>([&](QuotationGroupRegistryWindow& w) {
    title = w.windowTitle();
    w.close();
  });
  Acao("actnGrupoCotacao")->trigger();
  EXPECT_EQ(title, QStringLiteral("Cotação"));
}

}  // namespace
}  // namespace ostrelina::testing
