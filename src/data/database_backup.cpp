#include "data/database_backup.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "data/backup_archive.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/firebird_service.h"

namespace ostrelina {

QString DefaultBackupFileName(const QDateTime& moment) {
  return QStringLiteral("OstrelinaBkp_") + moment.toString(QStringLiteral("ddMMyyhhmm")) + QLatin1Char('.') +
         QString::fromLatin1(kBackupExtension);
}

QString BackupEntryName(const QString& location) {
  const QString name = QFileInfo(FirebirdService::DatabaseName(location)).fileName();
  return name.isEmpty() ? QStringLiteral("OSTRELINA.FDB") : name;
}

BackupResult BackupDatabase(const QString& location, const DatabaseLogin& login, const QString& archive,
                            WorkProgress* progress) {
  QTemporaryDir work;
  if (!work.isValid()) throw Exception("Não foi possível criar uma pasta temporária para a cópia de segurança.");
  const QString engineBackup = work.filePath(QStringLiteral("copia.fbk"));
  const QString database = work.filePath(QStringLiteral("copia.fdb"));
  try {
    if (progress != nullptr) progress->Report("Copiando o banco de dados", 0, 0);
    FirebirdService(location, login).Backup(engineBackup, progress);
    if (progress != nullptr) progress->Report("Conferindo a cópia", 0, 0);
    FirebirdService(database, login).Restore(engineBackup, database, progress);
  } catch (const EDatabaseError& error) {
    throw Exception(error.Text().toStdString());
  }
  QFile::remove(engineBackup);

  // Written beside the target and renamed onto it: the target name never
  // holds half an archive.
  const QFileInfo target(archive);
  QTemporaryFile partial(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                         QStringLiteral(".parcial-XXXXXX"));
  if (!partial.open()) {
    throw Exception(QStringLiteral("Não foi possível criar o arquivo na pasta \"%1\": %2")
                        .arg(target.absolutePath(), partial.errorString())
                        .toStdString());
  }
  partial.close();
  WriteBackupArchive(database, BackupEntryName(location), partial.fileName(), progress);
  if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(archive).constData()) != 0) {
    throw Exception(QStringLiteral("Não foi possível gravar \"%1\".").arg(archive).toStdString());
  }
  partial.setAutoRemove(false);
  BackupResult result;
  result.Archive = target.absoluteFilePath();
  result.EntryName = BackupEntryName(location);
  result.DatabaseBytes = QFileInfo(database).size();
  result.ArchiveBytes = QFileInfo(archive).size();
  return result;
}

}  // namespace ostrelina
