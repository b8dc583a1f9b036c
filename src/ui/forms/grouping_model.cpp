/*
 * Presents a source model either as it is or gathered under bold heading rows, one per distinct
 * displayed value of a chosen column. `GridLines` flattens such a tree into a plain table.
 * `GroupingModel` keeps its own tree of `GroupNode`: the root, headings when grouped, and mirrors
 * of source rows whose children copy the source's children. `topo_` lists the mirrors of the
 * source's top rows by source row, and `grupos_` maps a heading's text to its node. Insertions,
 * removals and data changes are followed step by step with matching begin/end signals. Resets,
 * layout changes, moves and column changes rebuild the whole tree.
 */
#include "ui/forms/grouping_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QStyledItemDelegate>

namespace ostrelina {

// A row of the model: the root, a heading, or a row of the source (whose
// children mirror the source's children of that row one for one).
struct GroupingModel::GroupNode {
  GroupNode* Pai = nullptr;
  // This node's row under `Pai` in this model; `Renumerar` keeps it equal to the node's position
  // in `Pai->Filhos`.
  int Linha = 0;
  // True for headings, which have no source row.
  bool Grupo = false;
  // The row in the source under its source parent (source rows only).
  int LinhaOrigem = -1;
  // A heading: the text its rows show in the grouping column, and the value
  // of the first of them, which orders the headings.
  QString Valor;
  QVariant Ordem;
  std::vector<std::unique_ptr<GroupNode>> Filhos;

  // Resets `Linha` for every child from `from` on, after an insert or erase at that position.
  // Example: erasing child 1 of four leaves three; the former children 2 and 3 become rows 1 and
  // 2.
  void Renumerar(size_t from) {
    for (size_t i = from; i < Filhos.size(); ++i) Filhos[i]->Linha = static_cast<int>(i);
  }
};

namespace {

// Kinds of value, compared among themselves and ordered between them, so
// that a column mixing kinds still sorts one way: blanks, numbers, dates,
// then text.
int Classe(const QVariant& value) {
  // Invalid and null values count as blanks and sort first.
  if (!value.isValid() || value.isNull()) return 0;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
      // NaN counts as text. As a number it would be neither before nor after any value, which
      // breaks the ordering that the sort and the binary search need.
      return std::isnan(value.toDouble()) ? 3 : 1;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
      return 2;
    default:
      return 3;
  }
}

// Values of one class compare numbers and dates by value. Ties, and text, fall back to a
// locale-aware comparison of the shown texts. Example: numbers 9 and 10 put 9 first, where the
// texts alone would put "10" first.
bool ValorAntes(const QVariant& a, const QString& textA, const QVariant& b, const QString& textB) {
  const int classeA = Classe(a);
  const int classeB = Classe(b);
  if (classeA != classeB) return classeA < classeB;
  if (classeA == 1) {
    const double x = a.toDouble();
    const double y = b.toDouble();
    if (x != y) return x < y;
  } else if (classeA == 2) {
    const QDateTime x = a.toDateTime();
    const QDateTime y = b.toDateTime();
    if (x != y) return x < y;
  }
  const int ordem = QString::localeAwareCompare(textA, textB);
  if (ordem != 0) return ordem < 0;
  // Texts that the locale comparison calls equal but that differ still get a fixed order, by code
  // points.
  return textA < textB;
}

}  // namespace

// The delegate only formats values into text for `Valor`; nothing draws with it.
GroupingModel::GroupingModel(QObject* parent)
    : QAbstractItemModel(parent), raiz_(std::make_unique<GroupNode>()), texto_(new QStyledItemDelegate(this)) {}

GroupingModel::~GroupingModel() = default;

void GroupingModel::SetOrigem(QAbstractItemModel* source) {
  // The same source again changes nothing. Otherwise the old source's connections are dropped and
  // the tree is rebuilt within a single reset. `reconstruindo_` is cleared because a rebuild
  // pending from the old source no longer applies.
  if (source == origem_) return;
  beginResetModel();
  if (origem_) disconnect(origem_, nullptr, this, nullptr);
  origem_ = source;
  reconstruindo_ = false;
  if (origem_) Conectar();
  Construir();
  endResetModel();
}

void GroupingModel::SetColuna(int column) {
  // Any negative column is folded to -1, so different negative values count as the same setting.
  column = std::max(column, -1);
  if (column == coluna_) return;
  beginResetModel();
  coluna_ = column;
  Construir();
  endResetModel();
}

void GroupingModel::Conectar() {
  QAbstractItemModel* origem = origem_;
  const auto iniciar = [this] { IniciarReconstrucao(); };
  const auto concluir = [this] { ConcluirReconstrucao(); };
  // Changes that cannot be followed step by step wrap the source's before/after pair in one reset
  // of this model.
  connect(origem, &QAbstractItemModel::modelAboutToBeReset, this, iniciar);
  connect(origem, &QAbstractItemModel::modelReset, this, concluir);
  connect(origem, &QAbstractItemModel::layoutAboutToBeChanged, this, iniciar);
  connect(origem, &QAbstractItemModel::layoutChanged, this, concluir);
  connect(origem, &QAbstractItemModel::rowsAboutToBeMoved, this, iniciar);
  connect(origem, &QAbstractItemModel::rowsMoved, this, concluir);
  connect(origem, &QAbstractItemModel::columnsAboutToBeInserted, this, iniciar);
  connect(origem, &QAbstractItemModel::columnsInserted, this, concluir);
  connect(origem, &QAbstractItemModel::columnsAboutToBeRemoved, this, iniciar);
  connect(origem, &QAbstractItemModel::columnsRemoved, this, concluir);
  connect(origem, &QAbstractItemModel::columnsAboutToBeMoved, this, iniciar);
  connect(origem, &QAbstractItemModel::columnsMoved, this, concluir);
  connect(origem, &QAbstractItemModel::rowsInserted, this, &GroupingModel::LinhasInseridas);
  connect(origem, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GroupingModel::LinhasSaindo);
  connect(origem, &QAbstractItemModel::rowsRemoved, this, &GroupingModel::LinhasRemovidas);
  connect(origem, &QAbstractItemModel::dataChanged, this, &GroupingModel::DadosMudaram);
  connect(origem, &QAbstractItemModel::headerDataChanged, this, &GroupingModel::CabecalhoMudou);
  // A destroyed source leaves an empty model. The old pointer is dropped before `Construir` could
  // read it.
  connect(origem, &QObject::destroyed, this, [this] {
    beginResetModel();
    origem_ = nullptr;
    reconstruindo_ = false;
    Construir();
    endResetModel();
  });
}

void GroupingModel::IniciarReconstrucao() {
  // Nested or overlapping "about to" signals open only one reset.
  if (reconstruindo_) return;
  reconstruindo_ = true;
  beginResetModel();
}

void GroupingModel::ConcluirReconstrucao() {
  // An "after" signal without its "before" (for example once `SetOrigem` has cleared the flag)
  // opens the reset it then closes, so begin and end always pair up.
  if (!reconstruindo_) beginResetModel();
  reconstruindo_ = false;
  Construir();
  endResetModel();
}

void GroupingModel::Construir() {
  // Everything derived from the tree is dropped together; a removal half noted by `LinhasSaindo`
  // cannot survive a rebuild.
  raiz_ = std::make_unique<GroupNode>();
  topo_.clear();
  grupos_.clear();
  remocao_pai_ = nullptr;
  remocao_agrupada_ = false;
  if (!origem_) return;
  if (Agrupado()) {
    // Gathering needs every row: bring in what a lazy source still holds back.
    buscando_ = true;
    // `buscando_` makes the insertion handler ignore the rows `fetchMore` announces, because the
    // loop below builds nodes for all of them. Fetching stops when nothing more can be fetched or
    // when a fetch left the row count unchanged, so a source that keeps answering `canFetchMore`
    // with true cannot loop forever.
    for (int antes = -1; origem_->canFetchMore({}) && origem_->rowCount() != antes;) {
      antes = origem_->rowCount();
      origem_->fetchMore({});
    }
    buscando_ = false;
  }
  const int linhas = origem_->rowCount();
  topo_.reserve(static_cast<size_t>(std::max(linhas, 0)));
  GroupNode* raiz = raiz_.get();
  for (int r = 0; r < linhas; ++r) {
    // Each top source row gets a node and a slot in `topo_` at its source row, grouped or not.
    std::unique_ptr<GroupNode> no = NovoNo(r, {});
    topo_.push_back(no.get());
    if (!Agrupado()) {
      no->Pai = raiz;
      no->Linha = r;
      raiz->Filhos.push_back(std::move(no));
      continue;
    }
    const QString valor = Valor(no.get());
    // A reference into `grupos_`; an unseen text inserts a null entry, which is filled just below.
    GroupNode*& grupo = grupos_[valor];
    if (!grupo) {
      auto novo = std::make_unique<GroupNode>();
      novo->Grupo = true;
      novo->Valor = valor;
      // The heading orders by the raw value of its first row, while `Valor` holds the formatted
      // text. Rows that share a text but differ in raw value share that first row's `Ordem`.
      novo->Ordem = IndiceOrigem(no.get(), coluna_).data(Qt::DisplayRole);
      novo->Pai = raiz;
      grupo = novo.get();
      raiz->Filhos.push_back(std::move(novo));
    }
    no->Pai = grupo;
    // Under a heading, rows keep source order, because the source is walked from row 0.
    no->Linha = static_cast<int>(grupo->Filhos.size());
    grupo->Filhos.push_back(std::move(no));
  }
  if (Agrupado()) {
    // Only the headings are sorted; rows under them stay in source order. Example: source rows
    // with values B, A, B create heading B first, then A. The sort gives A (1 row) at 0 and B (2
    // rows) at 1.
    std::sort(raiz->Filhos.begin(), raiz->Filhos.end(), [](const auto& a, const auto& b) {
      return ValorAntes(a->Ordem, a->Valor, b->Ordem, b->Valor);
    });
    raiz->Renumerar(0);
  }
}

// Builds a node for a source row together with its whole mirrored subtree; `Pai` and `Linha` are
// left for the caller to set.
std::unique_ptr<GroupingModel::GroupNode> GroupingModel::NovoNo(int sourceRow,
                                                                    const QModelIndex& sourceParent) const {
  auto no = std::make_unique<GroupNode>();
  no->LinhaOrigem = sourceRow;
  EspelharFilhos(no.get(), origem_->index(sourceRow, 0, sourceParent));
  return no;
}

void GroupingModel::EspelharFilhos(GroupNode* node, const QModelIndex& source) const {
  // hasChildren first: a filter over a flat list answers it without building
  // a mapping for every row.
  if (!source.isValid() || !origem_->hasChildren(source)) return;
  // Each child's `LinhaOrigem` and `Linha` are both its row under the source parent, and the
  // recursion through `NovoNo` goes down every level.
  const int linhas = origem_->rowCount(source);
  for (int r = 0; r < linhas; ++r) {
    std::unique_ptr<GroupNode> filho = NovoNo(r, source);
    filho->Pai = node;
    filho->Linha = r;
    node->Filhos.push_back(std::move(filho));
  }
}

QString GroupingModel::Valor(const GroupNode* node) const {
  // The text the grid shows for the value (numbers and dates as the
  // delegate formats them), so the heading reads like the cells below it.
  return texto_->displayText(IndiceOrigem(node, coluna_).data(Qt::DisplayRole), QLocale());
}

// Example: column caption "Mês", value "Janeiro", three rows gives "Mês: Janeiro (3)". The count
// is read live, so every insert or removal under a heading must refresh that heading.
QString GroupingModel::Rotulo(const GroupNode* group) const {
  const QString coluna = origem_ ? origem_->headerData(coluna_, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
  return QStringLiteral("%1: %2 (%3)").arg(coluna, group->Valor, QString::number(group->Filhos.size()));
}

// Puts a loose node, whose `LinhaOrigem` is already right, under the heading of its current value.
// It emits the matching insertion, and creates the heading when needed.
void GroupingModel::ColocarNoGrupo(std::unique_ptr<GroupNode> node) {
  GroupNode* raiz = raiz_.get();
  // `Pai` is cleared first because `IndiceOrigem` treats a null parent as the root, so `Valor`
  // reads the node's own top source row.
  node->Pai = nullptr;
  const QString valor = Valor(node.get());
  const auto achado = grupos_.constFind(valor);
  if (achado == grupos_.constEnd()) {
    auto grupo = std::make_unique<GroupNode>();
    grupo->Grupo = true;
    grupo->Valor = valor;
    grupo->Ordem = IndiceOrigem(node.get(), coluna_).data(Qt::DisplayRole);
    grupo->Pai = raiz;
    node->Pai = grupo.get();
    node->Linha = 0;
    grupo->Filhos.push_back(std::move(node));
    // The new heading is placed with `lower_bound` under `ValorAntes`, so headings stay in the
    // order `Construir`'s sort gave them.
    const auto lugar = std::lower_bound(raiz->Filhos.begin(), raiz->Filhos.end(), grupo.get(),
                                        [](const std::unique_ptr<GroupNode>& a, const GroupNode* b) {
                                          return ValorAntes(a->Ordem, a->Valor, b->Ordem, b->Valor);
                                        });
    const int linha = static_cast<int>(lugar - raiz->Filhos.begin());
    beginInsertRows({}, linha, linha);
    grupos_.insert(valor, grupo.get());
    raiz->Filhos.insert(lugar, std::move(grupo));
    raiz->Renumerar(static_cast<size_t>(linha));
    endInsertRows();
    return;
  }
  GroupNode* grupo = *achado;
  // Inside an existing heading, rows stay ordered by source row. Example: rows from source rows 2,
  // 5 and 9 and a new row from 6 put the new row at position 2.
  const auto lugar = std::lower_bound(
      grupo->Filhos.begin(), grupo->Filhos.end(), node->LinhaOrigem,
      [](const std::unique_ptr<GroupNode>& a, int linhaOrigem) { return a->LinhaOrigem < linhaOrigem; });
  const int linha = static_cast<int>(lugar - grupo->Filhos.begin());
  beginInsertRows(IndiceDe(grupo), linha, linha);
  node->Pai = grupo;
  grupo->Filhos.insert(lugar, std::move(node));
  grupo->Renumerar(static_cast<size_t>(linha));
  endInsertRows();
  // The heading's text carries the row count, which just changed.
  emit dataChanged(IndiceDe(grupo), IndiceDe(grupo), {Qt::DisplayRole});
}

// Takes a node, which must sit under a heading, out of it with the matching removal signals, and
// returns it loose. The caller either lets it go or hands it to `ColocarNoGrupo`.
std::unique_ptr<GroupingModel::GroupNode> GroupingModel::TirarDoGrupo(GroupNode* node) {
  GroupNode* raiz = raiz_.get();
  GroupNode* grupo = node->Pai;
  std::unique_ptr<GroupNode> solto;
  if (grupo->Filhos.size() == 1) {
    // Its last row leaves: the heading goes with it.
    const int linha = grupo->Linha;
    beginRemoveRows({}, linha, linha);
    // With a single child, that child is the node itself.
    solto = std::move(grupo->Filhos.front());
    grupos_.remove(grupo->Valor);
    raiz->Filhos.erase(raiz->Filhos.begin() + linha);
    raiz->Renumerar(static_cast<size_t>(linha));
    solto->Pai = nullptr;
    endRemoveRows();
    return solto;
  }
  const int linha = node->Linha;
  beginRemoveRows(IndiceDe(grupo), linha, linha);
  solto = std::move(grupo->Filhos[static_cast<size_t>(linha)]);
  grupo->Filhos.erase(grupo->Filhos.begin() + linha);
  grupo->Renumerar(static_cast<size_t>(linha));
  solto->Pai = nullptr;
  endRemoveRows();
  emit dataChanged(IndiceDe(grupo), IndiceDe(grupo), {Qt::DisplayRole});
  return solto;
}

void GroupingModel::LinhasInseridas(const QModelIndex& sourceParent, int first, int last) {
  // During a rebuild, or a fetch inside `Construir`, the tree is remade anyway.
  if (reconstruindo_ || buscando_) return;
  const int quantas = last - first + 1;
  GroupNode* raiz = raiz_.get();
  if (!sourceParent.isValid()) {
    // An insertion point beyond the mirrored top rows cannot be followed, so everything is
    // rebuilt.
    if (first < 0 || first > static_cast<int>(topo_.size())) {
      beginResetModel();
      Construir();
      endResetModel();
      return;
    }
    // The rows below the new ones moved down in the source: follow them
    // first, so that every row shown still reads its own source row.
    for (size_t i = static_cast<size_t>(first); i < topo_.size(); ++i) topo_[i]->LinhaOrigem += quantas;
    std::vector<std::unique_ptr<GroupNode>> novos;
    // The source already holds the new rows at first..last, so `NovoNo` reads their data and
    // children.
    for (int r = first; r <= last; ++r) novos.push_back(NovoNo(r, {}));
    std::vector<GroupNode*> ponteiros;
    for (const auto& no : novos) ponteiros.push_back(no.get());
    // `topo_` stays indexed by source row. Example: `topo_` with 5 entries and two rows inserted
    // at 3 makes the old rows 3 and 4 read source rows 5 and 6, in a `topo_` of 7 entries.
    topo_.insert(topo_.begin() + first, ponteiros.begin(), ponteiros.end());
    if (Agrupado()) {
      // Each new row signals its own insertion under its heading, creating the heading first when
      // its value is new.
      for (auto& no : novos) ColocarNoGrupo(std::move(no));
      return;
    }
    beginInsertRows({}, first, last);
    for (size_t k = 0; k < novos.size(); ++k) {
      novos[k]->Pai = raiz;
      // In flat mode the root's children are `topo_`'s entries one for one, so they go in at the
      // same positions.
      raiz->Filhos.insert(raiz->Filhos.begin() + first + static_cast<int>(k), std::move(novos[k]));
    }
    raiz->Renumerar(static_cast<size_t>(first));
    endInsertRows();
    return;
  }
  // Children of a mirrored row; the parent is found by walking the source parent's path from the
  // top.
  GroupNode* pai = NoDaOrigem(sourceParent);
  if (!pai || pai == raiz || first < 0 || first > static_cast<int>(pai->Filhos.size())) {
    beginResetModel();
    Construir();
    endResetModel();
    return;
  }
  // Later siblings moved down in the source; their `LinhaOrigem` follows, just as their position
  // in `Filhos` will.
  for (size_t i = static_cast<size_t>(first); i < pai->Filhos.size(); ++i) pai->Filhos[i]->LinhaOrigem += quantas;
  beginInsertRows(IndiceDe(pai), first, last);
  for (int r = first; r <= last; ++r) {
    std::unique_ptr<GroupNode> no = NovoNo(r, sourceParent);
    no->Pai = pai;
    pai->Filhos.insert(pai->Filhos.begin() + r, std::move(no));
  }
  pai->Renumerar(static_cast<size_t>(first));
  endInsertRows();
}

void GroupingModel::LinhasSaindo(const QModelIndex& sourceParent, int first, int last) {
  // Both notes are cleared at the start of each removal, so a note left from an earlier one is
  // never used.
  remocao_pai_ = nullptr;
  remocao_agrupada_ = false;
  if (reconstruindo_ || buscando_) return;
  if (!sourceParent.isValid() && Agrupado()) {
    // Scattered over the headings: each leaves its own (the source still
    // holds them, so the rows that stay keep reading the right source row).
    const int ultima = std::min(last, static_cast<int>(topo_.size()) - 1);
    for (int r = ultima; r >= first; --r) {
      if (topo_[static_cast<size_t>(r)]) TirarDoGrupo(topo_[static_cast<size_t>(r)]);
      // Each mirrored row leaves its heading with its own signals, and its `topo_` slot becomes
      // null; `LinhasRemovidas` erases the slots once the source has dropped the rows.
      topo_[static_cast<size_t>(r)] = nullptr;
    }
    // Tells `LinhasRemovidas` that only `topo_` is left to fix.
    remocao_agrupada_ = true;
    return;
  }
  GroupNode* pai = NoDaOrigem(sourceParent);
  // Out of range: no removal is begun and nothing is noted, so `LinhasRemovidas` falls back to a
  // rebuild.
  if (!pai || first < 0 || last >= static_cast<int>(pai->Filhos.size())) return;
  beginRemoveRows(IndiceDe(pai), first, last);
  // Noted so that `LinhasRemovidas` can finish the removal begun here.
  remocao_pai_ = pai;
}

void GroupingModel::LinhasRemovidas(const QModelIndex& sourceParent, int first, int last) {
  Q_UNUSED(sourceParent);
  if (reconstruindo_ || buscando_) return;
  const int quantas = last - first + 1;
  // `std::exchange` reads and clears the note in one step. In the grouped case the nodes are
  // already gone, so only the null slots are erased and the rows below are shifted up. Example:
  // `topo_` with 6 entries and rows 1..2 removed leaves 4 entries; the former rows 3..5 now read
  // source rows 1..3.
  if (std::exchange(remocao_agrupada_, false)) {
    const int ultima = std::min(last + 1, static_cast<int>(topo_.size()));
    topo_.erase(topo_.begin() + first, topo_.begin() + ultima);
    for (size_t i = static_cast<size_t>(first); i < topo_.size(); ++i) topo_[i]->LinhaOrigem -= quantas;
    return;
  }
  if (GroupNode* pai = std::exchange(remocao_pai_, nullptr)) {
    pai->Filhos.erase(pai->Filhos.begin() + first, pai->Filhos.begin() + last + 1);
    pai->Renumerar(static_cast<size_t>(first));
    // After the erase, each remaining child reads the source row equal to its position again.
    for (size_t i = static_cast<size_t>(first); i < pai->Filhos.size(); ++i)
      pai->Filhos[i]->LinhaOrigem = static_cast<int>(i);
    // In flat mode the root's children are `topo_`'s entries, so `topo_` loses the same slots.
    if (pai == raiz_.get()) topo_.erase(topo_.begin() + first, topo_.begin() + last + 1);
    endRemoveRows();
    return;
  }
  // Rows this model never mirrored: gather everything again.
  beginResetModel();
  Construir();
  endResetModel();
}

void GroupingModel::DadosMudaram(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles) {
  if (reconstruindo_ || buscando_ || !topLeft.isValid() || !bottomRight.isValid()) return;
  const QModelIndex pai = topLeft.parent();
  if (!pai.isValid() && Agrupado()) {
    // The grouping value can change only when the grouping column lies inside the changed range,
    // and the roles are unspecified or include display or edit.
    const bool valorMuda = topLeft.column() <= coluna_ && coluna_ <= bottomRight.column() &&
                           (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole));
    for (int r = topLeft.row(); r <= bottomRight.row() && r < static_cast<int>(topo_.size()); ++r) {
      GroupNode* no = topo_[static_cast<size_t>(r)];
      if (!no) continue;
      // Compared by shown text, the same key `grupos_` uses.
      if (valorMuda && Valor(no) != no->Pai->Valor) {
        // Now under another heading.
        ColocarNoGrupo(TirarDoGrupo(no));
        continue;
      }
      // Rows that keep their heading get the change forwarded with this model's indexes, over the
      // same columns.
      emit dataChanged(IndiceDe(no, topLeft.column()), IndiceDe(no, bottomRight.column()), roles);
    }
    return;
  }
  // Below the top level, and in flat mode at the top level, the changed rows are children of one
  // mirrored node (or of the root) in source order, so both ends are looked up there.
  const GroupNode* no = NoDaOrigem(pai);
  if (!no || topLeft.row() < 0 || bottomRight.row() >= static_cast<int>(no->Filhos.size())) return;
  emit dataChanged(IndiceDe(no->Filhos[static_cast<size_t>(topLeft.row())].get(), topLeft.column()),
                   IndiceDe(no->Filhos[static_cast<size_t>(bottomRight.row())].get(), bottomRight.column()), roles);
}

void GroupingModel::CabecalhoMudou(Qt::Orientation orientation, int first, int last) {
  emit headerDataChanged(orientation, first, last);
  // The headings carry the column's caption.
  const int grupos = static_cast<int>(raiz_->Filhos.size());
  // Example: grouping on column 2 while captions 1..3 change refreshes column 0 of every heading.
  if (orientation == Qt::Horizontal && Agrupado() && first <= coluna_ && coluna_ <= last && grupos > 0)
    emit dataChanged(index(0, 0), index(grupos - 1, 0), {Qt::DisplayRole});
}

// A valid index carries its node as the internal pointer, and the invalid index stands for the
// root.
GroupingModel::GroupNode* GroupingModel::No(const QModelIndex& index) const {
  return index.isValid() ? static_cast<GroupNode*>(index.internalPointer()) : raiz_.get();
}

// The source path is collected leaf first. Its last entry is the top row, looked up in `topo_`;
// each earlier entry then picks a child. Example: an index at row 4 under top row 1 gives the path
// [4, 1] and the node `topo_[1]->Filhos[4]`. It returns null for another model's index, for a
// position out of range, or for an emptied slot.
GroupingModel::GroupNode* GroupingModel::NoDaOrigem(const QModelIndex& source) const {
  if (!source.isValid()) return raiz_.get();
  if (source.model() != origem_) return nullptr;
  std::vector<int> caminho;
  for (QModelIndex i = source; i.isValid(); i = i.parent()) caminho.push_back(i.row());
  const int topo = caminho.back();
  if (topo < 0 || topo >= static_cast<int>(topo_.size())) return nullptr;
  GroupNode* no = topo_[static_cast<size_t>(topo)];
  for (auto it = caminho.rbegin() + 1; it != caminho.rend(); ++it) {
    if (!no || *it < 0 || *it >= static_cast<int>(no->Filhos.size())) return nullptr;
    no = no->Filhos[static_cast<size_t>(*it)].get();
  }
  return no;
}

QModelIndex GroupingModel::IndiceDe(const GroupNode* node, int column) const {
  if (!node || node == raiz_.get()) return {};
  return createIndex(node->Linha, column, const_cast<GroupNode*>(node));
}

// Headings and the root have no source index. A mirrored child is found by first finding its
// mirrored parent's source index, recursively.
QModelIndex GroupingModel::IndiceOrigem(const GroupNode* node, int column) const {
  if (!origem_ || !node || node == raiz_.get() || node->Grupo) return {};
  const GroupNode* pai = node->Pai;
  // Under the root or a heading, a row is one of the source's top rows.
  const QModelIndex paiOrigem = (pai && pai != raiz_.get() && !pai->Grupo) ? IndiceOrigem(pai, 0) : QModelIndex();
  return origem_->index(node->LinhaOrigem, column, paiOrigem);
}

QModelIndex GroupingModel::MapearParaOrigem(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return {};
  return IndiceOrigem(No(index), index.column());
}

// Source rows without a mirror, and the invalid index, map to the invalid index.
QModelIndex GroupingModel::MapearDaOrigem(const QModelIndex& source) const {
  if (!source.isValid()) return {};
  const GroupNode* no = NoDaOrigem(source);
  if (!no || no == raiz_.get()) return {};
  return IndiceDe(no, source.column());
}

bool GroupingModel::EhGrupo(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && No(index)->Grupo;
}

QModelIndex GroupingModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 has children, matching `rowCount`.
  if (row < 0 || column < 0 || (parent.isValid() && parent.column() != 0)) return {};
  const GroupNode* pai = No(parent);
  if (row >= static_cast<int>(pai->Filhos.size()) || column >= columnCount(parent)) return {};
  return createIndex(row, column, pai->Filhos[static_cast<size_t>(row)].get());
}

QModelIndex GroupingModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  return IndiceDe(No(child)->Pai);
}

int GroupingModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(No(parent)->Filhos.size());
}

int GroupingModel::columnCount(const QModelIndex& parent) const {
  if (!origem_) return 0;
  const GroupNode* no = No(parent);
  // The root and the headings report the source's top-level column count, so heading rows span the
  // same columns as the rows below them.
  if (no == raiz_.get() || no->Grupo) return origem_->columnCount();
  return origem_->columnCount(IndiceOrigem(no, 0));
}

QVariant GroupingModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const GroupNode* no = No(index);
  // `PapelGrupo` is answered for every node, heading or not.
  if (role == PapelGrupo) return no->Grupo;
  if (!no->Grupo) return origem_ ? origem_->data(IndiceOrigem(no, index.column()), role) : QVariant();
  // Headings show their label, tooltip and bold font only in column 0; their other columns are
  // empty.
  if (index.column() != 0) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return Rotulo(no);
    case Qt::FontRole: {
      QFont fonte;
      fonte.setBold(true);
      return fonte;
    }
    default:
      return {};
  }
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const GroupNode* no = No(index);
  // Headings can be selected but take no editing.
  if (no->Grupo) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return origem_ ? origem_->flags(IndiceOrigem(no, index.column())) : Qt::NoItemFlags;
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && origem_) return origem_->headerData(section, orientation, role);
  return QAbstractItemModel::headerData(section, orientation, role);
}

bool GroupingModel::canFetchMore(const QModelIndex& parent) const {
  if (!origem_) return false;
  const GroupNode* no = No(parent);
  // Headings have nothing to fetch.
  if (no->Grupo) return false;
  // Grouped, every top row was brought in when the groups were made.
  if (no == raiz_.get()) return !Agrupado() && origem_->canFetchMore({});
  return origem_->canFetchMore(IndiceOrigem(no, 0));
}

void GroupingModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const GroupNode* no = No(parent);
  // The root fetches top rows of the source; a mirrored row fetches that row's children.
  origem_->fetchMore(no == raiz_.get() ? QModelIndex() : IndiceOrigem(no, 0));
}

// The rows are listed once, here; the list does not follow later changes in the grid.
GridLines::GridLines(const QAbstractItemModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grade_(grid) {
  Coletar({});
}

// Depth first, each row before its children, so a heading comes right before its rows. Example:
// heading A with 2 rows and heading B with 1 give 5 rows: A, a1, a2, B, b1.
void GridLines::Coletar(const QModelIndex& parent) {
  const int linhas = grade_.rowCount(parent);
  for (int r = 0; r < linhas; ++r) {
    const QModelIndex linha = grade_.index(r, 0, parent);
    linhas_.push_back(linha);
    if (grade_.hasChildren(linha)) Coletar(linha);
  }
}

int GridLines::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int GridLines::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grade_.columnCount();
}

QVariant GridLines::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(linhas_.size())) return {};
  const QModelIndex& linha = linhas_[static_cast<size_t>(index.row())];
  // Rebuilt from the stored row's parent and row number, so that any column can be read and not
  // only column 0.
  return grade_.data(grade_.index(linha.row(), index.column(), linha.parent()), role);
}

QVariant GridLines::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) return grade_.headerData(section, orientation, role);
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ostrelina
