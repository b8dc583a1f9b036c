// Comparison groups in the selection window: the selection is kept under a
// name and comes back when the group is opened in a later comparison; a
// name already taken is replaced only when the person agrees.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "app/comparison_panel.h"
#include "app/comparison_selection_dialog.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_groups.h"

namespace ostrelina::testing {
namespace {

class GruposDeComparacao : public MainWindowTest {
protected:
  // Opens the comparison's selection window and runs `passo` on it.
  void Selecionar(std::function<void(ComparisonSelectionDialog&)> passo) {
    QuandoAbrir<ComparisonSelectionDialog>(passo);
    Acao("actnCompararCenarios")->trigger();
  }
  static QStringList Itens(const QListWidget& lista) {
    QStringList itens;
    for (int i = 0; i < lista.count(); ++i) itens << lista.item(i)->text();
    return itens;
  }
};

TEST_F(GruposDeComparacao, ASavedGroupIsTheSelectionOfALaterComparison) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  QStringList escolhidos;
  Selecionar([&](ComparisonSelectionDialog& s) {
    ASSERT_NE(s.Grupos(), nullptr);
    EXPECT_EQ(s.Grupos()->count(), 0);
    EXPECT_FALSE(s.BotaoAbrirGrupo()->isEnabled());
    // Only the confinement scenario joins the one compared with.
    for (int i = 0; i < s.Candidatos()->count(); ++i) {
      if (s.Candidatos()->item(i)->data(Qt::UserRole).toInt() == kCenarioConfinamento) s.Candidatos()->setCurrentRow(i);
    }
    s.BotaoIncluir()->click();
    escolhidos = Itens(*s.Selecionados());
    EXPECT_TRUE(s.SalvarGrupo(QStringLiteral("  Seca e confinamento ")));
    EXPECT_EQ(s.Grupos()->currentText(), QStringLiteral("Seca e confinamento"));
    s.BotaoCancelar()->click();
  });
  ASSERT_EQ(escolhidos.size(), 1);
  ComparisonGroups grupos(*conexao_);
  const auto salvo = grupos.FindByName(QStringLiteral("seca e CONFINAMENTO"));
  ASSERT_TRUE(salvo.has_value());
  EXPECT_EQ(grupos.Members(salvo->id), (std::vector<int>{kCenarioSeca, kCenarioConfinamento}));

  // Later, from the same scenario: everything included, then the group.
  Selecionar([&](ComparisonSelectionDialog& s) {
    while (s.Candidatos()->count() > 0) {
      s.Candidatos()->setCurrentRow(0);
      s.BotaoIncluir()->click();
    }
    ASSERT_EQ(s.Grupos()->count(), 1);
    s.BotaoAbrirGrupo()->click();
    EXPECT_EQ(Itens(*s.Selecionados()), escolhidos);
    EXPECT_EQ(s.GrupoAtual(), QStringLiteral("Seca e confinamento"));
    s.BotaoConfirmar()->click();
  });
  ScenarioComparison* comparacao = janela.findChild<ComparisonPanel*>()->Comparacao();
  ASSERT_NE(comparacao, nullptr);
  ASSERT_EQ(comparacao->Selecionados().size(), 2u);
  EXPECT_EQ(comparacao->Selecionados()[0].ID_CENARIO, kCenarioSeca);
  EXPECT_EQ(comparacao->Selecionados()[1].ID_CENARIO, kCenarioConfinamento);
  EXPECT_EQ(comparacao->NomeGrupo(), QStringLiteral("Seca e confinamento")) << "the report names the group";

  // A selection changed after opening the group is no longer the group.
  Selecionar([&](ComparisonSelectionDialog& s) {
    s.BotaoAbrirGrupo()->click();
    s.Candidatos()->setCurrentRow(0);
    s.BotaoIncluir()->click();
    EXPECT_EQ(s.GrupoAtual(), QString());
    s.BotaoConfirmar()->click();
  });
  comparacao = janela.findChild<ComparisonPanel*>()->Comparacao();
  ASSERT_NE(comparacao, nullptr);
  EXPECT_EQ(comparacao->Selecionados().size(), 3u);
  EXPECT_EQ(comparacao->NomeGrupo(), QString());
}

TEST_F(GruposDeComparacao, ANameTakenIsReplacedOnlyWhenThePersonAgrees) {
  ComparisonGroups grupos(*conexao_);
  const int existente = grupos.Save(QStringLiteral("Todos"), {kCenarioSeca, kCenarioDoisAnos, kCenarioConfinamento});
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  Selecionar([&](ComparisonSelectionDialog& s) {
    {
      MessageBoxAnswerer respostas({"Não"});
      EXPECT_FALSE(s.SalvarGrupo(QStringLiteral("todos")));
      EXPECT_EQ(respostas.texts.size(), 1);
    }
    EXPECT_EQ(grupos.Members(existente).size(), 3u);
    MessageBoxAnswerer respostas({"Sim"});
    EXPECT_TRUE(s.SalvarGrupo(QStringLiteral("todos")));
    s.BotaoCancelar()->click();
  });
  // The one group, now with the scenario compared with alone.
  ASSERT_EQ(grupos.List().size(), 1u);
  EXPECT_EQ(grupos.List()[0].id, existente);
  EXPECT_EQ(grupos.Members(existente), std::vector<int>{kCenarioDoisAnos});
}

}  // namespace
}  // namespace ostrelina::testing
