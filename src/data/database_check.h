#pragma once
// The check of the library database and its repair. The check is the
// engine's full validation, which changes nothing. The repair rebuilds the
// database through the engine's backup and restore into a new file (what a
// process killed during a save leaves behind, pages no longer reachable,
// does not survive that), and swaps the new file in only when it validates
// clean; the previous file stays beside it under its "anterior" name.

#include <functional>

#include <QString>

#include "data/database_login.h"
#include "data/database_restore.h"
#include "data/database_validation.h"

namespace ostrelina {

class WorkProgress;

// Throws Exception with the reason when the database cannot be validated
// (missing, in use by another program, not a database).
ValidationReport CheckDatabase(const QString& location, const DatabaseLogin& login);

struct RepairResult {
  ValidationReport Rebuilt;  // the validation of the new file
  RestoreResult Swap;
};

// Rebuilds the database file at `location` (a file of this machine).
// `closeConnection` as for RestoreDatabase. Throws Exception with the
// reason, the current database untouched; EAbort when asked to stop.
RepairResult RepairDatabase(const QString& location, const DatabaseLogin& login, WorkProgress* progress,
                            const std::function<void()>& closeConnection);

}  // namespace ostrelina
