/*
 * Runs bound statements that throw EDatabaseError on failure, and converts dates between QDate and
 * the model's DateTime through EncodeDate and ToCalendarDate.
 */
#include "workflow/sql_rows.h"

#include <QSqlError>

#include "data/database_error.h"

namespace ostrelina::sql {

QSqlQuery Executar(const QSqlDatabase& database, const QString& statement, const QVariantList& values) {
  QSqlQuery query(database);
  // Forward only, since callers walk the rows once with next().
  query.setForwardOnly(true);
  // A failed prepare or exec throws with the driver's text, so callers never get back a failed
  // query.
  if (!query.prepare(statement)) throw EDatabaseError(query.lastError().text());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw EDatabaseError(query.lastError().text());
  return query;
}

bool PrimeiraLinha(QSqlQuery& query) { return query.next(); }

DateTime ParaDiaModelo(const QDate& date) {
  return EncodeDate(date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

QDate ParaQDate(DateTime date) {
  const auto ymd = ToCalendarDate(date);
  // The calendar parts are turned into plain ints for QDate's constructor.
  return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
}

}  // namespace ostrelina::sql
