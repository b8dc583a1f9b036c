/*
 * Builds the analysis view: a toolbar with a type filter, a tab bar of layout pages, and a table
 * over AnalysisModel. A second QTableView, made a child of the table, lies over the first column
 * so the variable names stay in place while the other columns scroll sideways. The two views share
 * the model, the selection model and the vertical scroll position. Event filters and the model's
 * reset signal keep the overlay's geometry, widths and row heights matched to the table. Carregar
 * loads the model and then restores the page layout, rebuilds group spans and resizes columns,
 * because spans and widths depend on the rows and columns just built.
 */
#include "app/analysis_panel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

#include "ui/dialogs/message_boxes.h"
#include "ui/export/grid_export.h"
#include "ui/export/grid_print.h"
#include "ui/vocabulary_text.h"
#include "workflow/stored_results.h"

namespace ostrelina {

// The header line starts with a tab that stands for column 0, which has no caption here. Group
// rows have text only in column 0, so their lines are the type name followed by empty cells.
QString TextoAnaliseCompleta(const QAbstractItemModel& modelo) {
  QString texto = QStringLiteral("\t");
  for (int c = 1; c < modelo.columnCount(); ++c)
    texto += modelo.headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')) +
             QLatin1Char('\t');
  texto += QLatin1Char('\n');
  for (int r = 0; r < modelo.rowCount(); ++r) {
    texto += modelo.index(r, 0).data().toString() + QLatin1Char('\t');
    for (int c = 1; c < modelo.columnCount(); ++c) texto += modelo.index(r, c).data().toString() + QLatin1Char('\t');
    texto += QLatin1Char('\n');
  }
  return texto;
}

AnalysisPanel::AnalysisPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* barra = new QToolBar(this);
  barra->addWidget(new QLabel(VocabText(vocab::caption::kVariableType) + QStringLiteral(": "), barra));
  tipo_ = new QComboBox(barra);
  tipo_->addItem(VocabText(vocab::caption::kAllTypes), -1);
  // Item data is the type number, with -1 meaning all types, and goes straight to
  // AnalysisModel::FiltrarTipo.
  for (int tipo = 0; tipo <= 5; ++tipo) tipo_->addItem(QString::fromUtf8(StoredResults::NomeTipoVariavel(tipo)), tipo);
  barra->addWidget(tipo_);
  barra->addSeparator();
  layout->addWidget(barra);

  paginas_ = new QTabBar(this);
  paginas_->setExpanding(false);
  paginas_->setDocumentMode(true);
  // The tab index is the page's index in kPaginasAnalise, which RestaurarLeiaute relies on.
  for (const AnalysisPage& p : kPaginasAnalise) paginas_->addTab(QString::fromUtf8(p.Titulo));
  layout->addWidget(paginas_);

  modelo_ = new AnalysisModel(this);
  tabela_ = new QTableView(this);
  // Tab moves on to the next control instead of from cell to cell.
  tabela_->setTabKeyNavigation(false);
  tabela_->setModel(modelo_);
  tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tabela_->verticalHeader()->setVisible(false);
  tabela_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A variable's name stays on one line; the table scrolls sideways when
  // the periods do not fit.
  tabela_->setWordWrap(false);
  tabela_->setContextMenuPolicy(Qt::ActionsContextMenu);
  layout->addWidget(tabela_);

  // The variable column stays in place while the periods scroll sideways:
  // a second view of the same model, showing its first column only, lies
  // over the table's first column, shares its selection and scrolls up and
  // down with it.
  coluna_fixa_ = new QTableView(tabela_);
  coluna_fixa_->setObjectName(QStringLiteral("colunaFixa"));
  coluna_fixa_->setModel(modelo_);
  // With a shared selection model, a selection made in either view shows in both and is what
  // Copiar reads.
  coluna_fixa_->setSelectionModel(tabela_->selectionModel());
  // With no focus, keyboard input and the WidgetShortcut for copying stay with the main table.
  coluna_fixa_->setFocusPolicy(Qt::NoFocus);
  coluna_fixa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  coluna_fixa_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  coluna_fixa_->verticalHeader()->setVisible(false);
  coluna_fixa_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The overlay's width is never resized by the user; it follows the table's column 0 through
  // sectionResized.
  coluna_fixa_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  coluna_fixa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  coluna_fixa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  coluna_fixa_->setVerticalScrollMode(tabela_->verticalScrollMode());
  coluna_fixa_->setWordWrap(false);
  coluna_fixa_->setFrameShape(QFrame::NoFrame);
  coluna_fixa_->setContextMenuPolicy(Qt::ActionsContextMenu);
  tabela_->viewport()->stackUnder(coluna_fixa_);
  // Syncing in both directions cannot loop, because setValue with an unchanged value emits no
  // valueChanged.
  connect(tabela_->verticalScrollBar(), &QScrollBar::valueChanged, coluna_fixa_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(coluna_fixa_->verticalScrollBar(), &QScrollBar::valueChanged, tabela_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(tabela_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
    if (coluna != 0) return;
    coluna_fixa_->setColumnWidth(0, largura);
    PosicionarColunaFixa();
  });
  // Every reset (load, clear, filter, layout) changes columns or rows, so widths and the overlay
  // are redone after each one.
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { AjustarColunas(); });
  // The fixed column follows the table, its header and its cells wherever
  // they are laid out.
  for (QWidget* w : {static_cast<QWidget*>(tabela_), static_cast<QWidget*>(tabela_->horizontalHeader()),
                     tabela_->viewport()})
    w->installEventFilter(this);

  auto acao = [this](const QString& texto, void (AnalysisPanel::*efeito)()) {
    auto* a = new QAction(texto, this);
    // efeito is captured by value, so each action calls its own member function. Errors are
    // handled by ExecutarAcao.
    connect(a, &QAction::triggered, this, [this, efeito] { ExecutarAcao(this, [&] { (this->*efeito)(); }); });
    return a;
  };
  QAction* copiar = acao(QStringLiteral("Copiar"), &AnalysisPanel::Copiar);
  copiar->setShortcut(QKeySequence::Copy);
  // Ctrl+C works only while the view holding the action has focus, which in practice is the main
  // table.
  copiar->setShortcutContext(Qt::WidgetShortcut);
  QAction* copiarTudo = acao(QStringLiteral("Copiar Tudo"), &AnalysisPanel::CopiarTudo);
  QAction* imprimir = acao(QStringLiteral("Imprimir"), &AnalysisPanel::Imprimir);
  QAction* exportar = acao(QStringLiteral("Exportar"), &AnalysisPanel::Exportar);
  tabela_->addActions({copiar, copiarTudo, imprimir, exportar});
  coluna_fixa_->addActions({copiar, copiarTudo, imprimir, exportar});
  // The toolbar's "Copiar" copies the whole table.
  barra->addAction(imprimir);
  barra->addAction(exportar);
  // This is a separate action from the context menu's "Copiar", and it calls CopiarTudo.
  connect(barra->addAction(QStringLiteral("Copiar")), &QAction::triggered, this,
          [this] { ExecutarAcao(this, [this] { CopiarTudo(); }); });

  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] {
    // The filter resets the model, so the group spans are rebuilt for the new rows.
    modelo_->FiltrarTipo(tipo_->currentData().toInt());
    AjustarGrupos();
  });
  connect(paginas_, &QTabBar::currentChanged, this, [this] { RestaurarLeiaute(); });
}

bool AnalysisPanel::eventFilter(QObject* objeto, QEvent* evento) {
  // Any resize of the table, its header or its viewport moves the overlay back over the first
  // column.
  if (evento->type() == QEvent::Resize && objeto != coluna_fixa_) PosicionarColunaFixa();
  return QWidget::eventFilter(objeto, evento);
}

void AnalysisPanel::AjustarColunas() {
  tabela_->resizeColumnsToContents();
  // The overlay hides every column except column 0.
  for (int c = 1; c < modelo_->columnCount(); ++c) coluna_fixa_->setColumnHidden(c, true);
  if (modelo_->columnCount() > 0) {
    coluna_fixa_->setColumnHidden(0, false);
    coluna_fixa_->setColumnWidth(0, tabela_->columnWidth(0));
  }
  PosicionarColunaFixa();
}

void AnalysisPanel::PosicionarColunaFixa() {
  // Over the first column and its header, wherever the table's frame and
  // headers put them.
  const QRect celulas = tabela_->viewport()->geometry();
  const int cabecalho = tabela_->horizontalHeader()->height();
  coluna_fixa_->setVisible(modelo_->columnCount() > 0);
  // The period captions take three lines: the names' header is as tall, so
  // that the rows of both views line up.
  coluna_fixa_->horizontalHeader()->setFixedHeight(cabecalho);
  // The overlay is a child of the table, so viewport coordinates apply. Its header sits one header
  // height above the cells.
  coluna_fixa_->setGeometry(celulas.left(), celulas.top() - cabecalho, tabela_->columnWidth(0),
                           celulas.height() + cabecalho);
  // Row heights are copied from the table so the rows of both views line up.
  for (int r = 0; r < modelo_->rowCount(); ++r) coluna_fixa_->setRowHeight(r, tabela_->rowHeight(r));
}

void AnalysisPanel::MostrarPagina(int pagina) {
  // Setting the tab that is already current emits no currentChanged, so the layout is restored
  // directly.
  if (pagina == paginas_->currentIndex()) RestaurarLeiaute();
  else paginas_->setCurrentIndex(pagina);
}

void AnalysisPanel::RestaurarLeiaute() {
  const int pagina = paginas_->currentIndex();
  // Without a reader, or for a page index outside kPaginasAnalise, the pivot keeps its current
  // rows.
  if (!leitor_leiaute_ || pagina < 0 || pagina >= static_cast<int>(std::size(kPaginasAnalise))) return;
  // A layout that cannot be read is reported and the pivot stays as it was.
  ExecutarAcao(this, [&] {
    std::optional<AnalysisLayout> leiaute = leitor_leiaute_(kPaginasAnalise[pagina].Modelo);
    // No stored layout leaves the current layout in place.
    if (!leiaute) return;
    modelo_->AplicarLeiaute(std::move(leiaute));
    AjustarGrupos();
  });
}

void AnalysisPanel::Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos) {
  modelo_->Carregar(resultados, std::move(periodos));
  RestaurarLeiaute();
  AjustarGrupos();
  // Runs last, after the layout and spans have settled the rows that need heights.
  AjustarColunas();
}

void AnalysisPanel::Limpar() {
  modelo_->Limpar();
  // Spans refer to rows that no longer exist after clearing.
  tabela_->clearSpans();
}

void AnalysisPanel::AjustarGrupos() {
  // A group row is one cell across the table.
  tabela_->clearSpans();
  for (int r = 0; r < modelo_->rowCount(); ++r)
    if (modelo_->LinhaDeGrupo(r) && modelo_->columnCount() > 1) tabela_->setSpan(r, 0, 1, modelo_->columnCount());
}

void AnalysisPanel::Copiar() {
  const QModelIndexList celulas = tabela_->selectionModel()->selectedIndexes();
  if (celulas.isEmpty()) return;
  // The selection as a block of rows and columns, tab-separated.
  std::map<int, std::map<int, QString>> linhas;
  // Nested std::map orders cells by row and column whatever order the selection was made in. A
  // non-rectangular selection gives lines of different lengths.
  for (const QModelIndex& i : celulas) linhas[i.row()][i.column()] = i.data().toString();
  QStringList texto;
  for (const auto& [linha, colunas] : linhas) {
    QStringList celulasLinha;
    for (const auto& [coluna, valor] : colunas) celulasLinha << valor;
    texto << celulasLinha.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(texto.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void AnalysisPanel::CopiarTudo() { QGuiApplication::clipboard()->setText(TextoAnaliseCompleta(*modelo_)); }

void AnalysisPanel::Exportar() {
  const QString titulo = QString::fromUtf8(kTitulo);
  // The title is proposed as the file name.
  const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), titulo, GridExportFilter());
  if (arquivo.isEmpty()) return;
  ExportGrid(*modelo_, arquivo, titulo);
  // After export, the file is opened with the desktop's default program for its type.
  QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

void AnalysisPanel::Imprimir() { PreviewGrid(*modelo_, QString::fromUtf8(kTitulo), this); }

}  // namespace ostrelina
