/*
 * Builds a search dialog from a toolbar of actions, a criteria tab, a grid toolbar, a grouping
 * box, a filter line and a tree view over a chain of models. The caller's result model feeds a
 * case-insensitive recursive QSortFilterProxyModel, which feeds a GroupingModel that the tree
 * shows. LinhaAtual maps back through both to reach the result's numbering. Dragging a header
 * section onto the box groups by its column, dropping it along the header moves the column, and
 * the header's context menu offers the same grouping. The filter proxy's signals re-enable the
 * actions, and done always calls FecharResultado before the dialog ends.
 */
#include "ui/forms/standard_search_window.h"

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
#include "ui/forms/grouping_model.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {

// Draws the result cells with the grid's options: lines around the cells and
// merged columns, where a value equal to the one above is left blank so that
// runs of equal values read as one cell.
class SearchDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // When true, each cell gets a frame line; set from the grid-lines action.
  bool Linhas = false;
  // Points at the window's set, not a copy, so a toggle there shows on the next repaint.
  const QSet<int>* Mescladas = nullptr;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opcao(option);
    // Fills text, colours and icon from the index, so the text can be cleared below before
    // drawing.
    initStyleOption(&opcao, index);
    // sibling keeps the parent, so under grouping the first row of each group always shows its
    // value. A merged column holding A, A, B paints as A, blank, B.
    if (Mescladas && Mescladas->contains(index.column()) && index.row() > 0) {
      const QModelIndex acima = index.sibling(index.row() - 1, index.column());
      if (acima.data(Qt::DisplayRole) == index.data(Qt::DisplayRole)) opcao.text.clear();
    }
    const QWidget* visao = option.widget;
    QStyle* estilo = visao ? visao->style() : nullptr;
    // Without a widget there is no style to draw with; only the frame, if on, is painted.
    if (estilo) estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, visao);
    if (Linhas) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Mid));
      // adjusted(0,0,-1,-1) keeps the right and bottom edges of the frame inside the cell rect.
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
  // Adding the action to owner lets its shortcut work anywhere in the dialog, whether or not a
  // toolbar shows it. An empty shortcut or hint leaves that property unset.
  owner->addAction(acao);
  return acao;
}

}  // namespace

StandardSearchWindow::StandardSearchWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // The toolbars below list the actions, so they must exist first.
  CriarAcoes();

  auto* barra = new QToolBar(this);
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {pesquisar_, alterar_, novo_, imprimir_, exportar_, sair_}) barra->addAction(acao);
  auto* barraGrade = new QToolBar(this);
  for (QAction* acao : {expand_, collapse_, agrupamento_, auto_largura_, grid_lines_, rodape_acao_, merge_,
                        configurar_relatorio_, filtrar_})
    barraGrade->addAction(acao);

  criterios_ = new QTabWidget(this);
  // No parent is given here; addTab makes the tab widget its parent.
  dados_pesquisa_ = new QWidget;
  criterios_->addTab(dados_pesquisa_, QStringLiteral("Dados Da Pesquisa"));

  CriarCaixaAgrupamento();
  linha_filtro_ = new QLineEdit(this);
  linha_filtro_->setPlaceholderText(QString::fromUtf8(SearchGrid::kPromptFiltro));
  linha_filtro_->setVisible(false);

  filtro_modelo_ = new QSortFilterProxyModel(this);
  filtro_modelo_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  filtro_modelo_->setFilterKeyColumn(-1);
  // Recursive filtering keeps a parent row when any of its descendants matches.
  filtro_modelo_->setRecursiveFilteringEnabled(true);
  connect(linha_filtro_, &QLineEdit::textChanged, filtro_modelo_, &QSortFilterProxyModel::setFilterFixedString);
  // Grouping comes after the filter: a heading counts the rows that pass it,
  // and a heading whose rows are all filtered out is not there at all.
  agrupamento_modelo_ = new GroupingModel(this);
  agrupamento_modelo_->SetOrigem(filtro_modelo_);

  grade_ = new QTreeView(this);
  grade_->setObjectName(QStringLiteral("cxgrdConsulda"));
  grade_->setModel(agrupamento_modelo_);
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setUniformRowHeights(true);
  grade_->setAlternatingRowColors(true);
  delegado_ = new SearchDelegate(grade_);
  // The delegate reads colunas_mescladas_ through this pointer.
  delegado_->Mescladas = &colunas_mescladas_;
  grade_->setItemDelegate(delegado_);
  // A header dragged away groups by its column (onto the box) or moves it
  // (along the header); the header's menu groups without the mouse.
  QHeaderView* cabecalho = grade_->header();
  // With Qt's own section moving off, a press-and-drag on the header is free for the event
  // filter's drag. Columns move through drops instead.
  cabecalho->setSectionsMovable(false);
  // The filter sees presses, moves and drops on the header's viewport, and drops on the box.
  cabecalho->viewport()->installEventFilter(this);
  caixa_agrupamento_->installEventFilter(this);
  // Accepting drops on the header viewport lets a section be dropped back along the header.
  cabecalho->viewport()->setAcceptDrops(true);
  cabecalho->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cabecalho, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { MenuCabecalho(pos); });

  rodape_ = new QLabel(this);
  rodape_->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barra);
  layout->addWidget(criterios_);
  layout->addWidget(barraGrade);
  layout->addWidget(caixa_agrupamento_);
  layout->addWidget(linha_filtro_);
  layout->addWidget(grade_, 1);
  layout->addWidget(rodape_);

  // Every change of the result re-decides what can be printed or acted on.
  for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(filtro_modelo_, sinal, this, [this] { AtualizarAcoes(); });
  connect(filtro_modelo_, &QAbstractItemModel::modelReset, this, [this] { AtualizarAcoes(); });
  connect(filtro_modelo_, &QAbstractItemModel::layoutChanged, this, [this] { AtualizarAcoes(); });
  connect(filtro_modelo_, &QAbstractItemModel::dataChanged, this, [this] { AtualizarAcoes(); });
  // Headings show open, their caption across the row, whenever they appear.
  connect(agrupamento_modelo_, &QAbstractItemModel::modelReset, this, [this] {
    // After a reset, every top-level row is a heading to mark. An empty model gives last = -1, and
    // the loop does nothing.
    MarcarGrupos(0, agrupamento_modelo_->rowCount() - 1);
    AtualizarCaixaAgrupamento();
  });
  connect(agrupamento_modelo_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& pai, int first, int last) {
            // Only top-level insertions are headings; rows inserted inside a group are left alone.
            if (!pai.isValid()) MarcarGrupos(first, last);
          });
  // A header change can rename the grouped column, so the chip's caption is refreshed.
  connect(agrupamento_modelo_, &QAbstractItemModel::headerDataChanged, this, [this] { AtualizarCaixaAgrupamento(); });

  AtualizarCaixaAgrupamento();
  AtualizarAcoes();
  resize(760, 520);
}

StandardSearchWindow::~StandardSearchWindow() {
  // The models go with the window's children, after this part of it: what
  // they tell on the way must not reach it.
  disconnect(agrupamento_modelo_, nullptr, this, nullptr);
  disconnect(filtro_modelo_, nullptr, this, nullptr);
  grade_->header()->viewport()->removeEventFilter(this);
  caixa_agrupamento_->removeEventFilter(this);
  // QPrinter is not a QObject child, so it is deleted here. It is null when never created, and
  // deleting null does nothing.
  delete impressora_;
}

void StandardSearchWindow::CriarCaixaAgrupamento() {
  auto* caixa = new QFrame(this);
  caixa->setObjectName(QStringLiteral("CaixaAgrupamento"));
  caixa->setFrameShape(QFrame::StyledPanel);
  caixa->setMinimumHeight(24);
  caixa->setAcceptDrops(true);
  // The box starts hidden. AtualizarCaixaAgrupamento swaps its contents between the hint and the
  // chip.
  caixa->setVisible(false);
  caixa_agrupamento_ = caixa;

  dica_agrupamento_ =
      new QLabel(QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna"), caixa);
  dica_agrupamento_->setForegroundRole(QPalette::PlaceholderText);

  // The grouping column as a chip: its caption and a button that removes it.
  auto* ficha = new QFrame(caixa);
  ficha->setObjectName(QStringLiteral("FichaAgrupamento"));
  ficha->setFrameShape(QFrame::StyledPanel);
  ficha->setFrameShadow(QFrame::Raised);
  ficha->setAutoFillBackground(true);
  ficha->setBackgroundRole(QPalette::Button);
  coluna_da_ficha_ = new QLabel(ficha);
  auto* desagrupar = new QToolButton(ficha);
  desagrupar->setObjectName(QStringLiteral("btnDesagrupar"));
  desagrupar->setText(QStringLiteral("×"));
  desagrupar->setToolTip(QStringLiteral("Desagrupar"));
  desagrupar->setAutoRaise(true);
  // The × button and the chip's context menu both ungroup through Agrupar(-1).
  connect(desagrupar, &QToolButton::clicked, this, [this] { Agrupar(-1); });
  auto* acaoDesagrupar = new QAction(QStringLiteral("Desagrupar"), ficha);
  connect(acaoDesagrupar, &QAction::triggered, this, [this] { Agrupar(-1); });
  ficha->addAction(acaoDesagrupar);
  // A right-click on the chip lists its actions, here only Desagrupar.
  ficha->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* linhaFicha = new QHBoxLayout(ficha);
  linhaFicha->setContentsMargins(6, 0, 0, 0);
  linhaFicha->setSpacing(2);
  linhaFicha->addWidget(coluna_da_ficha_);
  linhaFicha->addWidget(desagrupar);
  ficha_agrupamento_ = ficha;

  auto* linha = new QHBoxLayout(caixa);
  linha->setContentsMargins(6, 2, 6, 2);
  linha->addWidget(dica_agrupamento_);
  linha->addWidget(ficha);
  // The stretch keeps the hint and the chip at the left.
  linha->addStretch();
}

void StandardSearchWindow::AtualizarCaixaAgrupamento() {
  // -1 when ungrouped: the chip's text is cleared and the chip hidden, and the hint is shown.
  const int coluna = ColunaAgrupada();
  coluna_da_ficha_->setText(coluna >= 0 ? agrupamento_modelo_->headerData(coluna, Qt::Horizontal).toString()
                                      : QString());
  dica_agrupamento_->setVisible(coluna < 0);
  ficha_agrupamento_->setVisible(coluna >= 0);
}

void StandardSearchWindow::MarcarGrupos(int first, int last) {
  // Ungrouped, the top-level rows are data rows, so nothing is spanned or expanded.
  if (!agrupamento_modelo_->Agrupado()) return;
  for (int r = first; r <= last; ++r) {
    // Spanning the first column lets the heading's caption run across the row; expanding shows its
    // rows.
    grade_->setFirstColumnSpanned(r, {}, true);
    grade_->setExpanded(agrupamento_modelo_->index(r, 0), true);
  }
}

void StandardSearchWindow::Agrupar(int column) {
  // Any column out of range becomes -1, which ungroups. With 5 columns, Agrupar(7) ungroups.
  if (column < 0 || column >= agrupamento_modelo_->columnCount()) column = -1;
  // SetColuna is called only on a real change, so grouping again by the same column leaves the
  // model alone.
  if (column != ColunaAgrupada()) agrupamento_modelo_->SetColuna(column);
  AtualizarCaixaAgrupamento();
  // Grouped, the box shows which column groups and how to undo it.
  if (column >= 0) caixa_agrupamento_->setVisible(true);
}

int StandardSearchWindow::ColunaAgrupada() const { return agrupamento_modelo_->Coluna(); }

int StandardSearchWindow::LinhaAtual() const {
  // The current index goes down two levels: grouping model to filter proxy, then proxy to result.
  // Anything MapearParaOrigem returns as invalid gives -1.
  const QModelIndex filtrado = agrupamento_modelo_->MapearParaOrigem(grade_->currentIndex());
  if (!filtrado.isValid()) return -1;
  const QModelIndex origem = filtro_modelo_->mapToSource(filtrado);
  return origem.isValid() ? origem.row() : -1;
}

void StandardSearchWindow::MenuCabecalho(const QPoint& pos) {
  QHeaderView* cabecalho = grade_->header();
  // -1 past the last section; then only Desagrupar can be offered.
  const int coluna = cabecalho->logicalIndexAt(pos);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("menuCabecalho"));
  // popup() does not block, so the menu deletes itself once it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (coluna >= 0) {
    QAction* agrupar = menu->addAction(QStringLiteral("Agrupar por esta coluna"), this, [this, coluna] { Agrupar(coluna); });
    // Offered but disabled for the column already grouped.
    agrupar->setEnabled(coluna != ColunaAgrupada());
  }
  if (ColunaAgrupada() >= 0) menu->addAction(QStringLiteral("Desagrupar"), this, [this] { Agrupar(-1); });
  // When neither entry applies, for example a blank area while ungrouped, no menu is shown.
  if (menu->isEmpty()) {
    delete menu;
    return;
  }
  menu->popup(cabecalho->viewport()->mapToGlobal(pos));
}

bool StandardSearchWindow::NaBordaDaColuna(const QPoint& pos) const {
  // Near a section's edge a press resizes the column: no drag there.
  const QHeaderView* cabecalho = grade_->header();
  const int coluna = cabecalho->logicalIndexAt(pos);
  // A point outside every section counts as an edge, so no drag starts there.
  if (coluna < 0) return true;
  const int inicio = cabecalho->sectionViewportPosition(coluna);
  const int fim = inicio + cabecalho->sectionSize(coluna);
  const int margem = cabecalho->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, cabecalho);
  // A section at x 100 with width 80 and margin 4 makes presses at x 100..103 and 176..179 edges;
  // 104..175 can start a drag.
  return pos.x() - inicio < margem || fim - pos.x() <= margem;
}

void StandardSearchWindow::ArrastarColuna(int column) {
  QHeaderView* cabecalho = grade_->header();
  auto* dados = new QMimeData;
  // The column travels as its logical index, in decimal text, under kMimeColuna.
  dados->setData(QString::fromLatin1(kMimeColuna), QByteArray::number(column));
  auto* arrasto = new QDrag(cabecalho);
  arrasto->setMimeData(dados);
  // A snapshot of the section as drawn on the header's viewport becomes the drag image.
  const QRect secao(cabecalho->sectionViewportPosition(column), 0, cabecalho->sectionSize(column),
                    cabecalho->viewport()->height());
  arrasto->setPixmap(cabecalho->viewport()->grab(secao));
  // Keeps the pressed point under the cursor. A press at (130,10) on a section starting at x 100
  // gives the hot spot (30,10).
  arrasto->setHotSpot(inicio_arrasto_ - secao.topLeft());
  // exec runs until the drag ends; the drop is handled by this filter on the header viewport or on
  // the box.
  arrasto->exec(Qt::MoveAction);
}

int StandardSearchWindow::ColunaArrastada(const QDropEvent* event) const {
  const QMimeData* dados = event->mimeData();
  const QString formato = QString::fromLatin1(kMimeColuna);
  if (!dados || !dados->hasFormat(formato)) return -1;
  // A header of another window carries a column of another grid.
  if (event->source() && event->source() != grade_->header()) return -1;
  bool ok = false;
  const int coluna = dados->data(formato).toInt(&ok);
  // Data that is not a number, or a column out of range, gives -1.
  return ok && coluna >= 0 && coluna < agrupamento_modelo_->columnCount() ? coluna : -1;
}

bool StandardSearchWindow::eventFilter(QObject* watched, QEvent* event) {
  QHeaderView* cabecalho = grade_->header();
  const bool noCabecalho = watched == cabecalho->viewport();
  // Only the header's viewport and the grouping box are handled here.
  if (!noCabecalho && watched != caixa_agrupamento_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Every press clears any armed drag. Only a left press inside a section, away from its
      // edges, arms a new one.
      coluna_pressionada_ = -1;
      const QPoint pos = mouse->position().toPoint();
      if (noCabecalho && mouse->button() == Qt::LeftButton && !NaBordaDaColuna(pos)) {
        coluna_pressionada_ = cabecalho->logicalIndexAt(pos);
        inicio_arrasto_ = pos;
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The drag starts once the left button has moved at least startDragDistance (Manhattan
      // length) from the press.
      if (coluna_pressionada_ >= 0 && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - inicio_arrasto_).manhattanLength() >= QApplication::startDragDistance()) {
        // exchange disarms before the drag runs, so moves during it cannot start another.
        ArrastarColuna(std::exchange(coluna_pressionada_, -1));
        // Consumed, so the header does not also handle this move.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      // A release without a drag disarms.
      coluna_pressionada_ = -1;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* arrasto = static_cast<QDragMoveEvent*>(event);
      // Only column drags from this grid are accepted; anything else falls through to the default
      // handling.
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
        // moveSection takes visual indexes, so the dragged logical column is converted first. A
        // drop past the last section gives -1, and nothing moves.
        if (destino >= 0) cabecalho->moveSection(cabecalho->visualIndex(coluna), destino);
      } else {
        // A column dropped on the box groups the grid by it.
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
  pesquisar_ = NovaAcao(this, "actnPesquisar", QStringLiteral("Pesquisar - [F5]"), QKeySequence(Qt::Key_F5));
  alterar_ = NovaAcao(this, "actnAlterar", QStringLiteral("Alterar - [F2]"), QKeySequence(Qt::Key_F2));
  novo_ = NovaAcao(this, "actnNovo", QStringLiteral("&Novo"), QKeySequence(Qt::ALT | Qt::Key_N));
  imprimir_ = NovaAcao(this, "actnImprimir", QStringLiteral("Im&primir"), QKeySequence(Qt::CTRL | Qt::Key_P));
  exportar_ = NovaAcao(this, "actnExportar", QStringLiteral("&Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E));
  sair_ = NovaAcao(this, "actnSair", QStringLiteral("&Fechar"), QKeySequence(Qt::ALT | Qt::Key_F));
  expand_ = NovaAcao(this, "actnExpand", QStringLiteral("Expandir"), {}, QStringLiteral("Expandir grupos"));
  collapse_ = NovaAcao(this, "actnCollapse", QStringLiteral("Contrair"), {}, QStringLiteral("Contrair grupos"));
  agrupamento_ =
      NovaAcao(this, "actnagrupamento", QStringLiteral("Agrupamento"), {}, QStringLiteral("Exibir/Esconder grupos"));
  auto_largura_ = NovaAcao(this, "actnAutoLargura", QStringLiteral("Largura Automatica"), {},
                          QStringLiteral("Ajustar colunas automaticamente"));
  grid_lines_ = NovaAcao(this, "actnGridLines", QStringLiteral("Linhas"), {}, QStringLiteral("Linhas de grade"));
  // Grid lines is the only checkable action; the other toggles keep their state in widgets or
  // fields.
  grid_lines_->setCheckable(true);
  rodape_acao_ = NovaAcao(this, "actnRodape", QStringLiteral("Rodapé"), {}, QStringLiteral("Exibir/Esconder rodapé"));
  merge_ = NovaAcao(this, "actnMerge", QStringLiteral("Fusão"), {}, QStringLiteral("Mesclar coluna"));
  configurar_relatorio_ = NovaAcao(this, "actnConfigurarRelatorio", QStringLiteral("Configurar Relatório"), {},
                                  QStringLiteral("Configurar Impressão"));
  filtrar_ =
      NovaAcao(this, "actnFiltrar", QStringLiteral("Filtrar"), {}, QStringLiteral("Exibir/Esconder linha de filtro"));

  connect(pesquisar_, &QAction::triggered, this, [this] { Pesquisar(); });
  connect(alterar_, &QAction::triggered, this, [this] { Alterar(); });
  connect(novo_, &QAction::triggered, this, [this] { Novo(); });
  connect(imprimir_, &QAction::triggered, this, [this] { Imprimir(); });
  connect(exportar_, &QAction::triggered, this, [this] { Exportar(); });
  connect(sair_, &QAction::triggered, this, [this] { close(); });
  connect(expand_, &QAction::triggered, this, [this] { grade_->expandAll(); });
  connect(collapse_, &QAction::triggered, this, [this] { grade_->collapseAll(); });
  connect(agrupamento_, &QAction::triggered, this,
          [this] { caixa_agrupamento_->setVisible(caixa_agrupamento_->isHidden()); });
  connect(auto_largura_, &QAction::triggered, this, [this] {
    largura_automatica_ = !largura_automatica_;
    // Stretch divides the width among the columns; Interactive hands resizing back to the user.
    grade_->header()->setSectionResizeMode(largura_automatica_ ? QHeaderView::Stretch : QHeaderView::Interactive);
  });
  // toggled fires on every change of the check state, a programmatic one included.
  connect(grid_lines_, &QAction::toggled, this, [this] { AplicarEstiloGrade(); });
  connect(rodape_acao_, &QAction::triggered, this, [this] { rodape_->setVisible(rodape_->isHidden()); });
  connect(merge_, &QAction::triggered, this, [this] {
    // Merging applies to the current cell's column; with no current index nothing happens.
    const int coluna = grade_->currentIndex().isValid() ? grade_->currentIndex().column() : -1;
    if (coluna < 0) return;
    // QSet::remove returns false when the column is absent, so one call toggles: the first trigger
    // adds the column, the next removes it.
    if (!colunas_mescladas_.remove(coluna)) colunas_mescladas_.insert(coluna);
    // Repaints the viewport so the delegate draws with the new set.
    grade_->viewport()->update();
  });
  connect(configurar_relatorio_, &QAction::triggered, this, [this] { ConfigurarRelatorio(); });
  connect(filtrar_, &QAction::triggered, this, [this] { linha_filtro_->setVisible(linha_filtro_->isHidden()); });
}

void StandardSearchWindow::SetResultado(QAbstractItemModel* model) {
  // Also kept apart from the proxy, since Resultado returns it and AtualizarAcoes tests it.
  resultado_ = model;
  filtro_modelo_->setSourceModel(model);
  AtualizarAcoes();
}

QAbstractItemModel* StandardSearchWindow::Resultado() const { return resultado_; }

void StandardSearchWindow::SetAcaoOferecida(QAction* action, bool offered) {
  if (offered) retiradas_.remove(action);
  else retiradas_.insert(action);
  AtualizarAcoes();
}

void StandardSearchWindow::AtualizarAcoes() {
  // Printing needs a result with at least one row passing the filter.
  const bool temLinhas = resultado_ && filtro_modelo_->rowCount() > 0;
  pesquisar_->setEnabled(AcaoOferecida(pesquisar_));
  novo_->setEnabled(AcaoOferecida(novo_));
  exportar_->setEnabled(AcaoOferecida(exportar_));
  imprimir_->setEnabled(AcaoOferecida(imprimir_) && temLinhas);
  // Alterar follows Imprimir, so it also needs rows. The close and grid actions are not touched
  // here.
  alterar_->setEnabled(AcaoOferecida(alterar_) && imprimir_->isEnabled());
}

// Here the search only expands every group the grid already shows.
void StandardSearchWindow::Pesquisar() { grade_->expandAll(); }

void StandardSearchWindow::ImprimirEm(QPrinter* printer) {
  QPainter pintor(printer);
  const QRect pagina = pintor.viewport();
  const QSize tamanho = grade_->size();
  // Scales down to fit the page both ways, never above 1. A 1000×500 grid on a 500×600 page gives
  // min(0.5, 1.2) = 0.5.
  const double escala = std::min(1.0, std::min(double(pagina.width()) / tamanho.width(),
                                                double(pagina.height()) / tamanho.height()));
  pintor.scale(escala, escala);
  // Paints the grid as it looks on screen, at the chosen scale.
  grade_->render(&pintor);
}

void StandardSearchWindow::Imprimir() {
  // A direct call while printing is disabled does nothing.
  if (!imprimir_->isEnabled()) return;
  // The printer is created once and reused, so the page setup from ConfigurarRelatorio carries
  // into the preview.
  if (!impressora_) impressora_ = new QPrinter(QPrinter::HighResolution);
  QPrintPreviewDialog previa(impressora_, this);
  // The preview asks for painting when it opens and again whenever its settings change.
  connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { ImprimirEm(printer); });
  previa.exec();
}

void StandardSearchWindow::ConfigurarRelatorio() {
  if (!impressora_) impressora_ = new QPrinter(QPrinter::HighResolution);
  QPageSetupDialog configuracao(impressora_, this);
  configuracao.exec();
}

void StandardSearchWindow::Exportar() {
  // An installed export function replaces the built-in one entirely.
  if (exportar_grade_) {
    exportar_grade_(this, grade_);
    return;
  }
  // The program's grid export: ask where (confirming an overwrite), write the
  // rows as shown, then open the file with the system's "open" action.
  const QString arquivo =
      QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), windowTitle(), GridExportFilter());
  // A cancelled dialog returns an empty name, and nothing is written.
  if (arquivo.isEmpty()) return;
  ExecutarAcao(this, [&] {
    // Row after row as read on screen: grouped, each heading then its rows.
    const GridLines linhas(*grade_->model());
    ExportGrid(linhas, arquivo, windowTitle());
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
  });
}

// isHidden rather than isVisible keeps the answer right while the dialog itself is hidden.
bool StandardSearchWindow::GruposVisiveis() const { return !caixa_agrupamento_->isHidden(); }
bool StandardSearchWindow::RodapeVisivel() const { return !rodape_->isHidden(); }
bool StandardSearchWindow::LinhaFiltroVisivel() const { return !linha_filtro_->isHidden(); }
bool StandardSearchWindow::LinhasDeGrade() const { return delegado_->Linhas; }
bool StandardSearchWindow::LarguraAutomatica() const { return largura_automatica_; }

void StandardSearchWindow::AplicarEstiloGrade() {
  delegado_->Linhas = grid_lines_->isChecked();
  grade_->viewport()->update();
}

void StandardSearchWindow::keyPressEvent(QKeyEvent* event) {
  // An Enter that no control took runs the search.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter is consumed even when searching is disabled, so it never reaches QDialog's
    // default-button handling.
    if (pesquisar_->isEnabled()) pesquisar_->trigger();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void StandardSearchWindow::done(int result) {
  // Accept, reject and close all end here, so the result is released before the dialog finishes.
  FecharResultado();
  QDialog::done(result);
}

}  // namespace ostrelina
