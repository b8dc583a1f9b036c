#include "data/firebird_environment.h"

#include <ibase.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace ostrelina {

namespace {

// Where the engine keeps its locks when FIREBIRD_LOCK is not set.
const char* const kDefaultLockFolder = "/tmp/firebird";

bool CanUseFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (info.exists()) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
  }
  // The engine creates it when it is missing: the parent must take it.
  return ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0;
}

}  // namespace

void PrepareEmbeddedFirebird() {
  if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
  if (CanUseFolder(QString::fromLatin1(kDefaultLockFolder))) return;
  const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::getuid());
  QDir().mkpath(own);
  qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
}

bool ShutdownEmbeddedFirebird(unsigned timeoutMs) { return fb_shutdown(timeoutMs, fb_shutrsn_signal) == 0; }

}  // namespace ostrelina
