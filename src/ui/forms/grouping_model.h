#pragma once
// `GroupingModel`: a search result gathered by one of its columns. Each
// distinct value shown in that column becomes a heading row "<caption>:
// <value> (<n>)" whose children are the result rows holding it (all
// columns, in the result's order); the headings are sorted ascending by
// value (numbers as numbers, dates as dates, text in the language's order).
// With no column (-1) the result passes through unchanged, children and all.
//
// The model follows its source as it changes: rows arriving or leaving join
// or leave their heading (a heading left empty goes away), a changed value
// moves its row to the heading it now belongs to, and anything larger (a
// reset, a new layout, columns coming or going) regathers everything.

#include <memory>
#include <vector>

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QHash>
#include <QModelIndex>
#include <QString>

class QStyledItemDelegate;

namespace ostrelina {

class GroupingModel : public QAbstractItemModel {
  Q_OBJECT
public:
  // Answers true on a heading row, false on a result row.
  static constexpr int PapelGrupo = Qt::UserRole + 0x4701;

  explicit GroupingModel(QObject* parent = nullptr);
  ~GroupingModel() override;

  // The rows to gather; not owned (dropped if it is destroyed).
  void SetOrigem(QAbstractItemModel* source);
  QAbstractItemModel* Origem() const { return origem_; }

  // The column whose values head the groups; -1 (or less) for none.
  void SetColuna(int column);
  int Coluna() const { return coluna_; }
  bool Agrupado() const { return coluna_ >= 0; }

  // The source cell under a cell of this model; invalid for a heading.
  QModelIndex MapearParaOrigem(const QModelIndex& index) const;
  // The cell showing a source cell.
  QModelIndex MapearDaOrigem(const QModelIndex& source) const;
  bool EhGrupo(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

private:
  struct GroupNode;

  void Conectar();
  void Construir();
  void IniciarReconstrucao();
  void ConcluirReconstrucao();
  void LinhasInseridas(const QModelIndex& sourceParent, int first, int last);
  void LinhasSaindo(const QModelIndex& sourceParent, int first, int last);
  void LinhasRemovidas(const QModelIndex& sourceParent, int first, int last);
  void DadosMudaram(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  void CabecalhoMudou(Qt::Orientation orientation, int first, int last);

  std::unique_ptr<GroupNode> NovoNo(int sourceRow, const QModelIndex& sourceParent) const;
  void EspelharFilhos(GroupNode* node, const QModelIndex& source) const;
  void ColocarNoGrupo(std::unique_ptr<GroupNode> node);
  std::unique_ptr<GroupNode> TirarDoGrupo(GroupNode* node);
  QString Valor(const GroupNode* node) const;
  QString Rotulo(const GroupNode* group) const;
  GroupNode* No(const QModelIndex& index) const;
  GroupNode* NoDaOrigem(const QModelIndex& source) const;
  QModelIndex IndiceDe(const GroupNode* node, int column = 0) const;
  QModelIndex IndiceOrigem(const GroupNode* node, int column) const;

  QAbstractItemModel* origem_ = nullptr;
  int coluna_ = -1;
  std::unique_ptr<GroupNode> raiz_;
  // The nodes of the source's top-level rows, by source row.
  std::vector<GroupNode*> topo_;
  QHash<QString, GroupNode*> grupos_;
  QStyledItemDelegate* texto_;
  bool reconstruindo_ = false;
  bool buscando_ = false;
  // A removal announced by the source and not yet done.
  GroupNode* remocao_pai_ = nullptr;
  bool remocao_agrupada_ = false;
};

// The rows of a grid as a person reads them, one under the other: every row
// followed by its children, expanded or not; a grouped grid reads as each
// heading followed by its rows. Grid exports write this. A snapshot: read it
// at once, before the grid changes.
class GridLines : public QAbstractTableModel {
public:
  explicit GridLines(const QAbstractItemModel& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  void Coletar(const QModelIndex& parent);

  const QAbstractItemModel& grade_;
  std::vector<QModelIndex> linhas_;
};

}  // namespace ostrelina
