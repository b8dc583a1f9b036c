#pragma once
// Reads a data package (.ost) and checks it before anything touches the
// database: the size (kMaxPackageBytes, looked at before the file is read),
// well-formed XML with no document type declaration and no entity of its
// own (so nothing is expanded or fetched), the EXPORTACAO / INFORMACAO /
// TABELA structure, a known TIPO, only tables the kind carries, field names
// of letters, digits and "_", row values that parse as their declared types,
// no key given twice, and every key that points at another table of the
// package found there. Table roles, key fields and generators are taken
// from the kind's own list, never from the file.
//
// Either way the text may be declared ISO-8859-1 (as written) or UTF-8, and
// any whitespace between elements is accepted.

#include <QByteArray>
#include <QString>

#include "exchange/package_contents.h"

namespace ostrelina {

inline constexpr qint64 kMaxPackageBytes = 64LL * 1024 * 1024;

// Throws Exception with the reason, in Portuguese.
PackageContents ReadPackage(const QByteArray& bytes);
// The same from a file; a missing, unreadable or oversized file is refused
// before its content is read.
PackageContents ReadPackageFile(const QString& fileName);

// The database version reduced to its decimal digits ("2.0.1" -> 201), as
// packages and databases are compared; -1 when it has none.
long long VersionNumber(const QString& version);

// Parsing of the data-packet value formats.
QDate PackageDate(const QString& text);
QDateTime PackageDateTime(const QString& text);

}  // namespace ostrelina
