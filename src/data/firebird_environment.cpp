#include "data/firebird_environment.h"

#include <ibase.h>
#include <unistd.h>

#include <mutex>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace ostrelina {

namespace {

// Where the engine keeps its locks when FIREBIRD_LOCK is not set.
const char* const kDefaultLockFolder = "/tmp/firebird";
// The installed engine's own folder (its libraries, plugins, character sets
// and messages), found when the program was built.
const char* const kInstalledEngineFolder = OSTRELINA_FIREBIRD_ROOT;

QString engineFolder;

bool CanUseFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (info.exists()) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
  }
  // The engine creates it when it is missing: the parent must take it.
  return ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0;
}

void PrepareLockFolder() {
  if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
  if (CanUseFolder(QString::fromLatin1(kDefaultLockFolder))) return;
  const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::getuid());
  QDir().mkpath(own);
  qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
}

// The installed engine's entries, other than its configuration file.
QStringList InstalledEntries() {
  const QDir installed(QString::fromUtf8(kInstalledEngineFolder));
  QStringList entries;
  for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
    if (name != QLatin1String("firebird.conf")) entries << name;
  }
  return entries;
}

// Whether `folder` is a complete configuration folder for this engine.
bool IsReady(const QString& folder) {
  QFile conf(folder + QStringLiteral("/firebird.conf"));
  if (!conf.open(QIODevice::ReadOnly) || QString::fromUtf8(conf.readAll()) != SharedModeConfiguration()) return false;
  const QDir installed(QString::fromUtf8(kInstalledEngineFolder));
  for (const QString& name : InstalledEntries()) {
    const QFileInfo link(folder + QLatin1Char('/') + name);
    if (!link.isSymLink() || link.symLinkTarget() != QFileInfo(installed.filePath(name)).absoluteFilePath()) return false;
  }
  return true;
}

bool Fill(const QString& folder) {
  const QDir installed(QString::fromUtf8(kInstalledEngineFolder));
  for (const QString& name : InstalledEntries()) {
    if (!QFile::link(QFileInfo(installed.filePath(name)).absoluteFilePath(), folder + QLatin1Char('/') + name)) {
      return false;
    }
  }
  QFile conf(folder + QStringLiteral("/firebird.conf"));
  return conf.open(QIODevice::WriteOnly) && conf.write(SharedModeConfiguration().toUtf8()) >= 0 && conf.flush();
}

// The folder, built beside its final place and renamed into it so that a
// program starting at the same moment never reads a half-made one.
QString PrepareEngineFolder() {
  if (!QFileInfo(QString::fromUtf8(kInstalledEngineFolder) + QStringLiteral("/plugins")).isDir()) return {};
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return {};
  const QString parent = cache + QStringLiteral("/ostrelina");
  const QString folder = parent + QStringLiteral("/firebird");
  if (IsReady(folder)) return folder;
  if (!QDir().mkpath(parent)) return {};
  QTemporaryDir staged(parent + QStringLiteral("/firebird-XXXXXX"));
  if (!staged.isValid() || !Fill(staged.path())) return {};
  if (QFileInfo::exists(folder)) {
    // Out of date (another engine version): set aside, then replaced.
    const QString old = staged.path() + QStringLiteral(".old");
    if (!QDir().rename(folder, old)) return IsReady(folder) ? folder : QString();
    QDir(old).removeRecursively();
  }
  if (QDir().rename(staged.path(), folder)) {
    staged.setAutoRemove(false);
    return folder;
  }
  // Another program put its own in place first.
  return IsReady(folder) ? folder : QString();
}

}  // namespace

QString SharedModeConfiguration() {
  return QStringLiteral(
      "# Written by Ostrelina. Every program of the system opens the library\n"
      "# database in the engine's shared mode, so that the desktop program, the\n"
      "# command-line program and another person's program can use it at once.\n"
      "ServerMode = SuperClassic\n"
      "# In this mode each program keeps a page cache of its own; saving a run's\n"
      "# results touches a few thousand pages, which the default cache would\n"
      "# read and write again and again.\n"
      "DefaultDbCachePages = 2048\n");
}

void PrepareEmbeddedFirebird() {
  static std::once_flag once;
  std::call_once(once, [] {
    PrepareLockFolder();
    if (qEnvironmentVariableIsSet("FIREBIRD")) return;
    engineFolder = PrepareEngineFolder();
    if (!engineFolder.isEmpty()) qputenv("FIREBIRD", QFile::encodeName(engineFolder));
  });
}

QString EmbeddedEngineFolder() { return engineFolder; }

bool ShutdownEmbeddedFirebird(unsigned timeoutMs) { return fb_shutdown(timeoutMs, fb_shutrsn_signal) == 0; }

}  // namespace ostrelina
