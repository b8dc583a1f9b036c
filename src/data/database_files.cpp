#include "data/database_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ostrelina {

QString DatabaseFilesFolder() {
  if (QCoreApplication::instance() != nullptr) {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/ostrelina/db"));
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  }
  return QStringLiteral(OSTRELINA_SOURCE_DB_DIR);
}

}  // namespace ostrelina
