#pragma once
// `GroupQuotationRecords`: the quotations as the quotation-group registry
// lists them beside a group's categories: every quotation with a mark
// ("SELECIONADO", a tick box, the name in bold) on the one that prices the
// current category. The mark is only shown, never stored. The rules of a
// quotation (`QuotationRecords`) hold: shipped quotations keep their name
// and prices and cannot be deleted.

#include "app/library/quotation_records.h"

namespace ostrelina {

class GroupQuotationRecords : public QuotationRecords {
  Q_OBJECT
public:
  GroupQuotationRecords(Connection& conexao, SqlRecords& prices, QObject* parent = nullptr);

  // Marks the quotation of `key` (0 or null: none) and unmarks the one
  // marked before.
  void Mark(const QVariant& key);
  QVariant Marked() const { return marked_; }
  bool IsMarked(int row) const;
  int RowOf(const QVariant& key) const;

signals:
  // The person ticked the mark of `row`.
  void MarkTicked(int row);

protected:
  void AfterLoadRow(int row) override;
  void AfterNewRow(int row) override;

private:
  void ShowMark(int row, bool marked);

  QVariant marked_;
  bool marking_ = false;
};

}  // namespace ostrelina
