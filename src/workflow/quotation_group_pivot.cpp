/*
 * Reads a quotation group's categories with their quotation and prices in one LEFT JOIN ordered by
 * category, then date. A new row starts whenever the category key changes. Every priced date is
 * gathered in a set, so the columns come out distinct and ascending.
 */
#include "workflow/quotation_group_pivot.h"

#include <set>

#include <QSqlError>
#include <QSqlQuery>

#include "data/database_error.h"

namespace ostrelina {

QuotationPivot ReadQuotationGroupPivot(const QSqlDatabase& database, const QVariant& group) {
  QuotationPivot pivot;
  // A null or invalid key returns the empty pivot without touching the database.
  if (group.isNull() || !group.isValid()) return pivot;
  QSqlQuery query(database);
  query.setForwardOnly(true);
  query.prepare(QStringLiteral(
      "SELECT GC.ID_CATEGORIA, C.NOME_CATEGORIA, Q.NOME_COTACAO, P.DATA_COTACAO, P.PRECO_VENDA "
      "FROM GRUPO_CATEGORIA GC "
      "LEFT JOIN CATEGORIA C ON C.ID_CATEGORIA = GC.ID_CATEGORIA "
      "LEFT JOIN COTACAO Q ON Q.ID_COTACAO = GC.ID_COTACAO "
      "LEFT JOIN PRECO P ON P.ID_COTACAO = GC.ID_COTACAO "
      "WHERE GC.ID_GRUPO_COTACAO = ? ORDER BY GC.ID_CATEGORIA, P.DATA_COTACAO"));
  query.addBindValue(group);
  if (!query.exec()) throw EDatabaseError(query.lastError().text());
  std::set<QDate> dates;
  while (query.next()) {
    const int category = query.value(0).toInt();
    if (pivot.rows.empty() || pivot.rows.back().category != category) {
      // The row is created before the date check, so a category without a quotation or without
      // prices still appears, with an empty prices map.
      pivot.rows.push_back({category, query.value(1).toString().trimmed(), query.value(2).toString().trimmed(), {}});
    }
    const QDate date = query.value(3).toDate();
    if (!date.isValid()) continue;
    // If a date repeats for one category, the last value read is kept.
    pivot.rows.back().prices[date] = query.value(4).toDouble();
    dates.insert(date);
  }
  pivot.dates.assign(dates.begin(), dates.end());
  return pivot;
}

}  // namespace ostrelina
