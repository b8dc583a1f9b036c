#include "data/database_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "data/backup_archive.h"
#include "data/database_creation.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/database_validation.h"

namespace ostrelina {

namespace {

[[noreturn]] void Fail(const QString& message) { throw Exception(message.toStdString()); }

// Makes what was written to the file, or the folder's list of names, reach
// the disk before the next step counts on it.
void SyncPath(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QString PreviousName(const QString& location) {
  const QString base =
      location + QStringLiteral(".anterior-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = base;
  for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n) name = base + QStringLiteral("-%1").arg(n);
  return name;
}

void CheckLocal(const QString& location) {
  if (IsServerLocation(location)) {
    Fail(QStringLiteral("O banco de dados está num servidor (%1): a troca do arquivo é feita pelo administrador do "
                        "servidor, não por este programa.")
             .arg(location));
  }
}

}  // namespace

void PauseForTestAt(const char* point) {
  if (qEnvironmentVariable("OSTRELINA_TEST_PAUSE") != QLatin1String(point)) return;
  std::fprintf(stderr, "ostrelina: pausa de teste em %s\n", point);
  std::fflush(stderr);
  std::this_thread::sleep_for(std::chrono::minutes(5));
}

QString SwapInDatabase(const QString& location, const QString& newFile) {
  const QByteArray target = QFile::encodeName(location);
  const QString folder = QFileInfo(location).absolutePath();
  SyncPath(newFile);
  if (!QFileInfo::exists(location)) {
    if (std::rename(QFile::encodeName(newFile).constData(), target.constData()) != 0) {
      Fail(QStringLiteral("Não foi possível colocar o banco de dados restaurado em \"%1\".").arg(location));
    }
    SyncPath(folder);
    return {};
  }
  // The previous file gets its second name first (a link to the same
  // file), then the new one takes the database's name in one rename: at
  // every moment the database's name holds a whole database.
  const QString previous = PreviousName(location);
  const QByteArray kept = QFile::encodeName(previous);
  bool linked = ::link(target.constData(), kept.constData()) == 0;
  if (!linked && std::rename(target.constData(), kept.constData()) != 0) {
    Fail(QStringLiteral("Não foi possível guardar o banco de dados atual como \"%1\".").arg(previous));
  }
  SyncPath(folder);
  PauseForTestAt("depois-da-copia");
  if (std::rename(QFile::encodeName(newFile).constData(), target.constData()) != 0) {
    // Without links (some file systems) the current file was moved: it goes back.
    if (!linked) std::rename(kept.constData(), target.constData());
    Fail(QStringLiteral("Não foi possível colocar o banco de dados restaurado em \"%1\".").arg(location));
  }
  SyncPath(folder);
  return previous;
}

RestoreResult ReplaceDatabase(const QString& location, const DatabaseLogin& login, const QString& newFile,
                              const std::function<void()>& closeConnection) {
  // Every commit on the disk before it returns, whatever the file came with.
  try {
    SetForcedWrites(newFile, login, true);
  } catch (const EDatabaseError& error) {
    Fail(error.Text());
  }
  if (closeConnection) closeConnection();
  if (QFileInfo::exists(location)) {
    bool inUse = false;
    try {
      inUse = DatabaseInUseByOthers(location, login);
    } catch (const EDatabaseError&) {
      // A current file the engine cannot open at all is exactly what a
      // restore replaces.
    }
    if (inUse) {
      Fail(QStringLiteral("O banco de dados está aberto em outro programa (o Ostrelina ou o ostrelina-cli). Feche-o e "
                          "tente de novo; nada foi alterado."));
    }
  }
  // Same permissions as the file it replaces.
  if (QFileInfo::exists(location)) QFile(newFile).setPermissions(QFile(location).permissions());
  PauseForTestAt("antes-da-troca");
  RestoreResult result;
  result.Database = location;
  result.Previous = SwapInDatabase(location, newFile);
  return result;
}

RestoreResult RestoreDatabase(const QString& location, const DatabaseLogin& login, const QString& archive,
                              WorkProgress* progress, const std::function<void()>& closeConnection) {
  CheckLocal(location);
  if (!QFileInfo(archive).isFile()) Fail(QStringLiteral("O arquivo \"%1\" não existe.").arg(archive));
  const QString folder = QFileInfo(location).absolutePath();
  if (!QDir().mkpath(folder)) Fail(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
  // Beside the database, so that the swap is a rename within one file system.
  QTemporaryDir work(folder + QStringLiteral("/.restauracao-XXXXXX"));
  if (!work.isValid()) Fail(QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\".").arg(folder));
  const QString extracted = work.filePath(QStringLiteral("restaurado.fdb"));
  ExtractBackupArchive(archive, extracted, progress);

  if (progress != nullptr) {
    progress->Report("Conferindo o banco de dados restaurado", 0, 0);
    if (progress->CancelRequested()) throw EAbort();
  }
  CheckUsableDatabase(extracted, login);
  ValidationReport report;
  try {
    report = ValidateDatabase(extracted, login);
  } catch (const EDatabaseError& error) {
    Fail(error.Text());
  }
  if (!report.Clean()) {
    Fail(QStringLiteral("O banco de dados da cópia de segurança está danificado (%1 problema(s) encontrados pela "
                        "verificação).")
             .arg(report.Problems()));
  }
  if (progress != nullptr && progress->CancelRequested()) throw EAbort();
  return ReplaceDatabase(location, login, extracted, closeConnection);
}

}  // namespace ostrelina
