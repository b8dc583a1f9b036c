/*
 * Builds the search grid: a filter line above a table that shows the model through a
 * case-insensitive sort-filter proxy. The proxy matches the typed text in any column. The grid
 * speaks in source-model rows: `LinhaDoModelo` maps view rows to them, `SelecionarLinha` maps
 * back, and the double-click and current-row signals carry source rows. Cell editing stays off
 * until `SetEdicaoNaGrade` installs a callback, which the view consults before a cell goes into
 * editing. A label over the viewport shows `kSemDados` while the proxy has no rows; resize events
 * and the proxy's row signals keep it current.
 */
#include "ui/forms/grade_pesquisa.h"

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
  // While this is null, `edit` refuses every request.
  std::function<bool(const QModelIndex&)> PodeEditar;

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    if (!PodeEditar || !index.isValid()) return false;
    // These triggers come from navigation and internal calls, not from a user starting an edit.
    // They go to the base class unasked, and it still applies the view's edit triggers.
    if (trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
      return QTableView::edit(index, trigger, event);
    // A refusal from the callback keeps the cell out of editing.
    if (!PodeEditar(index)) return false;
    return QTableView::edit(index, trigger, event);
  }
};

}  // namespace

SearchGrid::SearchGrid(QWidget* parent) : QWidget(parent) {
  FFiltro = new QLineEdit(this);
  FFiltro->setPlaceholderText(QString::fromUtf8(kPromptFiltro));
  FFiltro->setClearButtonEnabled(true);

  FFiltroModelo = new QSortFilterProxyModel(this);
  FFiltroModelo->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Column -1 makes the filter match the text in any column.
  FFiltroModelo->setFilterKeyColumn(-1);

  auto* visao = new SearchGridView(this);
  FVisao = visao;
  FVisao->setModel(FFiltroModelo);
  FVisao->setSelectionBehavior(QAbstractItemView::SelectRows);
  FVisao->setSelectionMode(QAbstractItemView::SingleSelection);
  // No editing until `SetEdicaoNaGrade` supplies a callback.
  FVisao->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FVisao->verticalHeader()->setVisible(false);
  QFont negrito = FVisao->horizontalHeader()->font();
  negrito.setBold(true);
  FVisao->horizontalHeader()->setFont(negrito);
  FVisao->horizontalHeader()->setStretchLastSection(true);

  // The empty-grid text sits over the grid's viewport.
  FSemDados = new QLabel(QString::fromUtf8(kSemDados), FVisao->viewport());
  FSemDados->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Clicks pass through the label to the grid underneath.
  FSemDados->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Viewport resizes reach `eventFilter`, which refits the label to the new width.
  FVisao->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFiltro);
  layout->addWidget(FVisao, 1);

  connect(FFiltro, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A fixed string: the typed text is matched literally, not as a pattern.
    FFiltroModelo->setFilterFixedString(text);
  });
  connect(FVisao, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // A view row that maps to no source row yields -1 and emits nothing.
    const int linha = LinhaDoModelo(index.row());
    if (linha >= 0) emit LinhaClicadaDuasVezes(linha);
  });
  connect(FVisao->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Clearing the current index emits nothing.
            const int linha = current.isValid() ? LinhaDoModelo(current.row()) : -1;
            if (linha >= 0) emit LinhaAtualMudou(linha);
          });
  // Any change in the visible row count, including one from typing in the filter, re-checks the
  // empty-grid text.
  for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(FFiltroModelo, sinal, this, [this] { AtualizarAvisoSemDados(); });
  connect(FFiltroModelo, &QAbstractItemModel::modelReset, this, [this] { AtualizarAvisoSemDados(); });
  connect(FFiltroModelo, &QAbstractItemModel::layoutChanged, this, [this] { AtualizarAvisoSemDados(); });
  AtualizarAvisoSemDados();
}

void SearchGrid::SetModelo(QAbstractItemModel* model) {
  FFiltroModelo->setSourceModel(model);
  AtualizarAvisoSemDados();
}

int SearchGrid::LinhasVisiveis() const { return FFiltroModelo->rowCount(); }

int SearchGrid::LinhaDoModelo(int viewRow) const {
  // Example: the filter keeps source rows 3 and 7. View row 1 maps to 7, and view row 2 gives -1.
  if (viewRow < 0 || viewRow >= FFiltroModelo->rowCount()) return -1;
  return FFiltroModelo->mapToSource(FFiltroModelo->index(viewRow, 0)).row();
}

void SearchGrid::SelecionarLinha(int sourceRow) {
  QAbstractItemModel* fonte = FFiltroModelo->sourceModel();
  if (!fonte || sourceRow < 0 || sourceRow >= fonte->rowCount()) return;
  const QModelIndex indice = FFiltroModelo->mapFromSource(fonte->index(sourceRow, 0));
  // A row hidden by the filter has no view index, so the selection stays as it is.
  if (!indice.isValid()) return;
  const QModelIndex atual = FVisao->currentIndex();
  // When that row is already current nothing is set, so `LinhaAtualMudou` does not fire back at
  // whoever called this.
  if (atual.isValid() && atual.row() == indice.row()) return;
  FVisao->setCurrentIndex(indice);
}

void SearchGrid::SetEdicaoNaGrade(std::function<bool(int sourceRow)> startEdit) {
  // Valid because the constructor always creates `FVisao` as a `SearchGridView`.
  auto* visao = static_cast<SearchGridView*>(FVisao);
  if (!startEdit) {
    visao->PodeEditar = nullptr;
    FVisao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return;
  }
  // The callback receives the source row, and view rows the proxy cannot map are refused.
  visao->PodeEditar = [this, startEdit](const QModelIndex& index) {
    const int linha = LinhaDoModelo(index.row());
    return linha >= 0 && startEdit(linha);
  };
  // Double-click, the platform edit key and typing any key all start editing, each passing through
  // `PodeEditar` first.
  FVisao->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

bool SearchGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FVisao->viewport() && event->type() == QEvent::Resize) AtualizarAvisoSemDados();
  return QWidget::eventFilter(watched, event);
}

void SearchGrid::AtualizarAvisoSemDados() {
  const bool vazio = FFiltroModelo->rowCount() == 0;
  FSemDados->setVisible(vazio);
  // Placed 4 pixels from the top, across the whole viewport width, at the height its text needs.
  if (vazio) FSemDados->setGeometry(0, 4, FVisao->viewport()->width(), FSemDados->sizeHint().height());
}

}  // namespace ostrelina
