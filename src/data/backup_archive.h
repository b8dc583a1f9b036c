#pragma once
// The backup archive: a 7z archive (LZMA) holding one database file under
// a plain name. Reading one takes nothing on trust: it must hold exactly one
// regular file whose name is a plain name (no folder, no absolute path, no
// "..", no link, no device), and the file is written where the caller says,
// never where the archive's name points.

#include <QString>

namespace ostrelina {

class WorkProgress;

// Writes `archive` with `file` as its only entry, named `entryName`.
// Throws Exception with the archive library's reason; EAbort when
// `progress` asks to stop. A failure may leave a partial `archive`: the
// caller writes to a temporary name and renames it into place.
void WriteBackupArchive(const QString& file, const QString& entryName, const QString& archive,
                        WorkProgress* progress);

// Extracts the single database entry of `archive` into `destination` (a
// new file). Returns the entry's name. Throws Exception with the reason in
// Portuguese when the archive is not one this program accepts or is
// damaged; EAbort when asked to stop.
QString ExtractBackupArchive(const QString& archive, const QString& destination, WorkProgress* progress);

}  // namespace ostrelina
