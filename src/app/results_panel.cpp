/*
 * Builds the results panel as a two-page stack: the notice page, with a label and the scenario
 * inputs, is shown until a run exists; the tabs then show the results table, the charts, the
 * analysis and the inputs. Limpar drops everything tied to a run and returns to the notice page.
 * Mostrar loads the model, the economic summary and the analysis, and builds a new chart frame and
 * chart set over the run's scenario object. Because the frame points at the set and both point
 * into the scenario, the frame is always destroyed before the set, and both before the scenario.
 * The single inputs panel is moved between the notice page and its tab.
 */
#include "app/results_panel.h"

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
#include "app/results_model.h"
#include "app/analysis_panel.h"
#include "app/scenario_info_panel.h"
#include "scenario/growing_finishing_scenario.h"
#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_view.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/export/grid_export.h"
#include "workflow/stored_results.h"

namespace ostrelina {

ResultsPanel::ResultsPanel(QWidget* parent) : QStackedWidget(parent) {
  pagina_aviso_ = new QWidget(this);
  auto* paginaAviso = new QVBoxLayout(pagina_aviso_);
  paginaAviso->setContentsMargins(0, 0, 0, 0);
  aviso_ = new QLabel(pagina_aviso_);
  aviso_->setAlignment(Qt::AlignCenter);
  aviso_->setWordWrap(true);
  aviso_->setStyleSheet(QStringLiteral("font-size: 11pt;"));
  paginaAviso->addWidget(aviso_);
  informacoes_ = new ScenarioInfoPanel(pagina_aviso_);
  paginaAviso->addWidget(informacoes_, 1);
  // Added first, so this page is pgVazia (0) and the tab widget below is pgResultados (1).
  addWidget(pagina_aviso_);

  abas_ = new QTabWidget(this);
  modelo_ = new ResultsModel(this);
  // About two hundred rows: a filter by name (or unit or type) narrows them.
  filtrado_ = new QSortFilterProxyModel(this);
  filtrado_->setSourceModel(modelo_);
  filtrado_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Column -1 makes the filter look in every column. setFilterFixedString matches a literal
  // substring, case-insensitively, so part of a unit or type name also narrows the rows.
  filtrado_->setFilterKeyColumn(-1);
  auto* paginaTabela = new QWidget(abas_);
  filtro_ = new QLineEdit(paginaTabela);
  filtro_->setPlaceholderText(QStringLiteral("Filtrar resultados (nome, unidade ou tipo)"));
  filtro_->setClearButtonEnabled(true);
  connect(filtro_, &QLineEdit::textChanged, filtrado_, &QSortFilterProxyModel::setFilterFixedString);
  tabela_ = new QTableView(paginaTabela);
  tabela_->setModel(filtrado_);
  tabela_->setAlternatingRowColors(true);
  tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control instead of from cell to cell.
  tabela_->setTabKeyNavigation(false);
  tabela_->verticalHeader()->setVisible(false);
  // Each row gets a fixed height of the font's line height plus 6 pixels.
  tabela_->verticalHeader()->setDefaultSectionSize(tabela_->fontMetrics().height() + 6);
  tabela_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu lives on the stack because exec blocks until the menu closes. The position arrives in
  // viewport coordinates, hence the mapping through the viewport.
  connect(tabela_, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
    QMenu menu(tabela_);
    menu.addAction(QStringLiteral("Copiar"), this, &ResultsPanel::CopiarTabela);
    menu.addAction(QStringLiteral("Exportar..."), this, [this] {
      const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar resultados"),
                                                           QStringLiteral("Resultados"), GridExportFilter());
      // An empty name means the dialog was cancelled.
      if (arquivo.isEmpty()) return;
      try {
        // The proxy is exported, so only the rows the current filter leaves are written.
        ExportGrid(*filtrado_, arquivo, QStringLiteral("Resultados"));
      } catch (const std::exception& e) {
        // Export failures are shown in a message box instead of escaping the slot.
        MostrarErro(this, QString::fromUtf8(e.what()));
      }
    });
    menu.exec(tabela_->viewport()->mapToGlobal(onde));
  });
  auto* copiar = new QAction(tabela_);
  copiar->setShortcut(QKeySequence::Copy);
  // WidgetShortcut keeps the standard copy key bound to the table only while it has focus, so
  // copying in the filter field still works.
  copiar->setShortcutContext(Qt::WidgetShortcut);
  tabela_->addAction(copiar);
  connect(copiar, &QAction::triggered, this, &ResultsPanel::CopiarTabela);
  auto* layoutTabela = new QVBoxLayout(paginaTabela);
  layoutTabela->setContentsMargins(0, 4, 0, 0);
  resumo_ = new EconomicSummaryPanel(paginaTabela);
  layoutTabela->addWidget(resumo_);
  layoutTabela->addWidget(filtro_);
  layoutTabela->addWidget(tabela_, 1);
  // The addTab order must match Tab: abResultados 0, abGraficos 1, abAnalise 2, abInformacoes 3.
  abas_->addTab(paginaTabela, QStringLiteral("Resultados"));
  pagina_graficos_ = new QWidget(abas_);
  auto* layout = new QVBoxLayout(pagina_graficos_);
  layout->setContentsMargins(0, 0, 0, 0);
  abas_->addTab(pagina_graficos_, QStringLiteral("Gráficos"));
  analise_ = new AnalysisPanel(abas_);
  abas_->addTab(analise_, QStringLiteral("Análise"));
  pagina_informacoes_ = new QWidget(abas_);
  (new QVBoxLayout(pagina_informacoes_))->setContentsMargins(0, 0, 0, 0);
  abas_->addTab(pagina_informacoes_, QStringLiteral("Informações"));
  addWidget(abas_);

  // Starts on the notice page with no text and with the inputs placed under it.
  Limpar(QString());
}

// The explicit delete destroys the frame while conjunto_graficos_ still exists. If left to Qt's
// child deletion, it would be destroyed in the QStackedWidget destructor, after the members are
// gone.
ResultsPanel::~ResultsPanel() {
  // The chart page goes before the chart set it shows.
  delete graficos_;
}

void ResultsPanel::Limpar(const QString& aviso) {
  aviso_->setText(aviso);
  // Clearing the field also resets the proxy's filter through the textChanged connection.
  filtro_->clear();
  setCurrentIndex(pgVazia);
  modelo_->Limpar();
  resumo_economico_ = {};
  resumo_->Clear();
  analise_->Limpar();
  PosicionarInformacoes(pagina_aviso_);
  // The chart set points into the scenario object of the run it shows.
  delete graficos_;
  // The frame is deleted before the set is reset because it holds a pointer to the set. Nulling
  // the pointer lets the next delete do nothing.
  graficos_ = nullptr;
  conjunto_graficos_.reset();
}

void ResultsPanel::Mostrar(const StoredResults& resultados, GrowingFinishingScenario& cenario,
                              const ResultsContext& contexto) {
  // The old frame is deleted before conjunto_graficos_ is replaced further down, so no frame is
  // left pointing at a freed set.
  delete graficos_;
  graficos_ = new ChartFrame(pagina_graficos_);
  graficos_->SetCaption(contexto.scenarioName, contexto.farmName);
  pagina_graficos_->layout()->addWidget(graficos_);
  // "Fechar" in the chart toolbar closes the chart page; "Gráfico" opens it again.
  connect(graficos_, &ChartFrame::CloseRequested, this, [this] {
    abas_->setCurrentIndex(abResultados);
    abas_->setTabVisible(abGraficos, false);
  });
  // Shown again in case the previous frame's close request hid the tab.
  abas_->setTabVisible(abGraficos, true);
  modelo_->Carregar(resultados);
  tabela_->resizeColumnsToContents();
  // The figures come from the scenario object, and the summary is checked against the context's
  // targets; a defaulted context supplies default targets.
  resumo_economico_ = SummarizeRun(CollectRunFigures(cenario), contexto.targets);
  resumo_->SetSummary(resumo_economico_);
  // The analysis and the chart bands below both take their periods from the inputs panel.
  analise_->Carregar(resultados, informacoes_->PeriodosAnalise());
  PosicionarInformacoes(pagina_informacoes_);
  setCurrentIndex(pgResultados);
  // The set is built from the scenario's chart definitions, its time vector and the simulation
  // start time. The frame then reads the scenario's dynamic data store directly, so the caller
  // must keep the scenario alive until the next Limpar.
  conjunto_graficos_ = BuildChartSet(cenario.ChartDefinitions(), cenario.GetDynDataStore().GetTimeVector(),
                                    cenario.SimControl().InitTime());
  graficos_->SetChartsList(conjunto_graficos_.get());
  graficos_->SetData(&cenario.GetDynDataStore());
  // The feeding periods shaded behind every chart, with their names.
  std::vector<ChartBand> faixas;
  // Period dates become day numbers from 30/12/1899, the origin the results model also uses:
  // 31/12/1899 is 1 and 01/01/1900 is 2.
  const QDate origem(1899, 12, 30);
  int k = 0;
  for (const AnalysisPeriod& p : informacoes_->PeriodosAnalise()) {
    faixas.push_back({double(origem.daysTo(p.Inicio)), double(origem.daysTo(p.Fim)),
                      QStringLiteral("Período %1 – %2").arg(++k).arg(p.Manejo)});
  }
  graficos_->SetBands(std::move(faixas));
  // Plotting comes last, once the list, the data and the bands are all set.
  graficos_->Plot();
}

QString ResultsPanel::TextoTabela() const {
  // The selected rows, or every row shown when none is selected; tabs
  // between the cells, as spreadsheets paste them.
  QList<int> linhas;
  // The view's model is the proxy, so these rows index filtrado_ as read below. Selection order
  // follows the order of clicks, hence the sort.
  for (const QModelIndex& i : tabela_->selectionModel()->selectedRows()) linhas << i.row();
  if (linhas.isEmpty()) {
    for (int r = 0; r < filtrado_->rowCount(); ++r) linhas << r;
  }
  std::sort(linhas.begin(), linhas.end());
  QStringList texto;
  QStringList cabecalho;
  for (int c = 0; c < filtrado_->columnCount(); ++c) cabecalho << filtrado_->headerData(c, Qt::Horizontal).toString();
  // The header line is written even when no row is shown.
  texto << cabecalho.join(QLatin1Char('\t'));
  for (int r : linhas) {
    QStringList celulas;
    // The display role is used, so cells carry the formatted text: dashes, dd/MM/yyyy dates and
    // Brazilian numbers.
    for (int c = 0; c < filtrado_->columnCount(); ++c) celulas << filtrado_->index(r, c).data().toString();
    texto << celulas.join(QLatin1Char('\t'));
  }
  // Every line ends with a newline, including the last: a header plus 2 rows gives 3 lines.
  return texto.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultsPanel::CopiarTabela() { QGuiApplication::clipboard()->setText(TextoTabela()); }

void ResultsPanel::MostrarAba(Tab aba) {
  // The tab is made visible first, since the chart tab is hidden by its close request and the
  // inputs tab when there are no inputs.
  abas_->setTabVisible(aba, true);
  abas_->setCurrentIndex(aba);
}

void ResultsPanel::PosicionarInformacoes(QWidget* pagina) {
  // The panel moves only when it is not already on that page. At construction it already sits on
  // the notice page, so only its visibility is set.
  if (informacoes_->parentWidget() != pagina) {
    // Removing the panel from the old layout first keeps that layout from holding an item for a
    // widget it no longer parents; addWidget then reparents the panel to the new page.
    if (QLayout* anterior = informacoes_->parentWidget()->layout()) anterior->removeWidget(informacoes_);
    // The cast holds because both candidate pages were given a QVBoxLayout in the constructor.
    // Stretch 1 gives the panel the spare height.
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(informacoes_, 1);
  }
  informacoes_->setVisible(informacoes_->TemInformacoes());
  // The panel and the Informações tab are both hidden when there is nothing to show, whichever
  // page holds the panel.
  abas_->setTabVisible(abInformacoes, informacoes_->TemInformacoes());
}

}  // namespace ostrelina
