// The wizard, search and assistant bases with real widgets.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include "common/sim_exceptions.h"
#include "message_box_answerer.h"
#include "qt_print.h"
#include "ui/forms/standard_assistant.h"
#include "ui/forms/standard_search_window.h"
#include "ui/forms/standard_wizard.h"

namespace ostrelina {
namespace {

using testing::MessageBoxAnswerer;

struct WizardFixture {
  WizardFixture() {
    wizard.InserirPagina(new QWidget, QStringLiteral("Lote"));
    wizard.InserirPagina(new QWidget, QStringLiteral("Alimentação"));
    wizard.show();
  }
  std::vector<bool> Enabled() const {
    return {wizard.BackAction()->isEnabled(), wizard.NextAction()->isEnabled(), wizard.FinishAction()->isEnabled(),
            wizard.CancelAction()->isEnabled()};
  }
  StandardWizard wizard;
};

TEST(FormPadraoWizard, ActionsAndHeaderFollowThePage) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  ASSERT_EQ(w.IndiceProcessar(), 2);
  ASSERT_EQ(w.IndiceFim(), 3);
  EXPECT_EQ(w.BackAction()->text(), QStringLiteral("< Voltar"));
  EXPECT_EQ(w.NextAction()->text(), QStringLiteral("Avançar >"));
  EXPECT_EQ(w.FinishAction()->text(), QStringLiteral("Concluir"));
  EXPECT_EQ(w.CancelAction()->text(), QStringLiteral("&Cancelar"));

  struct Row {
    int page;
    std::vector<bool> enabled;  // Voltar, Avançar, Concluir, Cancelar
    bool header;
  };
  const Row rows[] = {
      {0, {false, true, false, true}, true},
      {1, {true, true, false, true}, true},
      {2, {true, false, false, true}, false},  // Processar
      {3, {false, false, true, false}, false},  // Fim
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    w.SelecionarPagina(r.page);
    EXPECT_EQ(f.Enabled(), r.enabled);
    EXPECT_EQ(w.Cabecalho()->isVisible(), r.header);
  }
  w.SelecionarPagina(1);
  EXPECT_EQ(w.SecaoCabecalho()->text(), QStringLiteral("Alimentação"));
}

TEST(FormPadraoWizard, ProcessingRunsOnProcessarThenShowsFimAndConcluirAccepts) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  int pageDuringWork = -1;
  bool busyDuringWork = false;
  w.OnProcessar = [&] {
    pageDuringWork = w.PaginaAtiva();
    busyDuringWork = w.AnimacaoAtiva();
  };
  w.SelecionarPagina(1);
  w.NextAction()->trigger();
  EXPECT_EQ(pageDuringWork, w.IndiceProcessar());
  EXPECT_TRUE(busyDuringWork);
  EXPECT_FALSE(w.AnimacaoAtiva());
  EXPECT_EQ(w.PaginaAtiva(), w.IndiceFim());
  w.FinishAction()->trigger();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
}

TEST(FormPadraoWizard, FailedProcessingGoesBackStopsTheAnimationAndTellsThePerson) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  w.OnProcessar = [] { throw Exception("Lote sem animais."); };
  w.SelecionarPagina(1);
  EXPECT_THROW(w.Avancar(), Exception);
  EXPECT_EQ(w.PaginaAtiva(), 1);
  EXPECT_FALSE(w.AnimacaoAtiva());

  MessageBoxAnswerer answers({"OK"});
  w.NextAction()->trigger();
  EXPECT_EQ(answers.texts, QStringList{"Lote sem animais."});
  EXPECT_EQ(w.PaginaAtiva(), 1);
}

TEST(FormPadraoWizard, CancelarAsksAndClosesOnlyOnSim) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  {
    MessageBoxAnswerer answers({"Não"});
    w.CancelAction()->trigger();
    EXPECT_EQ(answers.texts, QStringList{"Deseja realmente cancelar a configuração?"});
  }
  EXPECT_TRUE(w.isVisible());
  {
    MessageBoxAnswerer answers({"Sim"});
    w.CancelAction()->trigger();
  }
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(FormPadraoWizard, WaitingPanelStaysCentredInTheProcessingPanel) {
  WizardFixture f;
  f.wizard.SelecionarPagina(f.wizard.IndiceProcessar());
  QWidget* panel = f.wizard.PainelProcessamento();
  QWidget* waiting = f.wizard.PainelAguarde();
  for (QSize size : {QSize(401, 301), QSize(640, 480)}) {
    panel->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(waiting->x(), (size.width() - waiting->width()) / 2);
    EXPECT_EQ(waiting->y(), (size.height() - waiting->height()) / 2);
  }
}

class TestSearchWindow : public StandardSearchWindow {
public:
  TestSearchWindow() { SetResultado(&model); }
  void Pesquisar() override {
    ++searches;
    model.clear();
    auto* group = new QStandardItem(QStringLiteral("Fazenda Boa Vista"));
    group->appendRow(new QStandardItem(QStringLiteral("Cenário 1")));
    model.appendRow(group);
    StandardSearchWindow::Pesquisar();
  }
  void FecharResultado() override {
    ++closes;
    model.clear();
  }
  QStandardItemModel model;
  int searches = 0;
  int closes = 0;
};

TEST(ConsultaPadrao, PrintAndAlterFollowOfferedActionsAndResultRows) {
  TestSearchWindow form;
  form.show();
  EXPECT_EQ(form.SearchAction()->text(), QStringLiteral("Pesquisar - [F5]"));
  EXPECT_EQ(form.SearchAction()->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(form.EditAction()->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(form.CloseAction()->text(), QStringLiteral("&Fechar"));
  EXPECT_EQ(form.Criterios()->tabText(0), QStringLiteral("Dados Da Pesquisa"));

  EXPECT_FALSE(form.PrintAction()->isEnabled()) << "nothing to print yet";
  EXPECT_FALSE(form.EditAction()->isEnabled());
  form.SearchAction()->trigger();
  EXPECT_TRUE(form.PrintAction()->isEnabled());
  EXPECT_TRUE(form.EditAction()->isEnabled());
  EXPECT_TRUE(form.Grade()->isExpanded(form.Grade()->model()->index(0, 0))) << "the base expands the groups";

  form.SetAcaoOferecida(form.PrintAction(), false);
  EXPECT_FALSE(form.PrintAction()->isEnabled());
  EXPECT_FALSE(form.EditAction()->isEnabled()) << "Alterar follows Imprimir";
  form.SearchAction()->trigger();
  EXPECT_FALSE(form.PrintAction()->isEnabled()) << "withdrawn for good";
}

TEST(ConsultaPadrao, EnterReachingTheFormSearchesAndClosingDropsTheResult) {
  TestSearchWindow form;
  form.show();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  EXPECT_EQ(form.searches, 1);
  EXPECT_TRUE(form.isVisible()) << "Enter is consumed, not a default button";

  form.GridLinesAction()->trigger();
  EXPECT_TRUE(form.GridLinesAction()->isChecked());
  EXPECT_TRUE(form.LinhasDeGrade());
  form.FilterAction()->trigger();
  EXPECT_TRUE(form.LinhaFiltroVisivel());
  form.FooterAction()->trigger();
  EXPECT_TRUE(form.RodapeVisivel());

  form.CloseAction()->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.closes, 1);
  EXPECT_EQ(form.model.rowCount(), 0);
}

TEST(PadraoAssistente, ClosingAsksUnlessFinishedOrCancelled) {
  {
    StandardAssistant a;
    a.show();
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Assistente"));
    EXPECT_FALSE(a.FinalizadoComSucesso());
    EXPECT_FALSE(a.Cancelado());
    {
      MessageBoxAnswerer answers({"Não"});
      a.CloseAction()->trigger();
      EXPECT_EQ(answers.texts, QStringList{"Tem certeza que deseja cancelar?"});
    }
    EXPECT_TRUE(a.isVisible());
    {
      MessageBoxAnswerer answers({"Sim"});
      a.close();
    }
    EXPECT_FALSE(a.isVisible());
  }
  {
    StandardAssistant a;
    a.show();
    MessageBoxAnswerer answers({});
    a.CancelAction()->trigger();
    EXPECT_TRUE(a.Cancelado());
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
  }
  {
    StandardAssistant a;
    a.show();
    a.SetFinalizadoComSucesso(true);
    MessageBoxAnswerer answers({});
    a.FinishAction()->trigger();
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
  }
}

TEST(PadraoAssistente, PagesMoveForwardAndBackWithinBounds) {
  StandardAssistant a;
  for (const char* caption : {"Origem", "Registros", "Fim"}) a.AdicionarAba(new QWidget, QString::fromUtf8(caption));
  a.show();
  EXPECT_FALSE(a.Conteudo()->tabBar()->isVisible());
  a.BackAction()->trigger();
  EXPECT_EQ(a.Conteudo()->currentIndex(), 0);
  a.NextAction()->trigger();
  a.NextAction()->trigger();
  a.NextAction()->trigger();
  EXPECT_EQ(a.Conteudo()->currentIndex(), 2);
  a.CarregarImagemAssistente(1);
  EXPECT_EQ(a.IndiceImagem(), 1);
  StandardAssistant::DesabilitarAcao({a.BackAction(), a.NextAction()});
  EXPECT_FALSE(a.BackAction()->isEnabled());
  EXPECT_FALSE(a.NextAction()->isEnabled());
  StandardAssistant::HabilitarAcao({a.NextAction()});
  EXPECT_TRUE(a.NextAction()->isEnabled());
}

}  // namespace
}  // namespace ostrelina
