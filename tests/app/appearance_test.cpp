// How the main window looks: themes that look like their names, icons of
// one set with a distinct one per library button, the analysis with its
// variable column fixed, and the comparison reachable on a 1366×768 screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <cmath>

#include "app/comparison_panel.h"
#include "app/comparison_selection_dialog.h"
#include "app/ribbon.h"
#include "app/analysis_panel.h"
#include "app/results_panel.h"
#include "main_window_fixture.h"

namespace ostrelina::testing {
namespace {

class Aparencia : public MainWindowTest {
protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    // The theme is the whole program's; the next test starts light.
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
};

// WCAG's contrast ratio of two colours: 1 (none) to 21 (black on white).
double Contraste(const QColor& a, const QColor& b) {
  auto luminancia = [](const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
  };
  const double la = luminancia(a), lb = luminancia(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Aparencia, EachThemeLooksLikeItsNameAndItsTextIsReadable) {
  MainWindow& janela = Abrir();
  struct Caso {
    const char* tema;
    bool escuro;
  };
  for (const Caso& c : {Caso{"Preto", true}, Caso{"Azul", false}, Caso{"Prata", false}, Caso{"Preto", true}}) {
    janela.Tema()->setCurrentIndex(janela.Tema()->findText(QString::fromUtf8(c.tema)));
    for (QWidget* w : {static_cast<QWidget*>(&janela), static_cast<QWidget*>(janela.PainelResultados())}) {
      const QPalette& p = w->palette();
      EXPECT_EQ(p.color(QPalette::Window).lightness() < 80, c.escuro) << c.tema;
      EXPECT_EQ(p.color(QPalette::Base).lightness() < 80, c.escuro) << c.tema;
      for (auto [fundo, texto] : {std::pair{QPalette::Window, QPalette::WindowText}, std::pair{QPalette::Base, QPalette::Text},
                                  std::pair{QPalette::Button, QPalette::ButtonText},
                                  std::pair{QPalette::Window, QPalette::PlaceholderText}}) {
        EXPECT_GE(Contraste(p.color(fundo), p.color(texto)), 4.5) << c.tema << " roles " << fundo << "/" << texto;
      }
    }
    // The ribbon follows.
    const QColor faixa = janela.Faixa()->widget(0)->palette().color(QPalette::Window);
    EXPECT_EQ(faixa.lightness() < 80, c.escuro) << c.tema;
  }
  // Dialogs opened from the window take the theme too.
  QDialog dialogo(&janela);
  EXPECT_LT(dialogo.palette().color(QPalette::Window).lightness(), 80);
}

TEST_F(Aparencia, LibraryButtonsHaveDistinctIconsAndLabels) {
  MainWindow& janela = Abrir();
  QWidget* biblioteca = janela.Faixa()->widget(1);
  QList<QToolButton*> botoes;
  for (QToolButton* b : biblioteca->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->isVisible()) botoes << b;
  ASSERT_GE(botoes.size(), 10);
  QStringList rotulos;
  QList<QImage> imagens;
  for (QToolButton* b : botoes) {
    const QString rotulo = b->defaultAction()->text();
    ASSERT_FALSE(b->defaultAction()->icon().isNull()) << rotulo.toStdString();
    const QImage imagem = b->defaultAction()->icon().pixmap(32, 32).toImage();
    for (int i = 0; i < imagens.size(); ++i)
      EXPECT_NE(imagem, imagens[i]) << rotulo.toStdString() << " looks like " << rotulos[i].toStdString();
    EXPECT_FALSE(rotulos.contains(rotulo)) << rotulo.toStdString() << " twice";
    rotulos << rotulo;
    imagens << imagem;
  }
  EXPECT_TRUE(rotulos.contains("Cotações de Animais") && rotulos.contains("Grupos de Cotação"))
      << rotulos.join(", ").toStdString();
  // The ribbon's icons are drawn at one size: none is a small one blown up.
  for (QToolButton* b : janela.Faixa()->findChildren<QToolButton*>()) {
    if (!b->defaultAction() || b->defaultAction()->icon().isNull()) continue;
    const QIcon icone = b->defaultAction()->icon();
    const std::string nome = b->defaultAction()->objectName().toStdString();
    const QSize tamanho = icone.pixmap(32, 32).deviceIndependentSize().toSize();
    EXPECT_GE(std::min(tamanho.width(), tamanho.height()), 29) << nome;
  }
}

TEST_F(Aparencia, AnalysisKeepsTheVariableColumnInPlaceWhileThePeriodsScroll) {
  MainWindow& janela = Abrir();
  janela.resize(1366, 768);
  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  painel.MostrarAba(ResultsPanel::abAnalise);
  QApplication::processEvents();
  AnalysisPanel& analise = *painel.Analise();
  QTableView& tabela = *analise.Tabela();
  QTableView& fixa = *analise.ColunaFixa();
  const int colunas = analise.Modelo()->columnCount();
  ASSERT_GE(colunas, 6) << "a run of five periods";

  // Columns as wide as their contents: sizing them again changes nothing.
  std::vector<int> larguras;
  for (int c = 0; c < colunas; ++c) larguras.push_back(tabela.columnWidth(c));
  tabela.resizeColumnsToContents();
  for (int c = 0; c < colunas; ++c) EXPECT_EQ(tabela.columnWidth(c), larguras[c]) << c;
  EXPECT_LT(larguras[1], larguras[0]) << "the whole run's figures are narrower than the names";
  // The fixed view shows the variable column only, over the table's own.
  ASSERT_TRUE(fixa.isVisible());
  EXPECT_FALSE(fixa.isColumnHidden(0));
  for (int c = 1; c < colunas; ++c) EXPECT_TRUE(fixa.isColumnHidden(c)) << c;
  EXPECT_EQ(fixa.columnWidth(0), tabela.columnWidth(0));
  EXPECT_EQ(fixa.geometry().left(), tabela.viewport()->geometry().left());
  EXPECT_EQ(fixa.horizontalHeader()->height(), tabela.horizontalHeader()->height());

  // The periods do not fit beside the names: the table scrolls sideways,
  // and the variable names stay where they were.
  QScrollBar& lateral = *tabela.horizontalScrollBar();
  ASSERT_GT(lateral.maximum(), 0) << "the period columns all fit at this width";
  const QRect antes = fixa.geometry();
  lateral.setValue(lateral.maximum());
  QApplication::processEvents();
  EXPECT_EQ(fixa.geometry(), antes);
  const int ultima = colunas - 1;
  EXPECT_GE(tabela.columnViewportPosition(ultima), fixa.width()) << "the last period shows beside the names";
  EXPECT_LE(tabela.columnViewportPosition(ultima) + tabela.columnWidth(ultima), tabela.viewport()->width());
  // Up and down, both views move together.
  tabela.verticalScrollBar()->setValue(tabela.verticalScrollBar()->maximum());
  EXPECT_EQ(fixa.verticalScrollBar()->value(), tabela.verticalScrollBar()->value());
  EXPECT_EQ(fixa.rowAt(0), tabela.rowAt(0));
}

TEST_F(Aparencia, AThirdComparedScenarioCanBeScrolledIntoViewAt1366By768) {
  MainWindow& janela = Abrir();
  janela.resize(1366, 768);
  QApplication::processEvents();
  // The window fits the screen: nothing of it is cut off on the right.
  EXPECT_LE(janela.width(), 1366);
  EXPECT_LE(janela.minimumSizeHint().width(), 1366);
  EXPECT_LE(janela.minimumSizeHint().height(), 768);
  janela.SelecionarCenario(kCenarioDoisAnos);
  CompararComTodos();
  auto* comparacao = janela.findChild<ComparisonPanel*>();
  ASSERT_NE(comparacao, nullptr);
  QApplication::processEvents();
  QTableView& resumo = *comparacao->TabelaResumo();
  const int terceiro = resumo.model()->columnCount() - 1;
  ASSERT_EQ(terceiro, 4) << "Tipo, Variável and three scenarios";

  resumo.scrollTo(resumo.model()->index(0, terceiro));
  QApplication::processEvents();
  const int x = resumo.columnViewportPosition(terceiro);
  EXPECT_GE(x, 0);
  EXPECT_LE(x + std::min(resumo.columnWidth(terceiro), 80), resumo.viewport()->width())
      << "the third scenario's column starts inside the grid";
  // And the grid itself lies inside the window.
  const QRect naJanela(resumo.viewport()->mapTo(&janela, QPoint(0, 0)), resumo.viewport()->size());
  EXPECT_TRUE(janela.rect().contains(naJanela)) << "the grid runs past the window's edge";
  // The columns do not all fit: the grid's own bar scrolls them, and the
  // bar is on screen.
  QScrollBar& barra = *resumo.horizontalScrollBar();
  ASSERT_TRUE(barra.isVisible());
  EXPECT_GT(barra.maximum(), 0);
  EXPECT_TRUE(janela.rect().contains(QRect(barra.mapTo(&janela, QPoint(0, 0)), barra.size())));
}

}  // namespace
}  // namespace ostrelina::testing
