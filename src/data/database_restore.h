#pragma once
// Putting a backup back in place of the library database, so that nothing
// is lost whatever happens on the way: the archive is extracted into a
// folder of its own beside the database, its one entry must be a database
// of this program that the engine opens and validates clean, and only then
// is it swapped in by a rename in the same folder, which the system does
// all at once. The previous file stays beside it, renamed
// "<name>.anterior-<yyyyMMdd-hhmmss>", until the person removes it. The
// next start opens, checks and upgrades the restored database.

#include <functional>

#include <QString>

#include "data/database_login.h"

namespace ostrelina {

class WorkProgress;

struct RestoreResult {
  QString Database;  // the database now in place
  QString Previous;  // where the previous file was kept (empty: there was none)
};

// Restores `archive` over the database file at `location` (a file of this
// machine: a server's database is refused). `closeConnection` is called
// once the new file has passed every check, right before the swap, so that
// the caller's own connection is closed then; the swap is refused while
// another program has the database open. Throws Exception with the reason
// in Portuguese, the current database untouched; EAbort when `progress`
// asks to stop before the swap.
RestoreResult RestoreDatabase(const QString& location, const DatabaseLogin& login, const QString& archive,
                              WorkProgress* progress, const std::function<void()>& closeConnection);

// Puts `newFile` (in the same folder) in place of the database at
// `location`, keeping the previous file under its "anterior" name; returns
// that name (empty when there was no previous file). No connection may be
// open on either file.
QString SwapInDatabase(const QString& location, const QString& newFile);

// The checks a replacement passes before it is swapped in, and the swap
// itself: shared by the restore and the repair.
RestoreResult ReplaceDatabase(const QString& location, const DatabaseLogin& login, const QString& newFile,
                              const std::function<void()>& closeConnection);

// For the tests of a process killed in the middle of a restore: when the
// environment variable OSTRELINA_TEST_PAUSE names `point`
// ("antes-da-troca": every check done, nothing swapped; "depois-da-copia":
// the previous file already kept under its "anterior" name, the new one not
// yet in place), the program says so on stderr and waits to be killed.
void PauseForTestAt(const char* point);

}  // namespace ostrelina
