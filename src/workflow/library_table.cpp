#include "workflow/library_table.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrelina {
namespace {

void Run(const QSqlDatabase& database, const QString& statement, const QVariantList& values, UpdateKind kind,
         const QString& table, const QVariant& key) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.prepare(statement)) throw ERowRefused(kind, query.lastError().text(), table, key);
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw ERowRefused(kind, query.lastError().text(), table, key);
}

}  // namespace

void ApplyRowChanges(const QSqlDatabase& database, const LibraryTable& table, const QList<RowChange>& changes) {
  for (const RowChange& change : changes) {
    if (change.kind != RowChangeKind::Delete) continue;
    for (const auto& [detail, column] : table.owned_rows)
      Run(database, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(detail, column), {change.key},
          UpdateKind::ukDelete, table.name, change.key);
    QString where = QStringLiteral("%1 = ?").arg(table.key);
    QVariantList keys{change.key};
    if (!table.scope_column.isEmpty()) {
      where += QStringLiteral(" AND %1 = ?").arg(table.scope_column);
      keys << change.scope;
    }
    Run(database, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.name, where), keys, UpdateKind::ukDelete,
        table.name, change.key);
  }
  for (const RowChange& change : changes) {
    if (change.kind != RowChangeKind::Update) continue;
    QStringList sets;
    QVariantList values;
    for (const QString& column : table.columns) {
      if (!change.values.contains(column)) continue;
      sets << column + QStringLiteral(" = ?");
      values << change.values.value(column);
    }
    if (sets.isEmpty()) continue;
    values << change.key;
    QString where = QStringLiteral("%1 = ?").arg(table.key);
    if (!table.scope_column.isEmpty()) {
      where += QStringLiteral(" AND %1 = ?").arg(table.scope_column);
      values << change.scope;
    }
    Run(database, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table.name, sets.join(QStringLiteral(", ")), where),
        values, UpdateKind::ukModify, table.name, change.key);
  }
  for (const RowChange& change : changes) {
    if (change.kind != RowChangeKind::Insert) continue;
    QStringList names, marks;
    QVariantList values;
    for (const QString& column : table.columns) {
      if (!change.values.contains(column)) continue;
      names << column;
      marks << QStringLiteral("?");
      values << change.values.value(column);
    }
    Run(database,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values, UpdateKind::ukInsert, table.name, change.key);
  }
}

bool NameTaken(const QSqlDatabase& database, const QString& table, const QString& nameColumn,
               const QString& keyColumn, const QVariant& key, const QString& name, const QString& scopeColumn,
               const QVariant& scope) {
  QString statement = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOWER(TRIM(%2)) = LOWER(TRIM(CAST(? AS VARCHAR(255))))")
                          .arg(table, nameColumn);
  QVariantList values{name};
  if (key.isValid() && !key.isNull()) {
    statement += QStringLiteral(" AND %1 <> ?").arg(keyColumn);
    values << key;
  }
  if (!scopeColumn.isEmpty()) {
    statement += QStringLiteral(" AND %1 = ?").arg(scopeColumn);
    values << scope;
  }
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.prepare(statement)) throw EDatabaseError(query.lastError().text());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw EDatabaseError(query.lastError().text());
  return query.next() && query.value(0).toInt() > 0;
}

}  // namespace ostrelina
