/*
 * Drives the main window end to end over the fixture's copy of the seeded database: each test
 * opens it with Abrir, selects a scenario or calls Iniciar, triggers ribbon actions by object name
 * and checks the screen, the status panel and the stored rows. A modal window blocks the call that
 * opens it, so its answer is arranged first: a QuandoAbrir callback registered before the trigger,
 * or a MessageBoxAnswerer kept alive in a scope around it. The stored status is read back as a
 * number; the tests pair 2 with "Configurado" and 4 with "Gravado". Three tests need no window:
 * the written-out date, the user guide's links and Qt's Portuguese translation.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QTranslator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>

#include "app/scenario_search_dialog.h"
#include "app/economic_summary_panel.h"
#include "app/ribbon.h"
#include "app/results_model.h"
#include "app/results_panel.h"
#include "app/qt_translation.h"
#include "app/scenario_wizard/scenario_wizard.h"
#include "main_window_fixture.h"
#include "scenario/growing_finishing_scenario.h"
#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_view.h"
#include "ui/charts/chart_grid_model.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/progress_window.h"
#include "ui/message_box_answerer.h"
#include "workflow/simulation_run.h"

namespace ostrelina::testing {
namespace {

// Gives the window tests their own suite name while sharing every helper and member of
// MainWindowTest.
class MainWindowScreen : public MainWindowTest {};

// Reads the value cell of one row of the scenario panel: row 0 is the scenario, 1 the farm, 2 the
// period, in the order of the vertical headers checked in the first test.
QString Info(MainWindow& janela, int linha) { return janela.InfoCenario()->item(linha, 0)->text(); }

TEST_F(MainWindowScreen, OffersTheRibbonMenuAndNavigationPane) {
  MainWindow& janela = Abrir();
  EXPECT_EQ(janela.windowTitle(), "Calvora Ostrelina");
  // ASSERT rather than EXPECT, because the two tabText calls below index tabs 0 and 1.
  ASSERT_EQ(janela.Faixa()->count(), 2);
  EXPECT_EQ(janela.Faixa()->tabText(0), "Análise");
  EXPECT_EQ(janela.Faixa()->tabText(1), "Biblioteca");
  const QStringList analise = janela.Faixa()->Grupos(0);
  EXPECT_TRUE(analise.contains("Simulação") && analise.contains("Resultados")) << analise.join(", ").toStdString();
  // Only a lower bound on the library tab's groups, so adding a group keeps this passing.
  EXPECT_GE(janela.Faixa()->Grupos(1).size(), 6);

  // Pairs an action's object name, as Acao looks it up, with the text it must show.
  struct Esperada {
    const char* nome;
    const char* texto;
  };
  for (const Esperada& e : {Esperada{"actnIniciaSimulacao", "Executar"}, Esperada{"actnGravar", "Gravar"},
                            Esperada{"actnSelecionarCenario", "Selecionar Cenário"},
                            Esperada{"actnCompararCenarios", "Comparação"}, Esperada{"actnEstacao", "Dados Climáticos"},
                            Esperada{"actnSair", "Sair do Ostrelina"}}) {
    QAction* acao = Acao(e.nome);
    // ASSERT inside the loop ends the test at the first missing action, so the text check never
    // reads through a null pointer.
    ASSERT_NE(acao, nullptr) << e.nome;
    EXPECT_EQ(acao->text(), QString::fromUtf8(e.texto));
  }
  EXPECT_TRUE(Acao("actnIniciaSimulacao")->toolTip().contains("Executar a simulação."));
  EXPECT_TRUE(Acao("actnGravar")->toolTip().contains("Gravar os resultados da simulação."));
  // The main actions have keys, shown in their tooltips.
  EXPECT_EQ(Acao("actnIniciaSimulacao")->shortcut(), QKeySequence(Qt::Key_F9));
  // The tooltip repeats the key as text, so a changed shortcut has to change both.
  EXPECT_TRUE(Acao("actnIniciaSimulacao")->toolTip().contains("F9"));
  EXPECT_EQ(Acao("actnGravar")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(Acao("actnSelecionarCenario")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Acao("actnAjuda")->shortcut(), QKeySequence(Qt::Key_F1));

  QStringList menu;
  // Only the texts are collected; the checks below accept any order and extra items.
  for (QAction* a : janela.MenuAplicacao()->actions()) menu << a->text();
  for (const char* item : {"Novo Cenário", "Selecionar Cenário", "Executar", "Gravar", "Importar", "Cópia de segurança", "Restaurar",
                           "Cenários utilizados recentemente", "Sair do Ostrelina"})
    EXPECT_TRUE(menu.contains(QString::fromUtf8(item))) << item;

  QStringList linhas;
  for (int i = 0; i < janela.InfoCenario()->rowCount(); ++i)
    linhas << janela.InfoCenario()->verticalHeaderItem(i)->text();
  // These headers fix which row Info reads for each field.
  EXPECT_EQ(linhas, (QStringList{"Cenário", "Fazenda", "Período", "Data de Criação", "Data do Último Acesso"}));
}

// A fresh configuration has no active scenario, so Iniciar opens the search window; the callback
// is registered before Iniciar because Iniciar only returns once the modal search window closes.
TEST_F(MainWindowScreen, AFreshConfigurationOpensTheScenarioSearchAtOnce) {
  MainWindow& janela = Abrir();
  QString titulo;
  QuandoAbrir<ScenarioSearchDialog>([&](ScenarioSearchDialog& consulta) {
    titulo = consulta.windowTitle();
    EXPECT_GE(consulta.Linhas().size(), 3u);
    // IrPara reports whether the scenario is among the rows; the click then selects it as a user
    // would.
    ASSERT_TRUE(consulta.IrPara(kCenarioDoisAnos));
    consulta.BotaoSelecionar()->click();
  });
  janela.Iniciar();
  EXPECT_EQ(titulo, "Consulta de Cenários");
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);
  EXPECT_EQ(Info(janela, 0), "Ciclo de dois anos com terminação em confinamento");
  EXPECT_EQ(Info(janela, 1), "Fazenda Demonstração");
  // 730 is the difference between the two dates: 01/05/2026 to 01/05/2028 spans 365 + 366 days
  // (with 29/02/2028), and the period ends one day earlier.
  EXPECT_EQ(Info(janela, 2), "01/05/2026 a 30/04/2028\n730 dias");
  EXPECT_EQ(Status(), "Status do cenário:  Configurado");
  EXPECT_EQ(janela.PainelStatus(0)->text(), "Versão:  " + QCoreApplication::applicationVersion());
  // The date panel shows today's date in the same written-out form the StatusBarDate test checks.
  EXPECT_EQ(janela.PainelStatus(2)->text(), DataPorExtenso(QDate::currentDate()));
  EXPECT_TRUE(Acao("actnIniciaSimulacao")->isEnabled());
  // A configured scenario can run but has nothing to save.
  EXPECT_FALSE(Acao("actnGravar")->isEnabled());
  EXPECT_FALSE(janela.PainelResultados()->TemResultados());
}

// Follows a scenario through the whole cycle: run, save after confirming, reopen, and reedit.
TEST_F(MainWindowScreen, RunSaveReopenAndReedit) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  ASSERT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);

  // Executar: the results on screen, status 3 in memory only.
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  ASSERT_TRUE(painel.TemResultados());
  ASSERT_NE(painel.Graficos(), nullptr);
  // Lower bounds only, so the counts may grow with the model without breaking the test.
  EXPECT_GT(painel.Graficos()->Tabs()->count(), 5);
  EXPECT_GT(painel.Graficos()->GridModel()->rowCount(), 100);
  const ResultsModel& tabela = *painel.Modelo();
  EXPECT_GT(tabela.rowCount(), 10);
  // Whole-run column and one per feeding period of the run.
  EXPECT_EQ(tabela.Periodos(), janela.Execucao()->CenarioExecutado()->PeriodCount());
  EXPECT_GE(tabela.Periodos(), 3);
  // With three periods, for example, the table has kColunasFixas + 3 columns.
  EXPECT_EQ(tabela.columnCount(), ResultsModel::kColunasFixas + tabela.Periodos());
  // The first period starts on the scenario's first day, shown as a date.
  QStringList inicios;
  for (int i = 0; i < tabela.rowCount(); ++i)
    if (tabela.index(i, 1).data().toString() == "Data Inicial") inicios << tabela.index(i, 4).data().toString();
  EXPECT_EQ(inicios, QStringList{"01/05/2026"});
  EXPECT_EQ(Status(), "Status do cenário:  Executado");
  // The run changed nothing stored: the database still holds 2 while the screen says "Executado".
  EXPECT_EQ(StatusGravado(kCenarioDoisAnos), 2);
  EXPECT_TRUE(Acao("actnGravar")->isEnabled());
  EXPECT_TRUE(Acao("actnGrafico")->isEnabled());
  EXPECT_FALSE(Acao("actnReeditar")->isEnabled());

  // Gravar, after the question.
  {
    // Answers the confirmation with "Sim" and records its text; the block ends the answerer's life
    // before the stored rows are checked.
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnGravar")->trigger();
    ASSERT_EQ(respostas.texts.size(), 1);
    EXPECT_EQ(respostas.texts[0], "Deseja realmente gravar os resultados da simulação?");
  }
  EXPECT_EQ(StatusGravado(kCenarioDoisAnos), 4);
  // More than a thousand stored rows for a two-year run.
  EXPECT_GT(ResultadosGravados(kCenarioDoisAnos), 1000);
  EXPECT_EQ(Status(), "Status do cenário:  Gravado");
  EXPECT_FALSE(Acao("actnGravar")->isEnabled());
  EXPECT_TRUE(Acao("actnReeditar")->isEnabled());

  // The next start opens on the same scenario and, as it is saved, runs it
  // again so that its results are on screen.
  Fechar();
  MainWindow& outra = Abrir();
  outra.Iniciar();
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);
  // The farm becomes active with the scenario, as no farm was selected in this session.
  EXPECT_EQ(fazendas_->FazendaAtiva(), 1);
  EXPECT_EQ(Info(outra, 0), "Ciclo de dois anos com terminação em confinamento");
  EXPECT_EQ(Status(), "Status do cenário:  Gravado");
  ASSERT_TRUE(outra.PainelResultados()->TemResultados());
  EXPECT_GT(outra.PainelResultados()->Graficos()->Tabs()->count(), 5);
  EXPECT_FALSE(Acao("actnGravar")->isEnabled());

  // Reeditar: the stored results go, the scenario is configured again.
  {
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnReeditar")->trigger();
  }
  // Confirming Reeditar returns the stored status from 4 to 2 and deletes every stored result of
  // the scenario.
  EXPECT_EQ(StatusGravado(kCenarioDoisAnos), 2);
  EXPECT_EQ(ResultadosGravados(kCenarioDoisAnos), 0);
  EXPECT_EQ(Status(), "Status do cenário:  Configurado");
  EXPECT_FALSE(Acao("actnReeditar")->isEnabled());
}

// A save the database rejects must leave nothing behind and keep the run available for another
// try.
TEST_F(MainWindowScreen, ASaveTheDatabaseRefusesIsShownAndChangesNothing) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  ASSERT_EQ(Status(), "Status do cenário:  Executado");
  // Values beyond the column's range make an insert fail half-way.
  Exec(QStringLiteral("ALTER TABLE RESULTADO ADD CONSTRAINT CK_TESTE CHECK (VALOR < 300)"));

  QString mensagem, detalhe;
  // The error window is answered here, while the answerer in the block below takes the
  // confirmation question that comes before it.
  QuandoAbrir<ErrorMessageDialog>([&](ErrorMessageDialog& erro) {
    mensagem = erro.Mensagem()->text();
    detalhe = erro.Detalhes()->toPlainText();
    erro.reject();
  });
  {
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnGravar")->trigger();
  }
  EXPECT_TRUE(mensagem.contains("Não foi possível gravar os resultados")) << mensagem.toStdString();
  // The details carry the database's own error, here naming the test constraint.
  EXPECT_TRUE(detalhe.contains("CK_TESTE")) << detalhe.toStdString();
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 2);
  EXPECT_EQ(ResultadosGravados(kCenarioConfinamento), 0);
  // The failed save leaves no OBJETO row either.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OBJETO")).toInt(), 0);
  // The run stays in memory and can be saved once the cause is gone.
  EXPECT_EQ(Status(), "Status do cenário:  Executado");
  EXPECT_TRUE(Acao("actnGravar")->isEnabled());
}

TEST_F(MainWindowScreen, ARunRefusedByTheScenarioShowsWhyAndKeepsTheStatus) {
  // Removing all climate rows before the window opens makes the run refuse the scenario.
  Exec(QStringLiteral("DELETE FROM CLIMA"));
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  // One "OK" answer; the refusal arrives as a message box captioned "Erro".
  MessageBoxAnswerer respostas({"OK"});
  Acao("actnIniciaSimulacao")->trigger();
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].contains("não tem dados de clima")) << respostas.texts[0].toStdString();
  EXPECT_EQ(respostas.captions[0], "Erro");
  // The refused run leaves both the screen status and the stored status as they were.
  EXPECT_EQ(Status(), "Status do cenário:  Configurado");
  EXPECT_EQ(StatusGravado(kCenarioDoisAnos), 2);
  EXPECT_FALSE(janela.PainelResultados()->TemResultados());
  EXPECT_FALSE(Acao("actnGravar")->isEnabled());
  // The window is usable afterwards.
  EXPECT_TRUE(Acao("actnIniciaSimulacao")->isEnabled());
}

TEST_F(MainWindowScreen, ARunTheModelEndsEarlyStaysOnScreenUnsavedAndTheBarSaysWhy) {
  // Pastures that grow nothing are grazed out in the first dry season.
  Exec(QStringLiteral("UPDATE CONFIG_AC_FORRAGEM SET TAXA_ACM_FORRAGEM = 0"));
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  Acao("actnIniciaSimulacao")->trigger();
  EXPECT_TRUE(janela.PainelResultados()->TemResultados());
  // The reason for the early end is read from the status bar's temporary message, not from a
  // message box.
  const QString barra = janela.statusBar()->currentMessage();
  EXPECT_TRUE(barra.contains("terminou antes do fim, no dia")) << barra.toStdString();
  EXPECT_TRUE(barra.contains("não podem ser gravados")) << barra.toStdString();
  // Results of an incomplete run are shown but not offered for saving, so the status stays
  // "Configurado".
  EXPECT_EQ(Status(), "Status do cenário:  Configurado");
  EXPECT_FALSE(Acao("actnGravar")->isEnabled());
  EXPECT_EQ(StatusGravado(kCenarioSeca), 2);
}

TEST_F(MainWindowScreen, CancelStopsTheRunWithTheDaysSimulatedSoFar) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  bool cancelou = false;
  // The progress window is modal; clicking Cancelar from the callback is what ends the run before
  // the trigger returns.
  QuandoAbrir<ProgressWindow>([&](ProgressWindow& progresso) {
    EXPECT_EQ(progresso.windowTitle(), "Aguarde...");
    ASSERT_TRUE(progresso.BotaoCancelar()->isVisible());
    progresso.BotaoCancelar()->click();
    cancelou = true;
  });
  Acao("actnIniciaSimulacao")->trigger();
  ASSERT_TRUE(cancelou);
  double ultimoDia = 0;
  // The window writes into the fixture's resultados_, so the last simulated day is the largest
  // TEMPO among its dynamic results.
  for (const DynamicResult& p : resultados_.Dinamicos()) ultimoDia = std::max(ultimoDia, p.TEMPO);
  // Well short of the scenario's 730 days, showing the run stopped early.
  EXPECT_LT(ultimoDia, 700);
  EXPECT_TRUE(janela.PainelResultados()->TemResultados());
  // After cancelling, the window no longer counts itself as running, so other actions can follow.
  EXPECT_FALSE(janela.Executando());
}

TEST_F(MainWindowScreen, AScenarioWhoseLibraryChangedIsRunAndSavedAgainOnSelection) {
  MainWindow& janela = Abrir();
  // Stored status 5 is set after the window opened and before selection, so only selecting the
  // scenario reacts to it.
  Exec(QStringLiteral("UPDATE CENARIO SET STATUS_CENARIO = 5 WHERE ID_CENARIO = ?"), {kCenarioConfinamento});
  janela.SelecionarCenario(kCenarioConfinamento);
  ASSERT_FALSE(interaction_.shown.empty());
  // The fixture's interaction_ records shown messages; the first one tells that something was
  // changed.
  EXPECT_NE(interaction_.shown[0].find("foram alterados"), std::string::npos);
  // Selecting the scenario ran it and saved it again: status 4 and stored results, with no
  // question answered.
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 4);
  EXPECT_GT(ResultadosGravados(kCenarioConfinamento), 100);
  EXPECT_EQ(Status(), "Status do cenário:  Gravado");
  EXPECT_TRUE(janela.PainelResultados()->TemResultados());
}

TEST_F(MainWindowScreen, RecentScenariosAreOfferedInTheApplicationMenu) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  janela.SelecionarCenario(kCenarioConfinamento);
  QAction* recente = nullptr;
  for (QAction* a : janela.MenuRecentes()->actions())
    if (a->text() == "Ciclo de dois anos com terminação em confinamento") recente = a;
  ASSERT_NE(recente, nullptr);
  // Triggering the entry selects that scenario again, replacing kCenarioConfinamento.
  recente->trigger();
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);
  // A scenario other than the one that ran shows no results.
  EXPECT_FALSE(janela.PainelResultados()->TemResultados());
}

TEST_F(MainWindowScreen, WithoutScenariosNothingCanRunAndLaterFunctionsSaySo) {
  // No scenario and no farm: what remains once the demonstration is removed.
  Exec(QStringLiteral("DELETE FROM CENARIO WHERE ID_CENARIO > 0"));
  // The same subquery serves four tables that each have ID_CULTIVO; rows are deleted from the
  // tables linked through ID_CULTIVO first, then CULTIVO, GLEBA and FAZENDA, following the links
  // the queries use.
  for (const char* tabela : {"CENARIO_CULTIVO", "PASTAGEM", "CONFIG_AC_FORRAGEM", "MA_PASTEJO"})
    Exec(QStringLiteral("DELETE FROM %1 WHERE ID_CULTIVO IN (SELECT C.ID_CULTIVO FROM CULTIVO C JOIN GLEBA G "
                        "ON G.ID_GLEBA = C.ID_GLEBA WHERE G.ID_FAZENDA > 0)")
             .arg(QString::fromLatin1(tabela)));
  Exec(QStringLiteral("DELETE FROM CULTIVO WHERE ID_GLEBA IN (SELECT ID_GLEBA FROM GLEBA WHERE ID_FAZENDA > 0)"));
  Exec(QStringLiteral("DELETE FROM GLEBA WHERE ID_FAZENDA > 0"));
  Exec(QStringLiteral("DELETE FROM FAZENDA WHERE ID_FAZENDA > 0"));
  MainWindow& janela = Abrir();
  janela.Iniciar();  // nothing to choose: no search window
  // -1 is read as no active scenario.
  EXPECT_EQ(cenarios_->CenarioAtivo(), -1);
  for (const char* nome : {"actnIniciaSimulacao", "actnGravar", "actnReeditar", "actnGrafico", "actnCompararCenarios"})
    EXPECT_FALSE(Acao(nome)->isEnabled()) << nome;
  // Selecting a scenario stays enabled so that the person can still open the search.
  EXPECT_TRUE(Acao("actnSelecionarCenario")->isEnabled());
  EXPECT_TRUE(janela.PainelResultados()->Aviso()->text().contains("Não há cenários cadastrados"));
  EXPECT_EQ(Status(), "Status do cenário:  -");

  // Two answers are ready but one message is expected: trigger() on a disabled QAction does
  // nothing, so only the planning action speaks.
  MessageBoxAnswerer respostas({"OK", "OK"});
  Acao("actnPlanejamentoAlimentar")->trigger();
  Acao("actnIniciaSimulacao")->trigger();  // disabled: does nothing
  ASSERT_EQ(respostas.texts.size(), 1);
  // A function not yet offered answers with the window's kMensagemIndisponivel text.
  EXPECT_EQ(respostas.texts[0], MainWindow::kMensagemIndisponivel);
}

TEST_F(MainWindowScreen, NavigationPaneOffersTheWizardPagesOfAFarmScenario) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  // A scenario with a farm shows and enables each of these pane buttons.
  for (const char* pagina : {"actnCenario", "actnAnimais", "actnAlimentacao", "actnTecnologiaWizard"}) {
    EXPECT_TRUE(Acao(pagina)->isVisible()) << pagina;
    EXPECT_TRUE(Acao(pagina)->isEnabled()) << pagina;
  }
  // Farm-less (formulation) scenarios are configured through their diet:
  // the pane's button for it is not shown.
  EXPECT_FALSE(Acao("actnFormulacaoWizard")->isVisible());
  int botoes = 0;
  // The button is located by its default action; exactly one such button exists and it is hidden
  // itself, which isHidden tells apart from a hidden parent.
  for (QToolButton* b : janela.findChildren<QToolButton*>()) {
    if (b->defaultAction() != Acao("actnFormulacaoWizard")) continue;
    ++botoes;
    EXPECT_TRUE(b->isHidden());
  }
  EXPECT_EQ(botoes, 1);
}

TEST_F(MainWindowScreen, TheWizardButtonsOpenTheScenarioWizardAndSelectWhatItSaved) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  // Each pane action opens the wizard on a page, numbered 0 to 4 in the order of this list.
  const std::pair<const char*, int> botoes[] = {{"actnCenario", 0}, {"actnAnimais", 1}, {"actnAlimentacao", 2},
                                                {"actnAvaliacaoEconomica", 3}, {"actnTecnologiaWizard", 4}};
  for (const auto& [acao, pagina] : botoes) {
    int aberta = -1;
    // A new callback is registered on each pass, before that pass's trigger, and rejects the
    // wizard so nothing is saved.
    QuandoAbrir<ScenarioWizard>([&aberta](ScenarioWizard& w) {
      aberta = w.PaginaAtiva();
      w.reject();
    });
    Acao(acao)->trigger();
    EXPECT_EQ(aberta, pagina) << acao;
  }
  // Closing the wizard with reject leaves the active scenario unchanged.
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioConfinamento);

  // "Novo Cenário", finished: the new scenario becomes the active one.
  QuandoAbrir<ScenarioWizard>([](ScenarioWizard& w) {
    w.NameEdit()->setText(QStringLiteral("Novo pelo assistente"));
    // The new scenario is built on an existing one, chosen in the combo by its id.
    w.BaseOption()->setChecked(true);
    w.BaseCombo()->setCurrentIndex(w.BaseCombo()->findData(kCenarioConfinamento));
    // Walks the five pages to the last before finishing.
    for (int pagina = 0; pagina < 5; ++pagina) w.GoNext();
    w.Concluir();
  });
  Acao("actnNovoCenario")->trigger();
  // Finishing the wizard makes the scenario it saved the active one.
  ASSERT_NE(cenarios_->Ativo(), nullptr);
  EXPECT_EQ(cenarios_->Ativo()->NOME_CENARIO, QStringLiteral("Novo pelo assistente"));
}

TEST_F(MainWindowScreen, TheChosenThemeIsKeptForTheNextSession) {
  MainWindow& janela = Abrir();
  EXPECT_EQ(janela.Tema()->currentText(), "Preto");  // the ribbon's default scheme
  // A NULL column means opening the window alone wrote no theme.
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT TEMA_ATIVO FROM OSTRELINA_INI")).isNull()) << "opening stores nothing";
  janela.Tema()->setCurrentIndex(janela.Tema()->findText(QStringLiteral("Prata")));
  Fechar();
  // The theme shows in Portuguese but is stored by another name: "Prata" is kept as "Silver". It
  // is checked after Fechar, and the next Abrir reads it back.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT TEMA_ATIVO FROM OSTRELINA_INI")).toString(), "Silver");
  EXPECT_EQ(Abrir().Tema()->currentText(), "Prata");
}

TEST(StatusBarDate, IsWrittenOutInPortugueseWithACapital) {
  const struct {
    QDate data;
    const char* texto;
  } casos[] = {
      {QDate(2026, 12, 13), "Domingo, 13 de dezembro de 2026"},
      {QDate(2027, 3, 1), "Segunda-feira, 01 de março de 2027"},
      {QDate(2024, 2, 29), "Quinta-feira, 29 de fevereiro de 2024"},
  };
  // Each case expects a capital weekday, a two-digit day and a lower-case month; 29/02/2024 covers
  // a leap day.
  for (const auto& c : casos) EXPECT_EQ(DataPorExtenso(c.data), QString::fromUtf8(c.texto)) << c.texto;
}

// Results on screen that are not saved are lost only when the person says
// so: on closing the window the question offers to save them, to lose them
// or to stay.
TEST_F(MainWindowScreen, ClosingWithUnsavedResultsAsksFirst) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  ASSERT_EQ(Status(), "Status do cenário:  Executado");
  {
    MessageBoxAnswerer respostas({"Cancelar"});
    // With "Cancelar", close() returns false and the window stays, with nothing saved.
    EXPECT_FALSE(janela.close());
    ASSERT_EQ(respostas.texts.size(), 1);
    EXPECT_TRUE(respostas.texts[0].contains("ainda não foram gravados")) << respostas.texts[0].toStdString();
    QStringList botoes = respostas.buttons[0];
    // Sorting makes the comparison independent of the order the buttons are laid out in.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Cancelar", "Não", "Sim"}));
  }
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 2);
  {
    MessageBoxAnswerer respostas({"Sim"});
    // "Sim" saves and then lets the window close, so close() returns true.
    EXPECT_TRUE(janela.close());
    EXPECT_EQ(respostas.texts.size(), 1);
  }
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 4);
  EXPECT_GT(ResultadosGravados(kCenarioConfinamento), 100);

  // Saved results leave nothing to ask.
  MainWindow& outra = Abrir();
  outra.SelecionarCenario(kCenarioConfinamento);
  // An answerer with no answers records any message box that appears; none is expected for saved
  // results.
  MessageBoxAnswerer nenhuma({});
  EXPECT_TRUE(outra.close());
  EXPECT_TRUE(nenhuma.texts.isEmpty());
}

TEST_F(MainWindowScreen, ClosingAndLosingUnsavedResultsStoresNothing) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  // "Não" closes the window and drops the results, leaving status 2 and no stored rows.
  MessageBoxAnswerer respostas({"Não"});
  EXPECT_TRUE(janela.close());
  EXPECT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 2);
  EXPECT_EQ(ResultadosGravados(kCenarioConfinamento), 0);
}

// "Reeditar" deletes saved results: only after the person confirms, and the
// deleted results do not stay on screen under "Configurado".
TEST_F(MainWindowScreen, ReeditAsksBeforeDeletingAndClearsTheDeletedResults) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  {
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnGravar")->trigger();
  }
  ASSERT_EQ(StatusGravado(kCenarioConfinamento), 4);
  // Kept to show that refusing the question below deletes none of the stored rows.
  const int gravados = ResultadosGravados(kCenarioConfinamento);
  ASSERT_GT(gravados, 100);
  {
    MessageBoxAnswerer respostas({"Não"});
    Acao("actnReeditar")->trigger();
    ASSERT_EQ(respostas.texts.size(), 1);
    EXPECT_TRUE(respostas.texts[0].contains("serão excluídos")) << respostas.texts[0].toStdString();
  }
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 4);
  EXPECT_EQ(ResultadosGravados(kCenarioConfinamento), gravados);
  // After "Não" the saved results stay on screen as before.
  EXPECT_TRUE(janela.PainelResultados()->TemResultados());
  {
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnReeditar")->trigger();
  }
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 2);
  EXPECT_EQ(ResultadosGravados(kCenarioConfinamento), 0);
  EXPECT_EQ(Status(), "Status do cenário:  Configurado");
  // After "Sim" the deleted results are also cleared from the screen.
  EXPECT_FALSE(janela.PainelResultados()->TemResultados());
}

// "Fechar" in the chart toolbar closes the chart page; "Gráfico" opens it.
TEST_F(MainWindowScreen, FecharClosesTheChartPageAndGraficoOpensIt) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  Acao("actnGrafico")->trigger();
  // "Gráfico" makes the chart page current.
  ASSERT_EQ(painel.Abas()->currentIndex(), ResultsPanel::abGraficos);
  QAction* fechar = nullptr;
  // The chart toolbar's close action is found by its text among the chart frame's children.
  for (QAction* a : painel.Graficos()->findChildren<QAction*>()) {
    if (a->text() == "Fechar") fechar = a;
  }
  ASSERT_NE(fechar, nullptr);
  fechar->trigger();
  // Closing hides the chart tab and moves to the results tab; "Gráfico" shows it again.
  EXPECT_FALSE(painel.Abas()->isTabVisible(ResultsPanel::abGraficos));
  EXPECT_EQ(painel.Abas()->currentIndex(), ResultsPanel::abResultados);
  Acao("actnGrafico")->trigger();
  EXPECT_TRUE(painel.Abas()->isTabVisible(ResultsPanel::abGraficos));
  EXPECT_EQ(painel.Abas()->currentIndex(), ResultsPanel::abGraficos);
}

// F1 (and "?") opens the Portuguese guide at the page of what is on
// screen, in one help window.
TEST_F(MainWindowScreen, F1OpensTheGuideAtThePageOfWhatIsOnScreen) {
  MainWindow& janela = Abrir();
  // Before any scenario the help page is the main window's.
  EXPECT_EQ(janela.PaginaDeAjuda(), "janela-principal.md");
  Acao("actnAjuda")->trigger();
  HelpWindow* ajuda = janela.findChild<HelpWindow*>();
  ASSERT_NE(ajuda, nullptr);
  EXPECT_TRUE(ajuda->isVisible());
  EXPECT_EQ(ajuda->Browser()->source().fileName(), "janela-principal.md");
  EXPECT_TRUE(ajuda->Browser()->toPlainText().startsWith("A janela principal"));

  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  Acao("actnGrafico")->trigger();
  // The page follows what is on screen: with the chart tab current it is the charts page.
  EXPECT_EQ(janela.PaginaDeAjuda(), "graficos.md");
  Acao("actnAjuda")->trigger();
  // A second F1 reuses the existing help window instead of opening another.
  EXPECT_EQ(janela.findChildren<HelpWindow*>().size(), 1) << "one help window";
  EXPECT_EQ(ajuda->Browser()->source().fileName(), "graficos.md");

  // A page that is not there says so in the window, in Portuguese.
  EXPECT_FALSE(ajuda->ShowPage("nao-existe.md"));
  EXPECT_TRUE(ajuda->Browser()->toPlainText().contains("Página não encontrada"));
  // The printed report is offered for the scenario on screen.
  EXPECT_TRUE(Acao("actnRelatorio")->isEnabled());
  EXPECT_TRUE(Acao("actnRelatorio")->toolTip().contains("PDF"));
}

// Every page the windows open is in the guide, and every link between pages
// leads to a page that is there.
TEST(GuiaDoUsuario, EveryPageAndLinkOfTheGuideExists) {
  // GuideFolder locates the guide's markdown pages.
  const QDir guia(GuideFolder());
  for (const char* pagina : {"index.md", "janela-principal.md", "selecionar-cenario.md", "resultados.md",
                             "graficos.md", "analise.md", "comparacao.md"}) {
    EXPECT_TRUE(guia.exists(pagina)) << pagina;
  }
  // Captures the target of a markdown link to a .md page: "[Gráficos](graficos.md)" yields
  // "graficos.md"; a link with an anchor, such as "(graficos.md#eixos)", does not match, since "#"
  // is excluded before ")".
  const QRegularExpression link(QStringLiteral("\\]\\(([^)#]+\\.md)\\)"));
  int links = 0;
  for (const QString& nome : guia.entryList({"*.md"}, QDir::Files)) {
    QFile arquivo(guia.filePath(nome));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    for (auto it = link.globalMatch(texto); it.hasNext();) {
      const QString alvo = it.next().captured(1);
      EXPECT_TRUE(guia.exists(alvo)) << nome.toStdString() << " -> " << alvo.toStdString();
      ++links;
    }
  }
  // More than ten links in all, so a pattern that stops matching cannot pass unnoticed.
  EXPECT_GT(links, 10);
}

// Qt's own buttons and dialogs speak Portuguese once its translation is
// installed, as the program does at start.
TEST(TraducaoQt, StandardButtonsAndDialogsSpeakPortuguese) {
  QTranslator traducao;
  // CarregarTraducaoQt loads Qt's pt_BR translation into the translator and reports whether it
  // found it.
  ASSERT_TRUE(CarregarTraducaoQt(traducao)) << "Qt's pt_BR translation is not installed";
  QApplication::installTranslator(&traducao);
  QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
  EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), "Salvar");
  // Removing the translator keeps the standard texts of later tests in the same process
  // untranslated.
  QApplication::removeTranslator(&traducao);
}

// A result that is not given or does not apply reads as a dash in the
// results table and the analysis, never as the stored marker "-1,00".
TEST_F(MainWindowScreen, ValuesNotGivenReadAsADash) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  Acao("actnIniciaSimulacao")->trigger();
  const ResultsModel& tabela = *janela.PainelResultados()->Modelo();
  ASSERT_GT(tabela.rowCount(), 10);
  int tracos = 0;
  for (int r = 0; r < tabela.rowCount(); ++r) {
    // Starts one column before the period columns, so the whole-run column is checked too.
    for (int c = ResultsModel::kColunasFixas - 1; c < tabela.columnCount(); ++c) {
      const QString texto = tabela.index(r, c).data().toString();
      EXPECT_NE(texto, "-1,00") << tabela.index(r, 1).data().toString().toStdString();
      if (texto == "—") {
        ++tracos;
        // A dash has no EditRole value, so sorting or copying finds no number behind it.
        EXPECT_FALSE(tabela.index(r, c).data(Qt::EditRole).isValid()) << "no number behind a dash";
      }
    }
  }
  // This scenario has at least one value not given, so the dash is really exercised.
  EXPECT_GT(tracos, 0);
}

// The "Resultados" page opens on the run's economic summary, above the
// results table: the figures of the run in Brazilian format, "—" where the
// run gives none, and the targets it missed.
TEST_F(MainWindowScreen, ResultsOpenWithTheEconomicSummaryOfTheRun) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioSeca);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  const EconomicSummaryPanel& resumo = *painel.Resumo();
  ASSERT_TRUE(resumo.isVisible());
  // The summary sits above the filter, and so above the table.
  EXPECT_LT(resumo.geometry().bottom(), painel.Filtro()->geometry().top()) << "above the table";

  // The cost of the arroba is the run's "Custo do Ganho Final" as the table shows it.
  const ResultsModel& tabela = *painel.Modelo();
  QString custoDoGanho;
  for (int r = 0; r < tabela.rowCount(); ++r) {
    // Column 3 holds the whole-run value of that row, as the table shows it.
    if (tabela.index(r, 1).data().toString() == "Custo do Ganho Final") custoDoGanho = tabela.index(r, 3).data().toString();
  }
  ASSERT_FALSE(custoDoGanho.isEmpty());
  EXPECT_EQ(resumo.Value(EconomicSummaryPanel::CostPerArroba), "R$ " + custoDoGanho + "/@");
  const EconomicSummary& figuras = painel.ResumoEconomico();
  // Revenue and margin per head are optional; both must be present, and the margin negative.
  ASSERT_TRUE(figuras.revenue && figuras.marginPerHead && *figuras.marginPerHead < 0);
  EXPECT_EQ(resumo.Value(EconomicSummaryPanel::Revenue),
            "R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*figuras.revenue, 'f', 2) + "/cab");
  EXPECT_TRUE(resumo.Value(EconomicSummaryPanel::MarginPerHead).startsWith("-R$ ")) << "a loss";
  // The internal rate of return reads as a yearly percentage, or a dash when the run gives none.
  EXPECT_TRUE(resumo.Value(EconomicSummaryPanel::Irr).endsWith(" % a.a.") ||
              resumo.Value(EconomicSummaryPanel::Irr) == "—");
  EXPECT_FALSE(resumo.Warnings()->isHidden());
  // The warning cites the target slaughter weight that the run did not reach.
  EXPECT_TRUE(resumo.Warnings()->text().contains("peso de abate previsto (310,00 kg)"))
      << resumo.Warnings()->text().toStdString();

  // The charts of the run are exported and printed under the scenario and the farm.
  ASSERT_NE(painel.Graficos(), nullptr);
  // The export title has the chart's name, then the scenario and the farm.
  EXPECT_EQ(painel.Graficos()->ExportTitle(),
            (QStringList{"Peso Vivo", "Cenário: Recria a pasto com proteinado na seca", "Fazenda: Fazenda Demonstração"}));

  // A feedlot has no margin per hectare.
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  // A feedlot has a margin per head but a dash for margin per hectare.
  EXPECT_EQ(painel.Resumo()->Value(EconomicSummaryPanel::MarginPerHectare), "—");
  EXPECT_NE(painel.Resumo()->Value(EconomicSummaryPanel::MarginPerHead), "—");
}

// The results table can be narrowed by a filter, copied (selected rows, or
// all shown) for a spreadsheet, and left with Tab.
TEST_F(MainWindowScreen, ResultsTableFiltersCopiesAndLetsTabMoveOn) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  QTableView& tabela = *painel.Tabela();
  const int todas = tabela.model()->rowCount();
  ASSERT_GT(todas, 50);
  // Tab key navigation is off, so Tab leaves the table instead of moving between cells.
  EXPECT_FALSE(tabela.tabKeyNavigation());

  // The filter is matched case-insensitively against the first three columns of each row.
  painel.Filtro()->setText("peso vivo");
  const int filtradas = tabela.model()->rowCount();
  EXPECT_GT(filtradas, 0);
  EXPECT_LT(filtradas, todas);
  for (int r = 0; r < filtradas; ++r) {
    const QString linha = tabela.model()->index(r, 0).data().toString() + " " +
                          tabela.model()->index(r, 1).data().toString() + " " +
                          tabela.model()->index(r, 2).data().toString();
    EXPECT_TRUE(linha.contains("peso vivo", Qt::CaseInsensitive)) << linha.toStdString();
  }
  // Copy: a header line and one line per row shown, cells separated by tabs.
  QStringList linhas = painel.TextoTabela().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), filtradas + 1);
  EXPECT_TRUE(linhas[0].contains('\t'));
  tabela.selectRow(0);
  linhas = painel.TextoTabela().split('\n', Qt::SkipEmptyParts);
  // With one row selected, the copy holds the header and that row only.
  EXPECT_EQ(linhas.size(), 2) << "only the selected row";

  painel.Filtro()->clear();
  // Clearing the filter shows every row again.
  EXPECT_EQ(tabela.model()->rowCount(), todas);
}

// The feeding periods are shaded behind the charts of a run, each with
// its name, and the curves are drawn over them.
TEST_F(MainWindowScreen, ChartsShadeTheFeedingPeriods) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  Acao("actnGrafico")->trigger();
  ChartView& vista = *janela.PainelResultados()->Graficos()->View();
  // Five feeding periods in this run, one shaded band each.
  ASSERT_EQ(vista.Bands().size(), 5u);
  QStringList faixas;
  int primeiraCurva = -1;
  const QList<QAbstractSeries*> series = vista.chart()->series();
  for (int i = 0; i < series.size(); ++i) {
    if (series[i]->type() == QAbstractSeries::SeriesTypeArea) {
      faixas << series[i]->name();
      // Any band found after the first curve would be drawn over it, so each band must come before
      // any other series.
      EXPECT_EQ(primeiraCurva, -1) << "a band drawn over a curve";
    } else if (primeiraCurva < 0) {
      primeiraCurva = i;
    }
  }
  ASSERT_EQ(faixas.size(), 5);
  EXPECT_EQ(faixas[0], "Período 1 – Pastejo/Suplemento");
  EXPECT_TRUE(faixas[4].endsWith("Confinamento"));
  // With the five bands first, the first curve cannot be at an index below 5.
  EXPECT_GE(primeiraCurva, 5);
}

}  // namespace
}  // namespace ostrelina::testing
