// The comparison of scenarios from the main window: the selection window,
// the frame in the result panel with its summary and chart pages, leaving
// it, and the refusals.

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "app/comparison_panel.h"
#include "app/comparison_selection_dialog.h"
#include "app/results_panel.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"
#include "workflow/scenario_comparison.h"
#include "workflow/simulation_run.h"

namespace ostrelina::testing {
namespace {

const QString kNomeDoisAnos = QStringLiteral("Ciclo de dois anos com terminação em confinamento");

class Comparacao : public MainWindowTest {
protected:
  ComparisonPanel* Frame() { return janela_->findChild<ComparisonPanel*>(); }
  QStringList Colunas(const QAbstractItemModel& m) {
    QStringList c;
    for (int i = 0; i < m.columnCount(); ++i) c << m.headerData(i, Qt::Horizontal).toString();
    return c;
  }
  QStringList Itens(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
  }
  QList<QLineSeries*> Series() {
    QList<QLineSeries*> s;
    for (QAbstractSeries* a : Frame()->Grafico()->chart()->series()) s << qobject_cast<QLineSeries*>(a);
    return s;
  }
  QString TituloEixo(Qt::Orientation o) {
    const auto eixos = Frame()->Grafico()->chart()->axes(o);
    return eixos.isEmpty() ? QString() : eixos.first()->titleText();
  }
};

void Tecla(QWidget* w, int tecla) {
  QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
  QApplication::sendEvent(w, &evento);
}

void CliqueDuplo(QListWidget* lista, int linha) {
  const QPoint ponto = lista->visualItemRect(lista->item(linha)).center();
  const QPointF global = lista->viewport()->mapToGlobal(ponto);
  for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evento(tipo, QPointF(ponto), global, Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(lista->viewport(), &evento);
  }
}

TEST_F(Comparacao, SelectionMovesScenariosByButtonEnterAndDoubleClickAndCancelChangesNothing) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  QStringList candidatos, depoisEnter, depoisDuplo, depoisRetirar;
  QString titulo;
  QuandoAbrir<ComparisonSelectionDialog>([&](ComparisonSelectionDialog& s) {
    titulo = s.windowTitle();
    candidatos = Itens(s.Candidatos());
    s.Candidatos()->setCurrentRow(0);
    Tecla(s.Candidatos(), Qt::Key_Return);
    depoisEnter = Itens(s.Selecionados());
    CliqueDuplo(s.Candidatos(), 0);
    depoisDuplo = Itens(s.Selecionados());
    s.Selecionados()->setCurrentRow(0);
    Tecla(s.Selecionados(), Qt::Key_Enter);
    CliqueDuplo(s.Selecionados(), 0);
    depoisRetirar = Itens(s.Selecionados());
    // Enter in a list must not reach the dialog's buttons.
    EXPECT_TRUE(s.isVisible());
    s.BotaoCancelar()->click();
  });
  Acao("actnCompararCenarios")->trigger();
  EXPECT_EQ(titulo, "Comparação de Cenários");
  // The other scenarios of the type, by name; never the active one.
  ASSERT_EQ(candidatos.size(), 2);
  EXPECT_FALSE(candidatos.contains(kNomeDoisAnos));
  EXPECT_LT(candidatos[0], candidatos[1]);
  EXPECT_EQ(depoisEnter, QStringList{candidatos[0]});
  EXPECT_EQ(depoisDuplo, (QStringList{candidatos[0], candidatos[1]}));
  EXPECT_TRUE(depoisRetirar.isEmpty());
  // Cancelled: no comparison, the scenario's own view as it was.
  EXPECT_EQ(janela.PainelResultados()->currentIndex(), ResultsPanel::pgVazia);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(Frame()->Comparacao(), nullptr);
}

TEST_F(Comparacao, ComparesWithTheActiveScenarioFirstSwitchesPagesWithoutRunningAgainAndLeaves) {
  // A name that sorts after the others: first only because it is active.
  const QString ativo = QStringLiteral("Um ciclo de dois anos");
  Exec(QStringLiteral("UPDATE CENARIO SET NOME_CENARIO = ? WHERE ID_CENARIO = ?"), {ativo, kCenarioDoisAnos});
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  // The active scenario's own run, not yet saved.
  Acao("actnIniciaSimulacao")->trigger();
  ASSERT_TRUE(janela.PainelResultados()->TemResultados());

  CompararComTodos();
  ComparisonPanel* frame = Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->Comparacao(), nullptr);
  EXPECT_EQ(janela.PainelResultados()->currentWidget(), frame);
  EXPECT_EQ(frame->Comparacao()->SimulacoesExecutadas(), 3);

  // Resultados: a row per result variable, a column per scenario.
  const QAbstractItemModel& resumo = *frame->Resumo();
  const QStringList colunas = Colunas(resumo);
  ASSERT_EQ(colunas.size(), 5) << colunas.join(" | ").toStdString();
  // The others in the order they were included.
  EXPECT_EQ(colunas, (QStringList{"Tipo", "Variável", ativo, "Recria a pasto com proteinado na seca",
                                  "Terminação em confinamento (100 dias)"}));
  EXPECT_GT(resumo.rowCount(), 10);
  // Rows by type: each type forms one block.
  QStringList blocos;
  for (int i = 0; i < resumo.rowCount(); ++i) {
    const QString tipo = resumo.index(i, 0).data().toString();
    if (blocos.isEmpty() || blocos.last() != tipo) {
      EXPECT_FALSE(blocos.contains(tipo)) << tipo.toStdString();
      blocos << tipo;
    }
  }
  int numeros = 0;
  for (int i = 0; i < resumo.rowCount(); ++i)
    for (int c = 2; c < 5; ++c) numeros += resumo.index(i, c).data(Qt::EditRole).typeId() == QMetaType::Double;
  EXPECT_GT(numeros, 3 * 5);
  // A figure a run does not give is the dash, never an empty cell.
  for (int i = 0; i < resumo.rowCount(); ++i)
    for (int c = 2; c < 5; ++c)
      EXPECT_FALSE(resumo.index(i, c).data().toString().isEmpty())
          << resumo.index(i, 1).data().toString().toStdString() << " / " << colunas[c].toStdString();

  // Gráficos: one thick line per scenario, the active one first.
  ASSERT_EQ(frame->Paginas()->tabText(frame->Paginas()->currentIndex()), "Peso Vivo");
  QList<QLineSeries*> series = Series();
  ASSERT_EQ(series.size(), 3);
  EXPECT_EQ(series[0]->name(), ativo);
  for (QLineSeries* s : series) {
    EXPECT_EQ(s->pen().width(), 3) << s->name().toStdString();
    EXPECT_GT(s->count(), 50) << s->name().toStdString();
  }
  EXPECT_EQ(TituloEixo(Qt::Horizontal), "Dias desde o início de cada cenário");
  EXPECT_TRUE(TituloEixo(Qt::Vertical).startsWith("Peso")) << TituloEixo(Qt::Vertical).toStdString();
  EXPECT_EQ(Colunas(*frame->Dados()), (QStringList{"Dia", ativo, colunas[3], colunas[4]}));
  EXPECT_GT(frame->Dados()->rowCount(), 100);
  const double pesoInicial = series[0]->at(0).y();

  // Another page charts another variable from the same runs.
  int forragem = -1;
  for (int i = 0; i < frame->Paginas()->count(); ++i)
    if (frame->Paginas()->tabText(i) == "Massa de Forragem") forragem = i;
  ASSERT_GE(forragem, 0);
  frame->Paginas()->setCurrentIndex(forragem);
  EXPECT_EQ(frame->Comparacao()->SimulacoesExecutadas(), 3);
  series = Series();
  ASSERT_EQ(series.size(), 3);
  EXPECT_EQ(series[0]->name(), ativo);
  EXPECT_TRUE(TituloEixo(Qt::Vertical).startsWith("Massa")) << TituloEixo(Qt::Vertical).toStdString();
  EXPECT_GT(series[0]->count() + series[1]->count() + series[2]->count(), 50);
  EXPECT_NE(series[0]->count() > 0 ? series[0]->at(0).y() : -1, pesoInicial);

  // "Gráfico" and "Dados" show or hide each part.
  frame->AcaoDados()->trigger();
  EXPECT_TRUE(frame->TabelaDados()->isHidden());
  EXPECT_FALSE(frame->Grafico()->isHidden());
  frame->AcaoDados()->trigger();
  EXPECT_FALSE(frame->TabelaDados()->isHidden());

  // Leaving asks first; "Não" stays, "Sim" returns to the scenario's run,
  // which comparing left untouched.
  {
    MessageBoxAnswerer respostas({"Não"});
    frame->BotaoSair()->click();
    ASSERT_EQ(respostas.texts.size(), 1);
    EXPECT_EQ(respostas.texts[0], ComparisonPanel::kPerguntaSair);
  }
  EXPECT_EQ(janela.PainelResultados()->currentWidget(), frame);
  {
    MessageBoxAnswerer respostas({"Sim"});
    frame->BotaoSair()->click();
  }
  EXPECT_EQ(frame->Comparacao(), nullptr);
  ASSERT_TRUE(janela.PainelResultados()->TemResultados());
  EXPECT_EQ(janela.Execucao()->CodigoCenarioExecutado(), kCenarioDoisAnos);
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);
  EXPECT_EQ(Status(), "Status do cenário:  Executado");
  ASSERT_TRUE(Acao("actnGravar")->isEnabled());
  {
    MessageBoxAnswerer respostas({"Sim"});
    Acao("actnGravar")->trigger();
  }
  EXPECT_EQ(StatusGravado(kCenarioDoisAnos), 4);
  EXPECT_EQ(ResultadosGravados(kCenarioSeca), 0);
  EXPECT_EQ(ResultadosGravados(kCenarioConfinamento), 0);
}

TEST_F(Comparacao, WithoutOtherScenariosOfTheTypeTheActionSaysSo) {
  Exec(QStringLiteral("UPDATE CENARIO SET ID_TIPO_CENARIO = 3 WHERE ID_CENARIO IN (?, ?)"),
       {kCenarioSeca, kCenarioConfinamento});
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  bool abriuSelecao = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (auto* s = qobject_cast<ComparisonSelectionDialog*>(QApplication::activeModalWidget())) {
      abriuSelecao = true;
      s->reject();
    }
  });
  vigia.start(5);
  MessageBoxAnswerer respostas({"OK"});
  Acao("actnCompararCenarios")->trigger();
  EXPECT_FALSE(abriuSelecao);
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(respostas.texts[0], "Não existem cenários para serem comparados!");
  EXPECT_NE(janela.PainelResultados()->currentWidget(), Frame());
}

TEST_F(Comparacao, AScenarioThatCannotRunEndsTheComparisonWithItsError) {
  Exec(QStringLiteral("DELETE FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {kCenarioConfinamento});
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  MessageBoxAnswerer respostas({"OK"});
  CompararComTodos();
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].contains("não tem lote de animais")) << respostas.texts[0].toStdString();
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(Frame()->Comparacao(), nullptr);
  EXPECT_NE(janela.PainelResultados()->currentWidget(), Frame());
  EXPECT_TRUE(janela.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(cenarios_->CenarioAtivo(), kCenarioDoisAnos);
}

}  // namespace
}  // namespace ostrelina::testing
