#pragma once
// Creating an empty database file, as an installer would, through the
// Firebird client library (the Qt driver cannot create one).

#include <QString>

#include "data/database_login.h"

namespace ostrelina {

// Creates the database at `location` (SQL dialect 3, 8 KiB pages, UTF8 as
// the default character set), owned by the login's user, and detaches.
// Throws EDatabaseError with the engine's text (never the password) when it
// cannot; an existing file is never overwritten.
void CreateFirebirdDatabase(const QString& location, const DatabaseLogin& login);

// Removes the database at `location` (a file or a server path); no other
// connection may be open on it. Throws EDatabaseError when it cannot.
void DropFirebirdDatabase(const QString& location, const DatabaseLogin& login);

// Turns the database's forced writes on or off. Off, a commit does not wait
// for the disk: used only while a new database is being filled (a failure
// then removes the file), and switched back on before anyone uses it.
// Throws EDatabaseError with the engine's text when it cannot.
void SetForcedWrites(const QString& location, const DatabaseLogin& login, bool on);

}  // namespace ostrelina
