#include "ui/forms/consulta_padrao.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDrag>
#include <QDropEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/export/grid_export.h"
#include "ui/forms/agrupamento_modelo.h"
#include "ui/forms/grade_pesquisa.h"

namespace ostrelina {

// Draws the result cells with the grid's options: lines around the cells and
// merged columns, where a value equal to the one above is left blank so that
// runs of equal values read as one cell.
class SearchDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool Linhas = false;
  const QSet<int>* Mescladas = nullptr;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    if (Mescladas && Mescladas->contains(index.column()) && index.row() > 0) {
      const QModelIndex acima = index.sibling(index.row() - 1, index.column());
      if (acima.data(Qt::DisplayRole) == index.data(Qt::DisplayRole)) opcao.text.clear();
    }
    const QWidget* visao = option.widget;
    QStyle* estilo = visao ? visao->style() : nullptr;
    if (estilo) estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, visao);
    if (Linhas) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
  }
};

namespace {

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                  const QString& hint = {}) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) acao->setShortcut(shortcut);
  if (!hint.isEmpty()) acao->setToolTip(hint);
  owner->addAction(acao);
  return acao;
}

}  // namespace

StandardSearchWindow::StandardSearchWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  CriarAcoes();

  auto* barra = new QToolBar(this);
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {FPesquisar, FAlterar, FNovo, FImprimir, FExportar, FSair}) barra->addAction(acao);
  auto* barraGrade = new QToolBar(this);
  for (QAction* acao : {FExpand, FCollapse, FAgrupamento, FAutoLargura, FGridLines, FRodapeAcao, FMerge,
                        FConfigurarRelatorio, FFiltrar})
    barraGrade->addAction(acao);

  FCriterios = new QTabWidget(this);
  FDadosPesquisa = new QWidget;
  FCriterios->addTab(FDadosPesquisa, QStringLiteral("Dados Da Pesquisa"));

  CriarCaixaAgrupamento();
  FLinhaFiltro = new QLineEdit(this);
  FLinhaFiltro->setPlaceholderText(QString::fromUtf8(SearchGrid::kPromptFiltro));
  FLinhaFiltro->setVisible(false);

  FFiltroModelo = new QSortFilterProxyModel(this);
  FFiltroModelo->setFilterCaseSensitivity(Qt::CaseInsensitive);
  FFiltroModelo->setFilterKeyColumn(-1);
  FFiltroModelo->setRecursiveFilteringEnabled(true);
  connect(FLinhaFiltro, &QLineEdit::textChanged, FFiltroModelo, &QSortFilterProxyModel::setFilterFixedString);
  // Grouping comes after the filter: a heading counts the rows that pass it,
  // and a heading whose rows are all filtered out is not there at all.
  FAgrupamentoModelo = new GroupingModel(this);
  FAgrupamentoModelo->SetOrigem(FFiltroModelo);

  FGrade = new QTreeView(this);
  FGrade->setObjectName(QStringLiteral("cxgrdConsulda"));
  FGrade->setModel(FAgrupamentoModelo);
  FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrade->setUniformRowHeights(true);
  FGrade->setAlternatingRowColors(true);
  FDelegado = new SearchDelegate(FGrade);
  FDelegado->Mescladas = &FColunasMescladas;
  FGrade->setItemDelegate(FDelegado);
  // A header dragged away groups by its column (onto the box) or moves it
  // (along the header); the header's menu groups without the mouse.
  QHeaderView* cabecalho = FGrade->header();
  cabecalho->setSectionsMovable(false);
  cabecalho->viewport()->installEventFilter(this);
  FCaixaAgrupamento->installEventFilter(this);
  cabecalho->viewport()->setAcceptDrops(true);
  cabecalho->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cabecalho, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { MenuCabecalho(pos); });

  FRodape = new QLabel(this);
  FRodape->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barra);
  layout->addWidget(FCriterios);
  layout->addWidget(barraGrade);
  layout->addWidget(FCaixaAgrupamento);
  layout->addWidget(FLinhaFiltro);
  layout->addWidget(FGrade, 1);
  layout->addWidget(FRodape);

  // Every change of the result re-decides what can be printed or acted on.
  for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(FFiltroModelo, sinal, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::modelReset, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::layoutChanged, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::dataChanged, this, [this] { AtualizarAcoes(); });
  // Headings show open, their caption across the row, whenever they appear.
  connect(FAgrupamentoModelo, &QAbstractItemModel::modelReset, this, [this] {
    MarcarGrupos(0, FAgrupamentoModelo->rowCount() - 1);
    AtualizarCaixaAgrupamento();
  });
  connect(FAgrupamentoModelo, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid()) MarcarGrupos(first, last);
          });
  connect(FAgrupamentoModelo, &QAbstractItemModel::headerDataChanged, this, [this] { AtualizarCaixaAgrupamento(); });

  AtualizarCaixaAgrupamento();
  AtualizarAcoes();
  resize(760, 520);
}

StandardSearchWindow::~StandardSearchWindow() {
  // The models go with the window's children, after this part of it: what
  // they tell on the way must not reach it.
  disconnect(FAgrupamentoModelo, nullptr, this, nullptr);
  disconnect(FFiltroModelo, nullptr, this, nullptr);
  FGrade->header()->viewport()->removeEventFilter(this);
  FCaixaAgrupamento->removeEventFilter(this);
  delete FImpressora;
}

void StandardSearchWindow::CriarCaixaAgrupamento() {
  auto* caixa = new QFrame(this);
  caixa->setObjectName(QStringLiteral("CaixaAgrupamento"));
  caixa->setFrameShape(QFrame::StyledPanel);
  caixa->setMinimumHeight(24);
  caixa->setAcceptDrops(true);
  caixa->setVisible(false);
  FCaixaAgrupamento = caixa;

  FDicaAgrupamento =
      new QLabel(QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna"), caixa);
  FDicaAgrupamento->setForegroundRole(QPalette::PlaceholderText);

  // The grouping column as a chip: its caption and a button that removes it.
  auto* ficha = new QFrame(caixa);
  ficha->setObjectName(QStringLiteral("FichaAgrupamento"));
  ficha->setFrameShape(QFrame::StyledPanel);
  ficha->setFrameShadow(QFrame::Raised);
  ficha->setAutoFillBackground(true);
  ficha->setBackgroundRole(QPalette::Button);
  FColunaDaFicha = new QLabel(ficha);
  auto* desagrupar = new QToolButton(ficha);
  desagrupar->setObjectName(QStringLiteral("btnDesagrupar"));
  desagrupar->setText(QStringLiteral("×"));
  desagrupar->setToolTip(QStringLiteral("Desagrupar"));
  desagrupar->setAutoRaise(true);
  connect(desagrupar, &QToolButton::clicked, this, [this] { Agrupar(-1); });
  auto* acaoDesagrupar = new QAction(QStringLiteral("Desagrupar"), ficha);
  connect(acaoDesagrupar, &QAction::triggered, this, [this] { Agrupar(-1); });
  ficha->addAction(acaoDesagrupar);
  ficha->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* linhaFicha = new QHBoxLayout(ficha);
  linhaFicha->setContentsMargins(6, 0, 0, 0);
  linhaFicha->setSpacing(2);
  linhaFicha->addWidget(FColunaDaFicha);
  linhaFicha->addWidget(desagrupar);
  FFichaAgrupamento = ficha;

  auto* linha = new QHBoxLayout(caixa);
  linha->setContentsMargins(6, 2, 6, 2);
  linha->addWidget(FDicaAgrupamento);
  linha->addWidget(ficha);
  linha->addStretch();
}

void StandardSearchWindow::AtualizarCaixaAgrupamento() {
  const int coluna = ColunaAgrupada();
  FColunaDaFicha->setText(coluna >= 0 ? FAgrupamentoModelo->headerData(coluna, Qt::Horizontal).toString()
                                      : QString());
  FDicaAgrupamento->setVisible(coluna < 0);
  FFichaAgrupamento->setVisible(coluna >= 0);
}

void StandardSearchWindow::MarcarGrupos(int first, int last) {
  if (!FAgrupamentoModelo->Agrupado()) return;
  for (int r = first; r <= last; ++r) {
    FGrade->setFirstColumnSpanned(r, {}, true);
    FGrade->setExpanded(FAgrupamentoModelo->index(r, 0), true);
  }
}

void StandardSearchWindow::Agrupar(int column) {
  if (column < 0 || column >= FAgrupamentoModelo->columnCount()) column = -1;
  if (column != ColunaAgrupada()) FAgrupamentoModelo->SetColuna(column);
  AtualizarCaixaAgrupamento();
  // Grouped, the box shows which column groups and how to undo it.
  if (column >= 0) FCaixaAgrupamento->setVisible(true);
}

int StandardSearchWindow::ColunaAgrupada() const { return FAgrupamentoModelo->Coluna(); }

int StandardSearchWindow::LinhaAtual() const {
  const QModelIndex filtrado = FAgrupamentoModelo->MapearParaOrigem(FGrade->currentIndex());
  if (!filtrado.isValid()) return -1;
  const QModelIndex origem = FFiltroModelo->mapToSource(filtrado);
  return origem.isValid() ? origem.row() : -1;
}

void StandardSearchWindow::MenuCabecalho(const QPoint& pos) {
  QHeaderView* cabecalho = FGrade->header();
  const int coluna = cabecalho->logicalIndexAt(pos);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("menuCabecalho"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (coluna >= 0) {
    QAction* agrupar = menu->addAction(QStringLiteral("Agrupar por esta coluna"), this, [this, coluna] { Agrupar(coluna); });
    agrupar->setEnabled(coluna != ColunaAgrupada());
  }
  if (ColunaAgrupada() >= 0) menu->addAction(QStringLiteral("Desagrupar"), this, [this] { Agrupar(-1); });
  if (menu->isEmpty()) {
    delete menu;
    return;
  }
  menu->popup(cabecalho->viewport()->mapToGlobal(pos));
}

bool StandardSearchWindow::NaBordaDaColuna(const QPoint& pos) const {
  // Near a section's edge a press resizes the column: no drag there.
  const QHeaderView* cabecalho = FGrade->header();
  const int coluna = cabecalho->logicalIndexAt(pos);
  if (coluna < 0) return true;
  const int inicio = cabecalho->sectionViewportPosition(coluna);
  const int fim = inicio + cabecalho->sectionSize(coluna);
  const int margem = cabecalho->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, cabecalho);
  return pos.x() - inicio < margem || fim - pos.x() <= margem;
}

void StandardSearchWindow::ArrastarColuna(int column) {
  QHeaderView* cabecalho = FGrade->header();
  auto* dados = new QMimeData;
  dados->setData(QString::fromLatin1(kMimeColuna), QByteArray::number(column));
  auto* arrasto = new QDrag(cabecalho);
  arrasto->setMimeData(dados);
  const QRect secao(cabecalho->sectionViewportPosition(column), 0, cabecalho->sectionSize(column),
                    cabecalho->viewport()->height());
  arrasto->setPixmap(cabecalho->viewport()->grab(secao));
  arrasto->setHotSpot(FInicioArrasto - secao.topLeft());
  arrasto->exec(Qt::MoveAction);
}

int StandardSearchWindow::ColunaArrastada(const QDropEvent* event) const {
  const QMimeData* dados = event->mimeData();
  const QString formato = QString::fromLatin1(kMimeColuna);
  if (!dados || !dados->hasFormat(formato)) return -1;
  // A header of another window carries a column of another grid.
  if (event->source() && event->source() != FGrade->header()) return -1;
  bool ok = false;
  const int coluna = dados->data(formato).toInt(&ok);
  return ok && coluna >= 0 && coluna < FAgrupamentoModelo->columnCount() ? coluna : -1;
}

bool StandardSearchWindow::eventFilter(QObject* watched, QEvent* event) {
  QHeaderView* cabecalho = FGrade->header();
  const bool noCabecalho = watched == cabecalho->viewport();
  if (!noCabecalho && watched != FCaixaAgrupamento) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      FColunaPressionada = -1;
      const QPoint pos = mouse->position().toPoint();
      if (noCabecalho && mouse->button() == Qt::LeftButton && !NaBordaDaColuna(pos)) {
        FColunaPressionada = cabecalho->logicalIndexAt(pos);
        FInicioArrasto = pos;
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (FColunaPressionada >= 0 && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - FInicioArrasto).manhattanLength() >= QApplication::startDragDistance()) {
        ArrastarColuna(std::exchange(FColunaPressionada, -1));
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      FColunaPressionada = -1;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* arrasto = static_cast<QDragMoveEvent*>(event);
      if (ColunaArrastada(arrasto) >= 0) {
        arrasto->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* soltura = static_cast<QDropEvent*>(event);
      const int coluna = ColunaArrastada(soltura);
      if (coluna < 0) break;
      if (noCabecalho) {
        // Dropped along the header: the column moves there.
        const int destino = cabecalho->visualIndexAt(soltura->position().toPoint().x());
        if (destino >= 0) cabecalho->moveSection(cabecalho->visualIndex(coluna), destino);
      } else {
        Agrupar(coluna);
      }
      soltura->acceptProposedAction();
      return true;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void StandardSearchWindow::CriarAcoes() {
  FPesquisar = NovaAcao(this, "actnPesquisar", QStringLiteral("Pesquisar - [F5]"), QKeySequence(Qt::Key_F5));
  FAlterar = NovaAcao(this, "actnAlterar", QStringLiteral("Alterar - [F2]"), QKeySequence(Qt::Key_F2));
  FNovo = NovaAcao(this, "actnNovo", QStringLiteral("&Novo"), QKeySequence(Qt::ALT | Qt::Key_N));
  FImprimir = NovaAcao(this, "actnImprimir", QStringLiteral("Im&primir"), QKeySequence(Qt::CTRL | Qt::Key_P));
  FExportar = NovaAcao(this, "actnExportar", QStringLiteral("&Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E));
  FSair = NovaAcao(this, "actnSair", QStringLiteral("&Fechar"), QKeySequence(Qt::ALT | Qt::Key_F));
  FExpand = NovaAcao(this, "actnExpand", QStringLiteral("Expandir"), {}, QStringLiteral("Expandir grupos"));
  FCollapse = NovaAcao(this, "actnCollapse", QStringLiteral("Contrair"), {}, QStringLiteral("Contrair grupos"));
  FAgrupamento =
      NovaAcao(this, "actnagrupamento", QStringLiteral("Agrupamento"), {}, QStringLiteral("Exibir/Esconder grupos"));
  FAutoLargura = NovaAcao(this, "actnAutoLargura", QStringLiteral("Largura Automatica"), {},
                          QStringLiteral("Ajustar colunas automaticamente"));
  FGridLines = NovaAcao(this, "actnGridLines", QStringLiteral("Linhas"), {}, QStringLiteral("Linhas de grade"));
  FGridLines->setCheckable(true);
  FRodapeAcao = NovaAcao(this, "actnRodape", QStringLiteral("Rodapé"), {}, QStringLiteral("Exibir/Esconder rodapé"));
  FMerge = NovaAcao(this, "actnMerge", QStringLiteral("Fusão"), {}, QStringLiteral("Mesclar coluna"));
  FConfigurarRelatorio = NovaAcao(this, "actnConfigurarRelatorio", QStringLiteral("Configurar Relatório"), {},
                                  QStringLiteral("Configurar Impressão"));
  FFiltrar =
      NovaAcao(this, "actnFiltrar", QStringLiteral("Filtrar"), {}, QStringLiteral("Exibir/Esconder linha de filtro"));

  connect(FPesquisar, &QAction::triggered, this, [this] { Pesquisar(); });
  connect(FAlterar, &QAction::triggered, this, [this] { Alterar(); });
  connect(FNovo, &QAction::triggered, this, [this] { Novo(); });
  connect(FImprimir, &QAction::triggered, this, [this] { Imprimir(); });
  connect(FExportar, &QAction::triggered, this, [this] { Exportar(); });
  connect(FSair, &QAction::triggered, this, [this] { close(); });
  connect(FExpand, &QAction::triggered, this, [this] { FGrade->expandAll(); });
  connect(FCollapse, &QAction::triggered, this, [this] { FGrade->collapseAll(); });
  connect(FAgrupamento, &QAction::triggered, this,
          [this] { FCaixaAgrupamento->setVisible(FCaixaAgrupamento->isHidden()); });
  connect(FAutoLargura, &QAction::triggered, this, [this] {
    FLarguraAutomatica = !FLarguraAutomatica;
    FGrade->header()->setSectionResizeMode(FLarguraAutomatica ? QHeaderView::Stretch : QHeaderView::Interactive);
  });
  connect(FGridLines, &QAction::toggled, this, [this] { AplicarEstiloGrade(); });
  connect(FRodapeAcao, &QAction::triggered, this, [this] { FRodape->setVisible(FRodape->isHidden()); });
  connect(FMerge, &QAction::triggered, this, [this] {
    const int coluna = FGrade->currentIndex().isValid() ? FGrade->currentIndex().column() : -1;
    if (coluna < 0) return;
    if (!FColunasMescladas.remove(coluna)) FColunasMescladas.insert(coluna);
    FGrade->viewport()->update();
  });
  connect(FConfigurarRelatorio, &QAction::triggered, this, [this] { ConfigurarRelatorio(); });
  connect(FFiltrar, &QAction::triggered, this, [this] { FLinhaFiltro->setVisible(FLinhaFiltro->isHidden()); });
}

void StandardSearchWindow::SetResultado(QAbstractItemModel* model) {
  FResultado = model;
  FFiltroModelo->setSourceModel(model);
  AtualizarAcoes();
}

QAbstractItemModel* StandardSearchWindow::Resultado() const { return FResultado; }

void StandardSearchWindow::SetAcaoOferecida(QAction* action, bool offered) {
  if (offered) FRetiradas.remove(action);
  else FRetiradas.insert(action);
  AtualizarAcoes();
}

void StandardSearchWindow::AtualizarAcoes() {
  const bool temLinhas = FResultado && FFiltroModelo->rowCount() > 0;
  FPesquisar->setEnabled(AcaoOferecida(FPesquisar));
  FNovo->setEnabled(AcaoOferecida(FNovo));
  FExportar->setEnabled(AcaoOferecida(FExportar));
  FImprimir->setEnabled(AcaoOferecida(FImprimir) && temLinhas);
  FAlterar->setEnabled(AcaoOferecida(FAlterar) && FImprimir->isEnabled());
}

void StandardSearchWindow::Pesquisar() { FGrade->expandAll(); }

void StandardSearchWindow::ImprimirEm(QPrinter* printer) {
  QPainter pintor(printer);
  const QRect pagina = pintor.viewport();
  const QSize tamanho = FGrade->size();
  const double escala = std::min(1.0, std::min(double(pagina.width()) / tamanho.width(),
                                                double(pagina.height()) / tamanho.height()));
  pintor.scale(escala, escala);
  FGrade->render(&pintor);
}

void StandardSearchWindow::Imprimir() {
  if (!FImprimir->isEnabled()) return;
  if (!FImpressora) FImpressora = new QPrinter(QPrinter::HighResolution);
  QPrintPreviewDialog previa(FImpressora, this);
  connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { ImprimirEm(printer); });
  previa.exec();
}

void StandardSearchWindow::ConfigurarRelatorio() {
  if (!FImpressora) FImpressora = new QPrinter(QPrinter::HighResolution);
  QPageSetupDialog configuracao(FImpressora, this);
  configuracao.exec();
}

void StandardSearchWindow::Exportar() {
  if (FExportarGrade) {
    FExportarGrade(this, FGrade);
    return;
  }
  // The program's grid export: ask where (confirming an overwrite), write the
  // rows as shown, then open the file with the system's "open" action.
  const QString arquivo =
      QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), windowTitle(), GridExportFilter());
  if (arquivo.isEmpty()) return;
  ExecutarAcao(this, [&] {
    // Row after row as read on screen: grouped, each heading then its rows.
    const GridLines linhas(*FGrade->model());
    ExportGrid(linhas, arquivo, windowTitle());
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
  });
}

bool StandardSearchWindow::GruposVisiveis() const { return !FCaixaAgrupamento->isHidden(); }
bool StandardSearchWindow::RodapeVisivel() const { return !FRodape->isHidden(); }
bool StandardSearchWindow::LinhaFiltroVisivel() const { return !FLinhaFiltro->isHidden(); }
bool StandardSearchWindow::LinhasDeGrade() const { return FDelegado->Linhas; }
bool StandardSearchWindow::LarguraAutomatica() const { return FLarguraAutomatica; }

void StandardSearchWindow::AplicarEstiloGrade() {
  FDelegado->Linhas = FGridLines->isChecked();
  FGrade->viewport()->update();
}

void StandardSearchWindow::keyPressEvent(QKeyEvent* event) {
  // An Enter that no control took runs the search.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (FPesquisar->isEnabled()) FPesquisar->trigger();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void StandardSearchWindow::done(int result) {
  FecharResultado();
  QDialog::done(result);
}

}  // namespace ostrelina
