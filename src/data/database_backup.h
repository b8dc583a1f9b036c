#pragma once
// The backup of the library database into a 7z archive (".obk"). The copy
// is the engine's own backup, a consistent snapshot taken while the program
// keeps the database open (never a raw copy of a file in use), rebuilt
// into a fresh database file on this machine; that file, which the engine
// has just written and so is known to open, is the archive's one entry.
// A database on a server is backed up the same way: its backup is streamed
// to this machine.

#include <QDateTime>
#include <QString>

#include "data/database_login.h"

namespace ostrelina {

class WorkProgress;

inline constexpr const char* kBackupExtension = "obk";

// "OstrelinaBkp_" + the moment as ddMMyyhhmm + ".obk".
QString DefaultBackupFileName(const QDateTime& moment);

struct BackupResult {
  QString Archive;    // the archive written
  QString EntryName;  // the database's name inside it
  qint64 DatabaseBytes = 0;
  qint64 ArchiveBytes = 0;
};

// Backs up the database at `location` into `archive`, replacing a file of
// that name only once the new archive is complete (a failure or a cancel
// leaves whatever was there). Throws Exception with the reason; EAbort when
// `progress` asks to stop.
BackupResult BackupDatabase(const QString& location, const DatabaseLogin& login, const QString& archive,
                            WorkProgress* progress);

// The name of the database file inside archives of `location`.
QString BackupEntryName(const QString& location);

}  // namespace ostrelina
