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
void CreateFirebirdDatabase(const QString& location, const TDatabaseLogin& login);

}  // namespace ostrelina
