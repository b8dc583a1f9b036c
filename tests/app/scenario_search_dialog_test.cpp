// "Consulta de Cenários": its four search pages, the details of the current
// scenario, deleting from the result, and the grouping and filter row it
// shares with the other search windows, over a copy of the seeded database.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>

#include <set>

#include "app/scenario_search_dialog.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class ConsultaCenarios : public WorkflowDatabase {
protected:
  std::vector<int> Codigos(const ScenarioSearchDialog& consulta) {
    std::vector<int> codigos;
    for (const ScenarioQueryRow& c : consulta.Linhas()) codigos.push_back(c.ID_CENARIO);
    std::sort(codigos.begin(), codigos.end());
    return codigos;
  }
};

TEST_F(ConsultaCenarios, EachPageSearchesAndAPageWithoutItsInputKeepsTheResult) {
  ActiveScenario cenarios(*conexao_);
  ScenarioSearchDialog consulta(cenarios);
  // First the scenarios accessed last: the farm's growing/finishing ones,
  // not the diets' formulation scenarios.
  EXPECT_EQ(Codigos(consulta), (std::vector<int>{1, 2, 3}));

  consulta.Paginas()->setCurrentIndex(ScenarioSearchDialog::pgTexto);
  consulta.Texto()->setText(QStringLiteral("CICLO"));
  consulta.Pesquisar();
  EXPECT_EQ(Codigos(consulta), std::vector<int>{kCenarioDoisAnos});

  // No farm chosen: nothing is searched.
  consulta.Paginas()->setCurrentIndex(ScenarioSearchDialog::pgFazenda);
  consulta.Pesquisar();
  EXPECT_EQ(Codigos(consulta), std::vector<int>{kCenarioDoisAnos});
  consulta.Fazenda()->setCurrentIndex(consulta.Fazenda()->findText(QStringLiteral("Fazenda Demonstração")));
  consulta.Pesquisar();
  EXPECT_EQ(Codigos(consulta), (std::vector<int>{1, 2, 3}));

  consulta.Paginas()->setCurrentIndex(ScenarioSearchDialog::pgCliente);
  consulta.Cliente()->setCurrentIndex(consulta.Cliente()->findText(QStringLiteral("Cliente demonstração")));
  consulta.Pesquisar();
  EXPECT_EQ(Codigos(consulta), (std::vector<int>{1, 2, 3}));

  // An access this afternoon is found by a period that ends today.
  Exec(QStringLiteral("UPDATE CENARIO SET DATA_ULTIMO_ACESSO = ? WHERE ID_CENARIO = 3"),
       {QDateTime(QDate::currentDate(), QTime(15, 30))});
  consulta.Paginas()->setCurrentIndex(ScenarioSearchDialog::pgPeriodo);
  consulta.OpcaoData()->setCurrentIndex(ActiveScenario::odUltimoAcesso);
  consulta.UsarInicio()->setChecked(true);
  consulta.De()->setDate(QDate::currentDate());
  consulta.Ate()->setDate(QDate::currentDate());
  consulta.Pesquisar();
  EXPECT_EQ(Codigos(consulta), std::vector<int>{kCenarioConfinamento});
}

TEST_F(ConsultaCenarios, DetailsFollowTheCurrentRowAndExcluirDeletesAndSearchesAgain) {
  ActiveScenario cenarios(*conexao_);
  ScenarioSearchDialog consulta(cenarios);
  consulta.Paginas()->setCurrentIndex(ScenarioSearchDialog::pgFazenda);
  consulta.Fazenda()->setCurrentIndex(1);
  consulta.Pesquisar();
  ASSERT_TRUE(consulta.IrPara(kCenarioDoisAnos));
  consulta.Detalhes()->setCurrentWidget(consulta.Alimentacao());
  ASSERT_EQ(consulta.Alimentacao()->rowCount(), 5);
  EXPECT_EQ(consulta.Alimentacao()->item(0, 0)->text(), QStringLiteral("Pastejo/Suplemento"));
  EXPECT_EQ(consulta.Alimentacao()->item(0, 7)->text(), QStringLiteral("Não"));
  consulta.Detalhes()->setCurrentWidget(consulta.Tecnologia());
  EXPECT_EQ(consulta.Tecnologia()->rowCount(), 1);
  ASSERT_TRUE(consulta.IrPara(kCenarioSeca));
  EXPECT_EQ(consulta.Tecnologia()->rowCount(), 0);

  interaction_.answer = true;
  consulta.BotaoExcluir()->click();
  ASSERT_EQ(interaction_.questions.size(), 1u);
  EXPECT_EQ(Codigos(consulta), (std::vector<int>{2, 3}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO WHERE ID_CENARIO = 1")).toInt(), 0);
}

// Grouped by lot, the grid shows one heading per lot with its scenarios
// under it; a heading is no scenario to choose. The filter row keeps the
// rows holding its text in any column.
TEST_F(ConsultaCenarios, TheResultIsGroupedAndFilteredAndAHeadingIsNoChoice) {
  ActiveScenario cenarios(*conexao_);
  ScenarioSearchDialog consulta(cenarios);
  ASSERT_EQ(Codigos(consulta), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(consulta.PrintAction()->isEnabled());
  EXPECT_TRUE(consulta.ExportAction()->isEnabled());
  EXPECT_FALSE(consulta.NewAction()->isEnabled());
  std::set<QString> lotes;
  for (const ScenarioQueryRow& c : consulta.Linhas()) lotes.insert(c.IDENTIFICACAO_LOTE);
  ASSERT_GT(lotes.size(), 1u);

  consulta.Agrupar(ScenarioSearchDialog::colLote);
  QTreeView* grade = consulta.StandardSearchWindow::Grade();
  QAbstractItemModel* mostrado = grade->model();
  ASSERT_EQ(mostrado->rowCount(), static_cast<int>(lotes.size()));
  int sob = 0;
  for (int g = 0; g < mostrado->rowCount(); ++g) sob += mostrado->rowCount(mostrado->index(g, 0));
  EXPECT_EQ(sob, 3);
  grade->setCurrentIndex(mostrado->index(0, 0));
  EXPECT_FALSE(consulta.BotaoSelecionar()->isEnabled());
  consulta.EditAction()->trigger();
  EXPECT_EQ(consulta.CenarioEscolhido(), -1);
  ASSERT_TRUE(consulta.IrPara(kCenarioConfinamento));
  EXPECT_TRUE(consulta.BotaoSelecionar()->isEnabled());
  consulta.Agrupar(-1);

  consulta.FilterAction()->trigger();
  ASSERT_NE(consulta.LinhaFiltro(), nullptr);
  consulta.LinhaFiltro()->setText(QStringLiteral("(100 DIAS)"));
  EXPECT_EQ(grade->model()->rowCount(), 1);
  EXPECT_FALSE(consulta.IrPara(kCenarioSeca));
  ASSERT_TRUE(consulta.IrPara(kCenarioConfinamento));
  consulta.EditAction()->trigger();
  EXPECT_EQ(consulta.CenarioEscolhido(), kCenarioConfinamento);
}

}  // namespace
}  // namespace ostrelina::testing
