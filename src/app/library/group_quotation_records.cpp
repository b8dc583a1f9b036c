/*
 * A quotation list with an extra check column, SELECIONADO, that marks the quotation assigned to
 * the current category. Mark sets the mark from outside and unmarks the previous row. A tick by
 * the person does not keep the mark; it emits MarkTicked so the caller can assign the quotation
 * and then call Mark. ShowMark changes the check with marking_ set, so the itemChanged it causes
 * is ignored.
 */
#include "app/library/group_quotation_records.h"

#include <QFont>

namespace ostrelina {

GroupQuotationRecords::GroupQuotationRecords(Connection& conexao, SqlRecords& prices, QObject* parent)
    : QuotationRecords(conexao, prices, parent, {{QStringLiteral("SELECIONADO"), QStringLiteral(" "), false}}) {
  auto* model = static_cast<QStandardItemModel*>(Modelo());
  connect(model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // Changes made by ShowMark, and changes to any other column, are ignored.
    if (marking_ || item->column() != Column(QStringLiteral("SELECIONADO"))) return;
    const int row = item->row();
    const bool ticked = item->checkState() == Qt::Checked;
    // The mark follows the categories: a tick assigns, an untick is undone.
    ShowMark(row, marked_.isValid() && Value(row, QStringLiteral("ID_COTACAO")).toInt() == marked_.toInt());
    if (ticked) emit MarkTicked(row);
  });
}

void GroupQuotationRecords::AfterLoadRow(int row) {
  QuotationRecords::AfterLoadRow(row);
  // Every loaded or new row starts unmarked with a normal font, which also creates its check item.
  ShowMark(row, false);
}

void GroupQuotationRecords::AfterNewRow(int row) {
  QuotationRecords::AfterNewRow(row);
  ShowMark(row, false);
}

// A linear search compares the keys as integers and gives -1 when the key is absent.
int GroupQuotationRecords::RowOf(const QVariant& key) const {
  for (int r = 0; r < QuantidadeRegistros(); ++r)
    if (Value(r, QStringLiteral("ID_COTACAO")).toInt() == key.toInt()) return r;
  return -1;
}

bool GroupQuotationRecords::IsMarked(int row) const {
  const QModelIndex index = Modelo()->index(row, Column(QStringLiteral("SELECIONADO")));
  return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void GroupQuotationRecords::ShowMark(int row, bool marked) {
  auto* model = static_cast<QStandardItemModel*>(Modelo());
  QStandardItem* mark = model->item(row, Column(QStringLiteral("SELECIONADO")));
  // The item is created on first use, because a row may have no item in the check column yet.
  if (!mark) {
    mark = new QStandardItem;
    model->setItem(row, Column(QStringLiteral("SELECIONADO")), mark);
  }
  // The flag is saved and restored rather than reset, so a nested call leaves it as the outer call
  // set it.
  const bool before = marking_;
  marking_ = true;
  mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  mark->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
  QFont font;
  font.setBold(marked);
  // The marked quotation's name is also shown in bold; the font goes on NOME_COTACAO, not on the
  // check column.
  model->setData(model->index(row, Column(QStringLiteral("NOME_COTACAO"))), font, Qt::FontRole);
  marking_ = before;
}

void GroupQuotationRecords::Mark(const QVariant& key) {
  if (marked_.isValid()) {
    const int previous = RowOf(marked_);
    if (previous >= 0) ShowMark(previous, false);
  }
  // Key 0 means no quotation, as for a category not yet priced, so nothing is marked.
  marked_ = key.toInt() == 0 ? QVariant() : key;
  const int row = marked_.isValid() ? RowOf(marked_) : -1;
  // A key that is not in the list also clears the mark.
  if (row < 0) {
    marked_ = QVariant();
    return;
  }
  ShowMark(row, true);
  // The marked quotation becomes the current row.
  SetRegistroAtual(row);
}

}  // namespace ostrelina
