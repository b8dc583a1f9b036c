#pragma once
// What still uses a library record: the scenarios that name a lot, a
// technology, a farm, a client, a quotation group or a pasture, the diets,
// scenarios and forage species that use a feed, the farms that name a
// weather station, the quotation groups that price with a quotation. A
// refused deletion names them, so that the person knows where to look.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ostrelina {

struct LibraryUsers {
  QString what;        // "Cenários", "Fazendas", "Grupos de cotação"
  QStringList names;   // sorted, without repeats
  bool Empty() const { return names.isEmpty(); }
};

// The users of the record `key` of `table`; empty for a table nobody
// refers to by name.
LibraryUsers UsersOf(const QSqlDatabase& database, const QString& table, const QVariant& key);

// The reconcile message of a refused deletion, followed by a line naming
// the users when there are any ("Cenários: Seca 2026, Terminação.").
QString DeletionRefusedText(const QString& errorText, const LibraryUsers& users);

}  // namespace ostrelina
