/*
 * Wraps a table view in a widget that filters an attached model and reports its rows. A
 * case-insensitive QSortFilterProxyModel sits between the caller's model and the view. The filter
 * line narrows the rows, while the signals and LinhaDoModelo map every view row back to the source
 * model's numbering. A label laid over the viewport appears whenever the proxy has no rows; it is
 * re-checked on proxy row changes, resets, layout changes and viewport resizes. Editing stays off
 * until SetEdicaoNaGrade installs a per-row check, which the private view consults before an
 * editor opens.
 */
#include "ui/forms/search_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ostrelina {
namespace {

// A table view that asks before a cell goes into editing.
class SearchGridView : public QTableView {
public:
  using QTableView::QTableView;
  // Empty means no cell opens from a user trigger. SetEdicaoNaGrade fills it with a check that
  // already maps the view row to the source row.
  std::function<bool(const QModelIndex&)> PodeEditar;

protected:
  // Calls with the CurrentChanged or NoEditTriggers trigger skip the row check and are left to the
  // base. The base declines any trigger not in editTriggers. Only user triggers such as a double
  // click or a key reach PodeEditar.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    // With no check installed, or with an invalid index, no editor opens, whatever the trigger.
    if (!PodeEditar || !index.isValid()) return false;
    if (trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
      return QTableView::edit(index, trigger, event);
    // The check may itself move the record and start editing it (see SetEdicaoNaGrade). A false
    // answer keeps the cell closed.
    if (!PodeEditar(index)) return false;
    return QTableView::edit(index, trigger, event);
  }
};

}  // namespace

SearchGrid::SearchGrid(QWidget* parent) : QWidget(parent) {
  filtro_ = new QLineEdit(this);
  filtro_->setPlaceholderText(QString::fromUtf8(kPromptFiltro));
  filtro_->setClearButtonEnabled(true);

  filtro_modelo_ = new QSortFilterProxyModel(this);
  filtro_modelo_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Column -1 matches the filter text against every column. With the case-insensitive setting,
  // typing "abc" keeps a row whose cell reads "xABCx".
  filtro_modelo_->setFilterKeyColumn(-1);

  auto* visao = new SearchGridView(this);
  visao_ = visao;
  visao_->setModel(filtro_modelo_);
  visao_->setSelectionBehavior(QAbstractItemView::SelectRows);
  visao_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The grid stays read-only until SetEdicaoNaGrade widens the triggers.
  visao_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  visao_->verticalHeader()->setVisible(false);
  QFont negrito = visao_->horizontalHeader()->font();
  negrito.setBold(true);
  visao_->horizontalHeader()->setFont(negrito);
  visao_->horizontalHeader()->setStretchLastSection(true);

  // The empty-grid text sits over the grid's viewport.
  sem_dados_ = new QLabel(QString::fromUtf8(kSemDados), visao_->viewport());
  sem_dados_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Clicks pass through the label to the viewport beneath it.
  sem_dados_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Watching viewport resizes lets the label's width follow the grid (see eventFilter).
  visao_->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filtro_);
  layout->addWidget(visao_, 1);

  connect(filtro_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filtro_modelo_->setFilterFixedString(text);
  });
  connect(visao_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // The index belongs to the proxy, so its row is mapped to the source row before it leaves the
    // widget.
    const int linha = LinhaDoModelo(index.row());
    if (linha >= 0) emit LinhaClicadaDuasVezes(linha);
  });
  connect(visao_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // An invalid current index, for example after the proxy emptied, emits nothing.
            const int linha = current.isValid() ? LinhaDoModelo(current.row()) : -1;
            if (linha >= 0) emit LinhaAtualMudou(linha);
          });
  // Insertions, removals, resets and layout changes of the proxy each re-check whether the no-data
  // label shows.
  for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(filtro_modelo_, sinal, this, [this] { AtualizarAvisoSemDados(); });
  connect(filtro_modelo_, &QAbstractItemModel::modelReset, this, [this] { AtualizarAvisoSemDados(); });
  connect(filtro_modelo_, &QAbstractItemModel::layoutChanged, this, [this] { AtualizarAvisoSemDados(); });
  // No source model is set yet, so the proxy has 0 rows and the label starts visible.
  AtualizarAvisoSemDados();
}

void SearchGrid::SetModelo(QAbstractItemModel* model) {
  filtro_modelo_->setSourceModel(model);
  AtualizarAvisoSemDados();
}

// Counts only the rows that pass the filter, not the model's total.
int SearchGrid::LinhasVisiveis() const { return filtro_modelo_->rowCount(); }

int SearchGrid::LinhaDoModelo(int viewRow) const {
  // Rows out of range, including -1 from an invalid index, give -1. For example, with 3 rows
  // shown, view row 3 gives -1.
  if (viewRow < 0 || viewRow >= filtro_modelo_->rowCount()) return -1;
  // Column 0 only builds a proxy index; the mapped row is the same for any column.
  return filtro_modelo_->mapToSource(filtro_modelo_->index(viewRow, 0)).row();
}

void SearchGrid::SelecionarLinha(int sourceRow) {
  QAbstractItemModel* fonte = filtro_modelo_->sourceModel();
  // With no model, or with a row outside 0..rowCount-1, nothing changes.
  if (!fonte || sourceRow < 0 || sourceRow >= fonte->rowCount()) return;
  const QModelIndex indice = filtro_modelo_->mapFromSource(fonte->index(sourceRow, 0));
  // A row the filter hides maps to an invalid index, and the current row is left as it is.
  if (!indice.isValid()) return;
  const QModelIndex atual = visao_->currentIndex();
  // A row already current is left alone. A new one reaches LinhaAtualMudou through
  // currentRowChanged.
  if (atual.isValid() && atual.row() == indice.row()) return;
  visao_->setCurrentIndex(indice);
}

void SearchGrid::SetEdicaoNaGrade(std::function<bool(int sourceRow)> startEdit) {
  // The constructor always creates visao_ as a SearchGridView, which is what makes this cast hold.
  auto* visao = static_cast<SearchGridView*>(visao_);
  if (!startEdit) {
    visao->PodeEditar = nullptr;
    visao_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return;
  }
  // A view row with no source row (-1) refuses the edit without calling startEdit.
  visao->PodeEditar = [this, startEdit](const QModelIndex& index) {
    const int linha = LinhaDoModelo(index.row());
    return linha >= 0 && startEdit(linha);
  };
  // AnyKeyPressed lets a typed character open the cell, so the first keystroke lands in the
  // editor.
  visao_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

bool SearchGrid::eventFilter(QObject* watched, QEvent* event) {
  // The event is always passed on; nothing is consumed here.
  if (watched == visao_->viewport() && event->type() == QEvent::Resize) AtualizarAvisoSemDados();
  return QWidget::eventFilter(watched, event);
}

void SearchGrid::AtualizarAvisoSemDados() {
  // Counts proxy rows, so a filter that hides every row also shows the label.
  const bool vazio = filtro_modelo_->rowCount() == 0;
  sem_dados_->setVisible(vazio);
  // The label spans the viewport's width, 4 pixels below its top, and is one size-hint line tall.
  // It is re-laid only while shown.
  if (vazio) sem_dados_->setGeometry(0, 4, visao_->viewport()->width(), sem_dados_->sizeHint().height());
}

}  // namespace ostrelina
