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
    return {wizard.actnVoltar()->isEnabled(), wizard.actnAvancar()->isEnabled(), wizard.actnConcluir()->isEnabled(),
            wizard.actnCancelar()->isEnabled()};
  }
  StandardWizard wizard;
};

TEST(FormPadraoWizard, ActionsAndHeaderFollowThePage) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  ASSERT_EQ(w.IndiceProcessar(), 2);
  ASSERT_EQ(w.IndiceFim(), 3);
  EXPECT_EQ(w.actnVoltar()->text(), QStringLiteral("< Voltar"));
  EXPECT_EQ(w.actnAvancar()->text(), QStringLiteral("Avançar >"));
  EXPECT_EQ(w.actnConcluir()->text(), QStringLiteral("Concluir"));
  EXPECT_EQ(w.actnCancelar()->text(), QStringLiteral("&Cancelar"));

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
  w.actnAvancar()->trigger();
  EXPECT_EQ(pageDuringWork, w.IndiceProcessar());
  EXPECT_TRUE(busyDuringWork);
  EXPECT_FALSE(w.AnimacaoAtiva());
  EXPECT_EQ(w.PaginaAtiva(), w.IndiceFim());
  w.actnConcluir()->trigger();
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
  w.actnAvancar()->trigger();
  EXPECT_EQ(answers.texts, QStringList{"Lote sem animais."});
  EXPECT_EQ(w.PaginaAtiva(), 1);
}

TEST(FormPadraoWizard, CancelarAsksAndClosesOnlyOnSim) {
  WizardFixture f;
  StandardWizard& w = f.wizard;
  {
    MessageBoxAnswerer answers({"Não"});
    w.actnCancelar()->trigger();
    EXPECT_EQ(answers.texts, QStringList{"Deseja realmente cancelar a configuração?"});
  }
  EXPECT_TRUE(w.isVisible());
  {
    MessageBoxAnswerer answers({"Sim"});
    w.actnCancelar()->trigger();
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
  EXPECT_EQ(form.actnPesquisar()->text(), QStringLiteral("Pesquisar - [F5]"));
  EXPECT_EQ(form.actnPesquisar()->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(form.actnAlterar()->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(form.actnSair()->text(), QStringLiteral("&Fechar"));
  EXPECT_EQ(form.Criterios()->tabText(0), QStringLiteral("Dados Da Pesquisa"));

  EXPECT_FALSE(form.actnImprimir()->isEnabled()) << "nothing to print yet";
  EXPECT_FALSE(form.actnAlterar()->isEnabled());
  form.actnPesquisar()->trigger();
  EXPECT_TRUE(form.actnImprimir()->isEnabled());
  EXPECT_TRUE(form.actnAlterar()->isEnabled());
  EXPECT_TRUE(form.Grade()->isExpanded(form.Grade()->model()->index(0, 0))) << "the base expands the groups";

  form.SetAcaoOferecida(form.actnImprimir(), false);
  EXPECT_FALSE(form.actnImprimir()->isEnabled());
  EXPECT_FALSE(form.actnAlterar()->isEnabled()) << "Alterar follows Imprimir";
  form.actnPesquisar()->trigger();
  EXPECT_FALSE(form.actnImprimir()->isEnabled()) << "withdrawn for good";
}

TEST(ConsultaPadrao, EnterReachingTheFormSearchesAndClosingDropsTheResult) {
  TestSearchWindow form;
  form.show();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  EXPECT_EQ(form.searches, 1);
  EXPECT_TRUE(form.isVisible()) << "Enter is consumed, not a default button";

  form.actnGridLines()->trigger();
  EXPECT_TRUE(form.actnGridLines()->isChecked());
  EXPECT_TRUE(form.LinhasDeGrade());
  form.actnFiltrar()->trigger();
  EXPECT_TRUE(form.LinhaFiltroVisivel());
  form.actnRodape()->trigger();
  EXPECT_TRUE(form.RodapeVisivel());

  form.actnSair()->trigger();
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
      a.actnFechaAssistente()->trigger();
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
    a.actnCancelaAssistente()->trigger();
    EXPECT_TRUE(a.Cancelado());
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
  }
  {
    StandardAssistant a;
    a.show();
    a.SetFinalizadoComSucesso(true);
    MessageBoxAnswerer answers({});
    a.actnConclui()->trigger();
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
  }
}

TEST(PadraoAssistente, PagesMoveForwardAndBackWithinBounds) {
  StandardAssistant a;
  for (const char* caption : {"Origem", "Registros", "Fim"}) a.AdicionarAba(new QWidget, QString::fromUtf8(caption));
  a.show();
  EXPECT_FALSE(a.Conteudo()->tabBar()->isVisible());
  a.actnVolta()->trigger();
  EXPECT_EQ(a.Conteudo()->currentIndex(), 0);
  a.actnAvanca()->trigger();
  a.actnAvanca()->trigger();
  a.actnAvanca()->trigger();
  EXPECT_EQ(a.Conteudo()->currentIndex(), 2);
  a.CarregarImagemAssistente(1);
  EXPECT_EQ(a.IndiceImagem(), 1);
  StandardAssistant::DesabilitarAcao({a.actnVolta(), a.actnAvanca()});
  EXPECT_FALSE(a.actnVolta()->isEnabled());
  EXPECT_FALSE(a.actnAvanca()->isEnabled());
  StandardAssistant::HabilitarAcao({a.actnAvanca()});
  EXPECT_TRUE(a.actnAvanca()->isEnabled());
}

}  // namespace
}  // namespace ostrelina
