#pragma once
// What a failed connection means for the person: the engine answers in
// English and in its own terms ("lock" operations, engine instances); the
// person reads in Portuguese what happened to their database and what to do.

#include <QString>

namespace ostrelina {

// The explanation shown below "Não foi possível conectar com o banco de
// dados." for the engine's `detail` on the database at `location`. Failures
// the program recognises are explained in Portuguese without the engine's
// text; any other detail is kept as it is.
QString ExplicarFalhaConexao(const QString& detail, const QString& location);

// The reason shown when the database refuses a write (a save, a change):
// a full disk, a file that may not be written or a database held by another
// program are explained in Portuguese; any other reason is kept as it is.
QString ExplicarFalhaGravacao(const QString& detail, const QString& location);

// Whether the engine's text says that the database file does not exist.
bool IsMissingDatabaseError(const QString& detail);

}  // namespace ostrelina
