#pragma once
// `GroupCategoryRecords`: the categories of one quotation group
// (GRUPO_CATEGORIA), each with the quotation that prices it. A new group
// gets one row per animal category, none of them priced yet (quotation 0);
// the group cannot be saved until every row has its quotation.

#include "app/library/sql_records.h"

namespace ostrelina {

class GroupCategoryRecords : public SqlRecords {
  Q_OBJECT
public:
  explicit GroupCategoryRecords(Connection& conexao, QObject* parent = nullptr);

  // One unpriced row per category of the library, the first one current.
  void AppendAllCategories();
  // The current row priced by quotation `key` named `name`.
  void Assign(const QVariant& key, const QString& name);
  // The quotation of `row`; 0 when none is assigned.
  int QuotationOf(int row) const { return Value(row, QStringLiteral("ID_COTACAO")).toInt(); }
  QString CategoryName(int row) const { return Text(row, QStringLiteral("NOME_CATEGORIA")); }
};

}  // namespace ostrelina
