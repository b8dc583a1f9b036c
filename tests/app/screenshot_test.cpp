// The main window after a run, laid out at the most common laptop screen
// size (1366×768): ribbon on top, navigation pane on the left, the results
// beside it, nothing hidden or overlapping. With OSTRELINA_CAPTURA set to a
// file name, the window is also saved there as a picture (the one the README
// shows: the chart with its feeding-period bands), with the results table,
// the analysis and the comparison of the three demonstration scenarios
// beside it.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>

#include "app/ribbon.h"
#include "app/results_panel.h"
#include "main_window_fixture.h"
#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_view.h"

namespace ostrelina::testing {
namespace {

class Captura : public MainWindowTest {};

QRect Em(QWidget* janela, QWidget* w) { return QRect(w->mapTo(janela, QPoint(0, 0)), w->size()); }

TEST_F(Captura, TheMainWindowAfterARunShowsEveryPartSideBySide) {
  MainWindow& janela = Abrir();
  janela.resize(1366, 768);
  janela.SelecionarCenario(kCenarioDoisAnos);
  janela.Acao(QStringLiteral("actnIniciaSimulacao"))->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  ASSERT_TRUE(painel.TemResultados());
  painel.MostrarAba(ResultsPanel::abGraficos);
  QApplication::processEvents();

  const QRect faixa = Em(&janela, janela.Faixa());
  const QRect info = Em(&janela, janela.InfoCenario());
  const QRect resultados = Em(&janela, &painel);
  const QRect grafico = Em(&janela, painel.Graficos()->View());
  // Every chart of the run has its tab, on a tab bar as tall as its tabs.
  const QTabBar& abas = *painel.Graficos()->Tabs();
  EXPECT_GT(abas.count(), 5);
  EXPECT_GE(abas.height(), abas.tabRect(0).height());
  EXPECT_GT(abas.tabRect(0).height(), 10);
  const QRect status = Em(&janela, janela.statusBar());
  EXPECT_GE(faixa.height(), 80) << "ribbon buttons and captions";
  EXPECT_LE(faixa.bottom(), info.top());
  EXPECT_LE(faixa.bottom(), resultados.top());
  EXPECT_LE(info.right(), resultados.left());
  EXPECT_GE(info.width(), 240);
  EXPECT_GE(resultados.width(), 800);
  EXPECT_GE(grafico.height(), 200);
  EXPECT_LE(resultados.bottom(), status.top());
  // The results table's names are not cut.
  EXPECT_GT(painel.Tabela()->columnWidth(1), painel.Tabela()->fontMetrics().horizontalAdvance("Peso Vivo"));
  // The period cell shows both of its lines.
  QTableWidget& grade = *janela.InfoCenario();
  EXPECT_GE(grade.rowHeight(2), 2 * grade.fontMetrics().height());

  const QPixmap imagem = janela.grab();
  ASSERT_EQ(imagem.size(), janela.size());
  const QString destino = qEnvironmentVariable("OSTRELINA_CAPTURA");
  if (destino.isEmpty()) return;
  EXPECT_TRUE(imagem.save(destino));
  // The results table too, beside it ("janela-principal-resultados.png").
  painel.MostrarAba(ResultsPanel::abResultados);
  QApplication::processEvents();
  QString tabela = destino;
  tabela.insert(tabela.lastIndexOf(QLatin1Char('.')), QStringLiteral("-resultados"));
  EXPECT_TRUE(janela.grab().save(tabela));
  // And the analysis on its first page ("janela-principal-analise.png").
  painel.MostrarAba(ResultsPanel::abAnalise);
  QApplication::processEvents();
  QString analise = destino;
  analise.insert(analise.lastIndexOf(QLatin1Char('.')), QStringLiteral("-analise"));
  EXPECT_TRUE(janela.grab().save(analise));
  // And the comparison of every demonstration scenario
  // ("janela-principal-comparacao.png").
  CompararComTodos();
  QApplication::processEvents();
  QString comparacao = destino;
  comparacao.insert(comparacao.lastIndexOf(QLatin1Char('.')), QStringLiteral("-comparacao"));
  EXPECT_TRUE(janela.grab().save(comparacao));
}

}  // namespace
}  // namespace ostrelina::testing
