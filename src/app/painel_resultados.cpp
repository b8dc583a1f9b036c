/*
 * Builds a two-page stacked panel: a notice page holding a label and the scenario inputs, then a
 * tab widget with the results table, charts, analysis and inputs. Limpar returns to the notice
 * page and drops everything tied to a run. Mostrar fills the model, the economic summary, the
 * analysis and a newly built chart frame from a run's stored results and its scenario object. The
 * chart frame and the chart set both point into that scenario object, so they must be dropped
 * before it is destroyed, and the frame must be destroyed before the set. The inputs panel is a
 * single widget that moves between the notice page and its tab as the panel changes state.
 */
#include "app/painel_resultados.h"

#include "ui/charts/chart_set.h"

#include <algorithm>

#include <QAction>
#include <QDate>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/economic_summary_panel.h"
#include "app/modelo_resultados.h"
#include "app/painel_analise.h"
#include "app/painel_informacoes.h"
#include "scenario/sc_stocking_finishing.h"
#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_view.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/export/grid_export.h"
#include "workflow/resultados.h"

namespace ostrelina {

ResultsPanel::ResultsPanel(QWidget* parent) : QStackedWidget(parent) {
  FPaginaAviso = new QWidget(this);
  auto* paginaAviso = new QVBoxLayout(FPaginaAviso);
  paginaAviso->setContentsMargins(0, 0, 0, 0);
  FAviso = new QLabel(FPaginaAviso);
  FAviso->setAlignment(Qt::AlignCenter);
  FAviso->setWordWrap(true);
  FAviso->setStyleSheet(QStringLiteral("font-size: 11pt;"));
  paginaAviso->addWidget(FAviso);
  FInformacoes = new ScenarioInfoPanel(FPaginaAviso);
  paginaAviso->addWidget(FInformacoes, 1);
  // The notice page is added first, so it is stack index 0; the tab widget added below is index 1.
  addWidget(FPaginaAviso);

  FAbas = new QTabWidget(this);
  FModelo = new ResultsModel(this);
  // About two hundred rows: a filter by name (or unit or type) narrows them.
  FFiltrado = new QSortFilterProxyModel(this);
  FFiltrado->setSourceModel(FModelo);
  FFiltrado->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Column -1 makes the filter match text in any column. setFilterFixedString matches a literal
  // substring, case-insensitively, so typing part of a unit or type name narrows the rows.
  FFiltrado->setFilterKeyColumn(-1);
  auto* paginaTabela = new QWidget(FAbas);
  FFiltro = new QLineEdit(paginaTabela);
  FFiltro->setPlaceholderText(QStringLiteral("Filtrar resultados (nome, unidade ou tipo)"));
  FFiltro->setClearButtonEnabled(true);
  connect(FFiltro, &QLineEdit::textChanged, FFiltrado, &QSortFilterProxyModel::setFilterFixedString);
  FTabela = new QTableView(paginaTabela);
  FTabela->setModel(FFiltrado);
  FTabela->setAlternatingRowColors(true);
  FTabela->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control instead of from cell to cell.
  FTabela->setTabKeyNavigation(false);
  FTabela->verticalHeader()->setVisible(false);
  // Each row gets a fixed height of the font's line height plus 6 pixels.
  FTabela->verticalHeader()->setDefaultSectionSize(FTabela->fontMetrics().height() + 6);
  FTabela->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu lives on the stack because exec blocks until the menu closes. The position arrives in
  // viewport coordinates, which is why it is mapped through the viewport.
  connect(FTabela, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
    QMenu menu(FTabela);
    menu.addAction(QStringLiteral("Copiar"), this, &ResultsPanel::CopiarTabela);
    menu.addAction(QStringLiteral("Exportar..."), this, [this] {
      const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar resultados"),
                                                           QStringLiteral("Resultados"), GridExportFilter());
      // An empty name means the dialog was cancelled.
      if (arquivo.isEmpty()) return;
      try {
        // The proxy is exported, not the source model, so only the rows the current filter leaves
        // go out.
        ExportGrid(*FFiltrado, arquivo, QStringLiteral("Resultados"));
      } catch (const std::exception& e) {
        // Export failures are shown in a message box instead of escaping the slot.
        MostrarErro(this, QString::fromUtf8(e.what()));
      }
    });
    menu.exec(FTabela->viewport()->mapToGlobal(onde));
  });
  auto* copiar = new QAction(FTabela);
  copiar->setShortcut(QKeySequence::Copy);
  // WidgetShortcut limits the standard copy key to when the table has focus, so it does not take
  // copying away from the filter field.
  copiar->setShortcutContext(Qt::WidgetShortcut);
  FTabela->addAction(copiar);
  connect(copiar, &QAction::triggered, this, &ResultsPanel::CopiarTabela);
  auto* layoutTabela = new QVBoxLayout(paginaTabela);
  layoutTabela->setContentsMargins(0, 4, 0, 0);
  FResumo = new EconomicSummaryPanel(paginaTabela);
  layoutTabela->addWidget(FResumo);
  layoutTabela->addWidget(FFiltro);
  layoutTabela->addWidget(FTabela, 1);
  // Tab indexes follow the order of these addTab calls: results 0, charts 1, analysis 2, inputs 3.
  FAbas->addTab(paginaTabela, QStringLiteral("Resultados"));
  FPaginaGraficos = new QWidget(FAbas);
  auto* layout = new QVBoxLayout(FPaginaGraficos);
  layout->setContentsMargins(0, 0, 0, 0);
  FAbas->addTab(FPaginaGraficos, QStringLiteral("Gráficos"));
  FAnalise = new AnalysisPanel(FAbas);
  FAbas->addTab(FAnalise, QStringLiteral("Análise"));
  FPaginaInformacoes = new QWidget(FAbas);
  (new QVBoxLayout(FPaginaInformacoes))->setContentsMargins(0, 0, 0, 0);
  FAbas->addTab(FPaginaInformacoes, QStringLiteral("Informações"));
  addWidget(FAbas);

  // Starts on the notice page with no text and the inputs placed under it.
  Limpar(QString());
}

// The explicit delete destroys the frame while the chart set member still exists. If left to Qt's
// child deletion, it would be destroyed in the base class destructor, after the members.
ResultsPanel::~ResultsPanel() {
  // The chart page goes before the chart set it shows.
  delete FGraficos;
}

void ResultsPanel::Limpar(const QString& aviso) {
  FAviso->setText(aviso);
  // Clearing the field also clears the proxy's filter through the textChanged connection.
  FFiltro->clear();
  setCurrentIndex(pgVazia);
  FModelo->Limpar();
  FResumoEconomico = {};
  FResumo->Clear();
  FAnalise->Limpar();
  PosicionarInformacoes(FPaginaAviso);
  // The chart set points into the scenario object of the run it shows.
  delete FGraficos;
  // The frame is deleted before the set is reset because it holds a pointer to the set. Nulling
  // the pointer makes the next delete, in Mostrar, Limpar or the destructor, do nothing.
  FGraficos = nullptr;
  FConjuntoGraficos.reset();
}

void ResultsPanel::Mostrar(const StoredResults& resultados, GrowingFinishingScenario& cenario,
                              const ResultsContext& contexto) {
  // The previous frame is deleted before FConjuntoGraficos is replaced further down, so no frame
  // is left pointing at a freed set.
  delete FGraficos;
  FGraficos = new ChartFrame(FPaginaGraficos);
  FGraficos->SetCaption(contexto.scenarioName, contexto.farmName);
  FPaginaGraficos->layout()->addWidget(FGraficos);
  // "Fechar" in the chart toolbar closes the chart page; "Gráfico" opens it again.
  connect(FGraficos, &ChartFrame::CloseRequested, this, [this] {
    FAbas->setCurrentIndex(abResultados);
    FAbas->setTabVisible(abGraficos, false);
  });
  // Shown again in case the previous frame's close request hid the tab.
  FAbas->setTabVisible(abGraficos, true);
  FModelo->Carregar(resultados);
  FTabela->resizeColumnsToContents();
  // The figures are read from the scenario object itself, and the summary is checked against the
  // context's targets.
  FResumoEconomico = SummarizeRun(CollectRunFigures(cenario), contexto.targets);
  FResumo->SetSummary(FResumoEconomico);
  // The analysis tab and the chart bands below both take their periods from the inputs panel.
  FAnalise->Carregar(resultados, FInformacoes->PeriodosAnalise());
  PosicionarInformacoes(FPaginaInformacoes);
  setCurrentIndex(pgResultados);
  // The set is built from the scenario's chart definitions, its time vector and the simulation
  // start time. The frame then reads values straight from the scenario's dynamic data store, which
  // is why the scenario must outlive the frame.
  FConjuntoGraficos = BuildChartSet(cenario.ChartDefinitions(), cenario.GetDynDataStore().GetTimeVector(),
                                    cenario.SimControl().InitTime());
  FGraficos->SetChartsList(FConjuntoGraficos.get());
  FGraficos->SetData(&cenario.GetDynDataStore());
  // The feeding periods shaded behind every chart, with their names.
  std::vector<ChartBand> faixas;
  // Period dates become day numbers counted from this origin: 31/12/1899 is 1 and 01/01/1900 is 2.
  const QDate origem(1899, 12, 30);
  int k = 0;
  for (const AnalysisPeriod& p : FInformacoes->PeriodosAnalise()) {
    faixas.push_back({double(origem.daysTo(p.Inicio)), double(origem.daysTo(p.Fim)),
                      QStringLiteral("Período %1 – %2").arg(++k).arg(p.Manejo)});
  }
  FGraficos->SetBands(std::move(faixas));
  // Plotting comes last, once the list, the data and the bands are all set.
  FGraficos->Plot();
}

QString ResultsPanel::TextoTabela() const {
  // The selected rows, or every row shown when none is selected; tabs
  // between the cells, as spreadsheets paste them.
  QList<int> linhas;
  // The view's model is the proxy, so these row numbers index the proxy, as read below. Selection
  // order follows the order of clicks, hence the sort.
  for (const QModelIndex& i : FTabela->selectionModel()->selectedRows()) linhas << i.row();
  if (linhas.isEmpty()) {
    for (int r = 0; r < FFiltrado->rowCount(); ++r) linhas << r;
  }
  std::sort(linhas.begin(), linhas.end());
  QStringList texto;
  QStringList cabecalho;
  for (int c = 0; c < FFiltrado->columnCount(); ++c) cabecalho << FFiltrado->headerData(c, Qt::Horizontal).toString();
  // The header line is written even when no row is shown.
  texto << cabecalho.join(QLatin1Char('\t'));
  for (int r : linhas) {
    QStringList celulas;
    // data() uses the display role, so cells carry the same formatted text the table shows.
    for (int c = 0; c < FFiltrado->columnCount(); ++c) celulas << FFiltrado->index(r, c).data().toString();
    texto << celulas.join(QLatin1Char('\t'));
  }
  // Every line ends with a newline, the last one too: a header plus 2 rows gives 3 lines.
  return texto.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultsPanel::CopiarTabela() { QGuiApplication::clipboard()->setText(TextoTabela()); }

void ResultsPanel::MostrarAba(Tab aba) {
  // The tab is made visible first, since the chart tab can be hidden by its close request and the
  // inputs tab when there are no inputs.
  FAbas->setTabVisible(aba, true);
  FAbas->setCurrentIndex(aba);
}

void ResultsPanel::PosicionarInformacoes(QWidget* pagina) {
  // The panel moves only when it is not already on that page. At construction it already sits on
  // the notice page, so only its visibility is set.
  if (FInformacoes->parentWidget() != pagina) {
    // Taking the panel out of the old layout first keeps that layout from holding an item for a
    // widget it no longer parents; addWidget then reparents the panel to the new page.
    if (QLayout* anterior = FInformacoes->parentWidget()->layout()) anterior->removeWidget(FInformacoes);
    // The cast holds because both candidate pages were given a QVBoxLayout in the constructor.
    // Stretch 1 lets the panel take the spare height.
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(FInformacoes, 1);
  }
  FInformacoes->setVisible(FInformacoes->TemInformacoes());
  // The panel and the inputs tab are both hidden when there is nothing to show, whichever page
  // holds the panel.
  FAbas->setTabVisible(abInformacoes, FInformacoes->TemInformacoes());
}

}  // namespace ostrelina
