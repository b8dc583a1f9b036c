#pragma once
// The columns of a database table as the engine's catalogue describes them,
// in their order, with the data-packet type each is written as; and the
// conversions between a column's value and its text in a package.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <vector>

#include "exchange/package_contents.h"

namespace ostrelina {

// Throws Exception when the table has no columns (it does not exist).
std::vector<PackageField> ReadTableColumns(const QSqlDatabase& db, const QString& table);

// The package text of a database value; nothing for null.
std::optional<QString> PackageText(const PackageField& column, const QVariant& value);
// The value to bind for a package text, typed after the column; an invalid
// QVariant when the text does not parse as the column's type.
QVariant DatabaseValue(const PackageField& column, const QString& text);
// A null of the column's type, to bind.
QVariant NullValue(const PackageField& column);

}  // namespace ostrelina
