// Every window the main window opens speaks Portuguese, and the grids and
// charts label their columns and axes with the vocabulary's words: the
// test walks the windows as a person would, gathers every text they show
// and looks for English words and for captions the vocabulary does not
// know.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTranslator>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <set>
#include <string>

#include "app/library/farm_registry_window.h"
#include "app/library/feed_registry_window.h"
#include "app/library/simple_registry_window.h"
#include "app/library/station_registry_window.h"
#include "app/comparison_panel.h"
#include "app/comparison_selection_dialog.h"
#include "app/scenario_search_dialog.h"
#include "app/analysis_panel.h"
#include "app/results_panel.h"
#include "app/qt_translation.h"
#include "common/vocabulary.h"
#include "models/variable_catalogue.h"
#include "main_window_fixture.h"
#include "ui/charts/chart_config_dialog.h"
#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_grid_model.h"
#include "ui/charts/chart_view.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/progress_window.h"

namespace ostrelina::testing {
namespace {

// Words of English (and of Qt left untranslated) that a Portuguese window
// must not show. "OK" is Portuguese as well, and so are "Data" (date),
// "Total", "Status" and "Backup" as Brazilian programs use them; "No" is
// left out because "no" is a Portuguese word.
const QSet<QString> kIngles = {
    "file",     "open",     "save",      "cancel",   "close",    "help",       "show",     "hide",
    "grid",     "chart",    "charts",    "print",    "preview",  "export",     "import",   "settings",
    "options",  "yes",      "copy",      "paste",    "cut",      "delete",     "remove",   "add",
    "edit",     "view",     "window",    "exit",     "quit",     "apply",      "reset",    "search",
    "find",     "filter",   "select",    "all",      "next",     "previous",   "back",     "forward",
    "finish",   "done",     "error",     "warning",  "information", "question", "abort",    "retry",
    "ignore",   "discard",  "page",      "setup",    "fit",      "width",      "height",   "landscape",
    "portrait", "series",   "legend",    "axis",     "title",    "color",      "colour",   "font",
    "background", "line",   "lines",     "points",   "value",    "values",     "date",     "time",
    "day",      "days",     "name",      "type",     "unit",     "period",     "run",      "stop",
    "pause",    "start",    "results",   "report",   "home",     "refresh",    "loading",  "untitled",
    "folder",   "directory", "size",     "modified", "look",     "detail",     "list",     "parent",
    "create",   "new",      "choose",    "files",    "weight",   "scenario",   "variable", "min",
    "max",      "first",    "last",      "zoom",     "undo",     "redo",
};

struct VisibleText {
  QString Janela;
  QString Texto;
};

// The texts a window shows: its title, labels, buttons, menus and actions,
// tooltips, tab texts, table headers, group boxes, placeholders, lists and
// chart titles.
class TextCollector {
public:
  void Coletar(QWidget* janela, const QString& onde) {
    Add(onde, janela->windowTitle());
    QList<QWidget*> widgets = janela->findChildren<QWidget*>();
    widgets.prepend(janela);
    for (QWidget* w : widgets) {
      Add(onde, w->toolTip());
      Add(onde, w->statusTip());
      Add(onde, w->whatsThis());
      if (auto* l = qobject_cast<QLabel*>(w)) Add(onde, l->text());
      if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(onde, b->text());
      if (auto* g = qobject_cast<QGroupBox*>(w)) Add(onde, g->title());
      if (auto* e = qobject_cast<QLineEdit*>(w)) Add(onde, e->placeholderText());
      if (auto* m = qobject_cast<QMenu*>(w)) Add(onde, m->title());
      if (auto* t = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < t->count(); ++i) Add(onde, t->tabText(i)), Add(onde, t->tabToolTip(i));
      }
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i) Add(onde, c->itemText(i));
      }
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < l->count(); ++i) Add(onde, l->item(i)->text());
      }
      if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
        // File dialogs list the disk, not the program's words.
        const bool doPrograma = !qobject_cast<QFileDialog*>(janela);
        for (int c = 0; c < v->model()->columnCount(); ++c)
          AddCabecalho(onde, v->model()->headerData(c, Qt::Horizontal).toString(), doPrograma);
        if (qobject_cast<QTableWidget*>(w)) {
          for (int r = 0; r < v->model()->rowCount(); ++r)
            AddCabecalho(onde, v->model()->headerData(r, Qt::Vertical).toString(), doPrograma);
        }
      }
      if (auto* cv = qobject_cast<QChartView*>(w); cv && cv->chart()) {
        Add(onde, cv->chart()->title());
        for (QAbstractAxis* eixo : cv->chart()->axes()) Add(onde, eixo->titleText());
      }
      for (QAction* a : w->actions()) AddAcao(onde, a);
    }
    for (QAction* a : janela->findChildren<QAction*>()) AddAcao(onde, a);
  }

  // "window: text" for every text holding an English word.
  QStringList Ingleses() const {
    QStringList achados;
    const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    for (const VisibleText& t : textos_) {
      for (const QString& palavra : t.Texto.split(separador, Qt::SkipEmptyParts)) {
        if (kIngles.contains(palavra.toLower())) {
          achados << QStringLiteral("%1: \"%2\" (%3)").arg(t.Janela, t.Texto, palavra);
          break;
        }
      }
    }
    achados.removeDuplicates();
    return achados;
  }

  int Quantos() const { return static_cast<int>(textos_.size()); }

  // "window: header" for every grid header whose trailing "(unit)" is not
  // one of the vocabulary's units.
  QStringList UnidadesEstranhas() const {
    QStringList achados;
    const QRegularExpression unidade(QStringLiteral("\\(([^()]*)\\)$"));
    for (const VisibleText& t : cabecalhos_) {
      const QString linha = t.Texto.section(QLatin1Char('\n'), 0, 0).trimmed();
      const QRegularExpressionMatch m = unidade.match(linha);
      // Units that can be spelled more than one way carry a "%", "/" or
      // "$" ("% da MS", "R$/cab"); other words in brackets may be a name's
      // ("Proteinado 40% PB (seca)").
      const QString u = m.captured(1);
      const bool pareceUnidade = u.contains(QRegularExpression(QStringLiteral("[%/$]")));
      if (m.hasMatch() && pareceUnidade && !vocab::IsUnit(u.toStdString()))
        achados << QStringLiteral("%1: \"%2\"").arg(t.Janela, linha);
    }
    achados.removeDuplicates();
    return achados;
  }
  int Cabecalhos() const { return static_cast<int>(cabecalhos_.size()); }

private:
  void AddAcao(const QString& onde, QAction* a) {
    Add(onde, a->text());
    Add(onde, a->toolTip());
    Add(onde, a->statusTip());
    if (a->menu()) Add(onde, a->menu()->title());
  }
  void AddCabecalho(const QString& onde, const QString& texto, bool doPrograma) {
    Add(onde, texto);
    if (doPrograma && !texto.trimmed().isEmpty()) cabecalhos_.push_back({onde, texto});
  }
  void Add(const QString& onde, QString texto) {
    // Rich text is read as the person reads it, without its tags.
    texto.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    texto.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    texto.remove(QLatin1Char('&'));  // mnemonics
    if (!texto.trimmed().isEmpty()) textos_.push_back({onde, texto});
  }

  std::vector<VisibleText> textos_;
  std::vector<VisibleText> cabecalhos_;
};

// Qt's own translation, as the program installs it at start.
class InstalledTranslation {
public:
  InstalledTranslation() { instalada_ = CarregarTraducaoQt(traducao_) && QApplication::installTranslator(&traducao_); }
  ~InstalledTranslation() { QApplication::removeTranslator(&traducao_); }
  bool Instalada() const { return instalada_; }

private:
  QTranslator traducao_;
  bool instalada_ = false;
};

class TextosVisiveis : public MainWindowTest {
protected:
  // Opens a modal window with `abrir`, gathers its texts and closes it.
  template <typename W>
  void ColetarModal(const QString& onde, const std::function<void()>& abrir) {
    bool vista = false;
    QuandoAbrir<W>([&](W& w) {
      vista = true;
      coletor_.Coletar(&w, onde);
      w.reject();
    });
    abrir();
    EXPECT_TRUE(vista) << onde.toStdString() << " did not open";
  }
  QAction* AcaoDe(QWidget* w, const char* texto) {
    for (QAction* a : w->findChildren<QAction*>())
      if (a->text() == QString::fromUtf8(texto)) return a;
    return nullptr;
  }

  TextCollector coletor_;
};

// A label is the vocabulary's: the name and unit of a catalogue row.
std::set<std::string> RotulosDoCatalogo() {
  std::set<std::string> rotulos;
  for (const VariableRecord& r : VariableCatalogue()) rotulos.insert(vocab::VariableLabel(r.PrintName, r.VarUnit));
  return rotulos;
}

QStringList Cabecalhos(const QAbstractItemModel& m) {
  QStringList c;
  for (int i = 0; i < m.columnCount(); ++i) c << m.headerData(i, Qt::Horizontal).toString();
  return c;
}

TEST_F(TextosVisiveis, EveryWindowSpeaksPortuguese) {
  const InstalledTranslation traducao;
  ASSERT_TRUE(traducao.Instalada()) << "Qt's pt_BR translation is not installed";
  MainWindow& janela = Abrir();
  coletor_.Coletar(&janela, "Janela principal");
  ColetarModal<ScenarioSearchDialog>("Consulta de Cenários", [&] { Acao("actnSelecionarCenario")->trigger(); });
  ColetarModal<QMessageBox>("Função indisponível", [&] { Acao("actnPlanejamentoAlimentar")->trigger(); });
  ColetarModal<FarmRegistryWindow>("Fazendas", [&] { Acao("actnFazenda")->trigger(); });
  ColetarModal<StationRegistryWindow>("Dados Climáticos", [&] { Acao("actnEstacao")->trigger(); });
  ColetarModal<FeedRegistryWindow>("Alimento", [&] { Acao("actnAlimento")->trigger(); });
  ColetarModal<SimpleRegistryWindow>("Lotes", [&] { Acao("actnLote")->trigger(); });
  ColetarModal<QMessageBox>("Sobre", [&] { Acao("actnSobre")->trigger(); });

  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  ASSERT_TRUE(painel.TemResultados());
  Acao("actnGrafico")->trigger();
  coletor_.Coletar(&janela, "Janela principal com resultados");
  ColetarModal<QMessageBox>("Gravar", [&] { Acao("actnGravar")->trigger(); });
  ColetarModal<ChartConfigDialog>("Configuração do Gráfico",
                                [&] { AcaoDe(painel.Graficos(), "Configurações")->trigger(); });
  ColetarModal<QPrintPreviewDialog>("Impressão da análise", [&] { painel.Analise()->Imprimir(); });
  ColetarModal<QFileDialog>("Exportação da análise", [&] { painel.Analise()->Exportar(); });

  Acao("actnAjuda")->trigger();
  ASSERT_NE(janela.findChild<HelpWindow*>(), nullptr);
  coletor_.Coletar(janela.findChild<HelpWindow*>(), "Ajuda");

  ProgressWindow progresso(&janela);
  progresso.MostrarProgresso(QStringLiteral("Simulando cenário..."), 3, 10, nullptr);
  coletor_.Coletar(&progresso, "Progresso");
  progresso.Fechar();
  ErrorMessageDialog erro(&janela, QStringLiteral("Não foi possível gravar."), QStringLiteral("detalhe"));
  coletor_.Coletar(&erro, "Erro");

  CompararComTodos([&](ComparisonSelectionDialog& s) { coletor_.Coletar(&s, "Seleção da comparação"); });
  auto* comparacao = janela.findChild<ComparisonPanel*>();
  ASSERT_NE(comparacao, nullptr);
  ASSERT_GT(comparacao->Resumo()->rowCount(), 10);
  coletor_.Coletar(&janela, "Comparação de Cenários");

  EXPECT_GT(coletor_.Quantos(), 300) << "the walk saw too little";
  const QStringList ingleses = coletor_.Ingleses();
  EXPECT_TRUE(ingleses.isEmpty()) << "English in the windows:\n" << ingleses.join('\n').toStdString();
  // Units in the grids' headers are spelled as the vocabulary spells them.
  EXPECT_GT(coletor_.Cabecalhos(), 50);
  const QStringList unidades = coletor_.UnidadesEstranhas();
  EXPECT_TRUE(unidades.isEmpty()) << "units the vocabulary does not know:\n" << unidades.join('\n').toStdString();
}

TEST_F(TextosVisiveis, GridHeadersAndChartTitlesComeFromTheVocabulary) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& painel = *janela.PainelResultados();
  ASSERT_TRUE(painel.TemResultados());
  const std::set<std::string> rotulos = RotulosDoCatalogo();
  auto doVocabulario = [&](const QString& texto) {
    return vocab::IsCaption(texto.toStdString()) || rotulos.count(texto.toStdString()) > 0;
  };
  auto periodo = [](const QString& texto, int k) {
    return texto.section(QLatin1Char('\n'), 0, 0) == QString::fromStdString(vocab::PeriodCaption(k));
  };

  // "Resultados": fixed columns, then the whole run and the periods.
  const QStringList resultados = Cabecalhos(*painel.Tabela()->model());
  ASSERT_GE(resultados.size(), 5);
  for (int c = 0; c < 4; ++c) { EXPECT_TRUE(vocab::IsCaption(resultados[c].toStdString())) << resultados[c].toStdString(); }
  for (int c = 4; c < resultados.size(); ++c) { EXPECT_TRUE(periodo(resultados[c], c - 3)) << resultados[c].toStdString(); }

  // "Análise": the same words, and every variable labelled by its row.
  const AnalysisModel& analise = *painel.Analise()->Modelo();
  const QStringList colunas = Cabecalhos(analise);
  ASSERT_GE(colunas.size(), 3);
  EXPECT_EQ(colunas[0].toStdString(), vocab::caption::kVariable);
  EXPECT_EQ(colunas[1].toStdString(), vocab::caption::kWholeRun);
  for (int c = 2; c < colunas.size(); ++c) { EXPECT_TRUE(periodo(colunas[c], c - 1)) << colunas[c].toStdString(); }
  int variaveis = 0;
  for (int r = 0; r < analise.rowCount(); ++r) {
    if (analise.LinhaDeGrupo(r)) continue;
    ++variaveis;
    const QString rotulo = analise.index(r, 0).data().toString();
    EXPECT_TRUE(rotulos.count(rotulo.toStdString())) << rotulo.toStdString();
  }
  EXPECT_GE(variaveis, 10);

  // Every chart: its grid's columns and its axis titles.
  ChartFrame& graficos = *painel.Graficos();
  ASSERT_GT(graficos.Tabs()->count(), 5);
  for (int aba = 0; aba < graficos.Tabs()->count(); ++aba) {
    graficos.Tabs()->setCurrentIndex(aba);
    const std::string onde = graficos.Tabs()->tabText(aba).toStdString();
    EXPECT_TRUE(vocab::IsChartTitle(onde)) << "chart \"" << onde << "\"";
    for (const QString& c : Cabecalhos(*graficos.GridModel())) { EXPECT_TRUE(doVocabulario(c)) << onde << ": " << c.toStdString(); }
    for (QAbstractAxis* eixo : graficos.View()->chart()->axes()) {
      QString titulo = eixo->titleText();
      titulo.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      titulo.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      for (const QString& linha : titulo.split(QStringLiteral("<br>"), Qt::SkipEmptyParts))
        EXPECT_TRUE(doVocabulario(linha)) << onde << ": " << linha.toStdString();
    }
  }
}

}  // namespace
}  // namespace ostrelina::testing
