#pragma once
// Sending a library registry's pending changes to its table: inserts,
// updates and deletes of whole rows by key, always with bound values. A
// record that owns detail rows in other tables names them, so that deleting
// it removes them first. The caller runs the changes of one save inside one
// transaction (Connection::GravarEmTransacao), so a refusal half-way
// leaves the database as it was.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "data/database_error.h"
#include "data/reconcile_error.h"

namespace ostrelina {

struct LibraryTable {
  QString name;                // "FAZENDA"
  QString key;                 // "ID_FAZENDA"
  QStringList columns;         // the stored columns, the key among them
  // Detail tables whose rows go before the record's own: {table, column
  // holding this record's key}.
  QList<QPair<QString, QString>> owned_rows;
  // For detail rows keyed within their master (a station's month): the
  // column holding the master's key, which every update and delete matches
  // too.
  QString scope_column = {};
};

enum class RowChangeKind { Insert, Update, Delete };

struct RowChange {
  RowChangeKind kind;
  QVariant key;         // the stored key (for an insert, the new one)
  QVariantMap values;   // column -> value (inserts and updates)
  QVariant scope = {};  // the master's key, for tables with a scope column
};

// The database refused one change: what kind of change, and its text.
class ERowRefused : public EDatabaseError {
public:
  ERowRefused(UpdateKind kind, const QString& text, QString table, QVariant key)
      : EDatabaseError(text), kind_(kind), table_(std::move(table)), key_(std::move(key)) {}
  UpdateKind Kind() const { return kind_; }
  const QString& Table() const { return table_; }
  const QVariant& Key() const { return key_; }

private:
  UpdateKind kind_;
  QString table_;
  QVariant key_;
};

// Applies the changes in order: deletes first (a record's owned rows before
// it), then updates, then inserts. Throws ERowRefused at the first refusal.
void ApplyRowChanges(const QSqlDatabase& database, const LibraryTable& table, const QList<RowChange>& changes);

// True when another row of `table` (key different from `key`) has `name` in
// `nameColumn`, compared without regard to case or surrounding blanks;
// `scopeColumn`/`scope` restrict the comparison (a farm's plots).
bool NameTaken(const QSqlDatabase& database, const QString& table, const QString& nameColumn,
               const QString& keyColumn, const QVariant& key, const QString& name, const QString& scopeColumn = {},
               const QVariant& scope = {});

}  // namespace ostrelina
