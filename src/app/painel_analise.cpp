#include "app/painel_analise.h"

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
#include "workflow/resultados.h"

namespace ostrelina {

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
  FTipo = new QComboBox(barra);
  FTipo->addItem(VocabText(vocab::caption::kAllTypes), -1);
  for (int tipo = 0; tipo <= 5; ++tipo) FTipo->addItem(QString::fromUtf8(StoredResults::NomeTipoVariavel(tipo)), tipo);
  barra->addWidget(FTipo);
  barra->addSeparator();
  layout->addWidget(barra);

  FPaginas = new QTabBar(this);
  FPaginas->setExpanding(false);
  FPaginas->setDocumentMode(true);
  for (const AnalysisPage& p : kPaginasAnalise) FPaginas->addTab(QString::fromUtf8(p.Titulo));
  layout->addWidget(FPaginas);

  FModelo = new AnalysisModel(this);
  FTabela = new QTableView(this);
  // Tab moves on to the next control instead of from cell to cell.
  FTabela->setTabKeyNavigation(false);
  FTabela->setModel(FModelo);
  FTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FTabela->verticalHeader()->setVisible(false);
  FTabela->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A variable's name stays on one line; the table scrolls sideways when
  // the periods do not fit.
  FTabela->setWordWrap(false);
  FTabela->setContextMenuPolicy(Qt::ActionsContextMenu);
  layout->addWidget(FTabela);

  // The variable column stays in place while the periods scroll sideways:
  // a second view of the same model, showing its first column only, lies
  // over the table's first column, shares its selection and scrolls up and
  // down with it.
  FColunaFixa = new QTableView(FTabela);
  FColunaFixa->setObjectName(QStringLiteral("colunaFixa"));
  FColunaFixa->setModel(FModelo);
  FColunaFixa->setSelectionModel(FTabela->selectionModel());
  FColunaFixa->setFocusPolicy(Qt::NoFocus);
  FColunaFixa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FColunaFixa->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FColunaFixa->verticalHeader()->setVisible(false);
  FColunaFixa->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FColunaFixa->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FColunaFixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FColunaFixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FColunaFixa->setVerticalScrollMode(FTabela->verticalScrollMode());
  FColunaFixa->setWordWrap(false);
  FColunaFixa->setFrameShape(QFrame::NoFrame);
  FColunaFixa->setContextMenuPolicy(Qt::ActionsContextMenu);
  FTabela->viewport()->stackUnder(FColunaFixa);
  connect(FTabela->verticalScrollBar(), &QScrollBar::valueChanged, FColunaFixa->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(FColunaFixa->verticalScrollBar(), &QScrollBar::valueChanged, FTabela->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(FTabela->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
    if (coluna != 0) return;
    FColunaFixa->setColumnWidth(0, largura);
    PosicionarColunaFixa();
  });
  connect(FModelo, &QAbstractItemModel::modelReset, this, [this] { AjustarColunas(); });
  // The fixed column follows the table, its header and its cells wherever
  // they are laid out.
  for (QWidget* w : {static_cast<QWidget*>(FTabela), static_cast<QWidget*>(FTabela->horizontalHeader()),
                     FTabela->viewport()})
    w->installEventFilter(this);

  auto acao = [this](const QString& texto, void (AnalysisPanel::*efeito)()) {
    auto* a = new QAction(texto, this);
    connect(a, &QAction::triggered, this, [this, efeito] { ExecutarAcao(this, [&] { (this->*efeito)(); }); });
    return a;
  };
  QAction* copiar = acao(QStringLiteral("Copiar"), &AnalysisPanel::Copiar);
  copiar->setShortcut(QKeySequence::Copy);
  copiar->setShortcutContext(Qt::WidgetShortcut);
  QAction* copiarTudo = acao(QStringLiteral("Copiar Tudo"), &AnalysisPanel::CopiarTudo);
  QAction* imprimir = acao(QStringLiteral("Imprimir"), &AnalysisPanel::Imprimir);
  QAction* exportar = acao(QStringLiteral("Exportar"), &AnalysisPanel::Exportar);
  FTabela->addActions({copiar, copiarTudo, imprimir, exportar});
  FColunaFixa->addActions({copiar, copiarTudo, imprimir, exportar});
  // The toolbar's "Copiar" copies the whole table.
  barra->addAction(imprimir);
  barra->addAction(exportar);
  connect(barra->addAction(QStringLiteral("Copiar")), &QAction::triggered, this,
          [this] { ExecutarAcao(this, [this] { CopiarTudo(); }); });

  connect(FTipo, &QComboBox::currentIndexChanged, this, [this] {
    FModelo->FiltrarTipo(FTipo->currentData().toInt());
    AjustarGrupos();
  });
  connect(FPaginas, &QTabBar::currentChanged, this, [this] { RestaurarLeiaute(); });
}

bool AnalysisPanel::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::Resize && objeto != FColunaFixa) PosicionarColunaFixa();
  return QWidget::eventFilter(objeto, evento);
}

void AnalysisPanel::AjustarColunas() {
  FTabela->resizeColumnsToContents();
  for (int c = 1; c < FModelo->columnCount(); ++c) FColunaFixa->setColumnHidden(c, true);
  if (FModelo->columnCount() > 0) {
    FColunaFixa->setColumnHidden(0, false);
    FColunaFixa->setColumnWidth(0, FTabela->columnWidth(0));
  }
  PosicionarColunaFixa();
}

void AnalysisPanel::PosicionarColunaFixa() {
  // Over the first column and its header, wherever the table's frame and
  // headers put them.
  const QRect celulas = FTabela->viewport()->geometry();
  const int cabecalho = FTabela->horizontalHeader()->height();
  FColunaFixa->setVisible(FModelo->columnCount() > 0);
  // The period captions take three lines: the names' header is as tall, so
  // that the rows of both views line up.
  FColunaFixa->horizontalHeader()->setFixedHeight(cabecalho);
  FColunaFixa->setGeometry(celulas.left(), celulas.top() - cabecalho, FTabela->columnWidth(0),
                           celulas.height() + cabecalho);
  for (int r = 0; r < FModelo->rowCount(); ++r) FColunaFixa->setRowHeight(r, FTabela->rowHeight(r));
}

void AnalysisPanel::MostrarPagina(int pagina) {
  if (pagina == FPaginas->currentIndex()) RestaurarLeiaute();
  else FPaginas->setCurrentIndex(pagina);
}

void AnalysisPanel::RestaurarLeiaute() {
  const int pagina = FPaginas->currentIndex();
  if (!FLeitorLeiaute || pagina < 0 || pagina >= static_cast<int>(std::size(kPaginasAnalise))) return;
  // A layout that cannot be read is reported and the pivot stays as it was.
  ExecutarAcao(this, [&] {
    std::optional<AnalysisLayout> leiaute = FLeitorLeiaute(kPaginasAnalise[pagina].Modelo);
    if (!leiaute) return;
    FModelo->AplicarLeiaute(std::move(leiaute));
    AjustarGrupos();
  });
}

void AnalysisPanel::Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos) {
  FModelo->Carregar(resultados, std::move(periodos));
  RestaurarLeiaute();
  AjustarGrupos();
  AjustarColunas();
}

void AnalysisPanel::Limpar() {
  FModelo->Limpar();
  FTabela->clearSpans();
}

void AnalysisPanel::AjustarGrupos() {
  // A group row is one cell across the table.
  FTabela->clearSpans();
  for (int r = 0; r < FModelo->rowCount(); ++r)
    if (FModelo->LinhaDeGrupo(r) && FModelo->columnCount() > 1) FTabela->setSpan(r, 0, 1, FModelo->columnCount());
}

void AnalysisPanel::Copiar() {
  const QModelIndexList celulas = FTabela->selectionModel()->selectedIndexes();
  if (celulas.isEmpty()) return;
  // The selection as a block of rows and columns, tab-separated.
  std::map<int, std::map<int, QString>> linhas;
  for (const QModelIndex& i : celulas) linhas[i.row()][i.column()] = i.data().toString();
  QStringList texto;
  for (const auto& [linha, colunas] : linhas) {
    QStringList celulasLinha;
    for (const auto& [coluna, valor] : colunas) celulasLinha << valor;
    texto << celulasLinha.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(texto.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void AnalysisPanel::CopiarTudo() { QGuiApplication::clipboard()->setText(TextoAnaliseCompleta(*FModelo)); }

void AnalysisPanel::Exportar() {
  const QString titulo = QString::fromUtf8(kTitulo);
  const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), titulo, GridExportFilter());
  if (arquivo.isEmpty()) return;
  ExportGrid(*FModelo, arquivo, titulo);
  QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

void AnalysisPanel::Imprimir() { PreviewGrid(*FModelo, QString::fromUtf8(kTitulo), this); }

}  // namespace ostrelina
