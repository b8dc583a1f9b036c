#include "data/database_check.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/firebird_service.h"

namespace ostrelina {

namespace {

[[noreturn]] void Fail(const QString& message) { throw Exception(message.toStdString()); }

void CheckExists(const QString& location) {
  if (!IsServerLocation(location) && !QFileInfo::exists(location)) {
    Fail(QStringLiteral("O banco de dados \"%1\" não existe.").arg(location));
  }
}

}  // namespace

ValidationReport CheckDatabase(const QString& location, const DatabaseLogin& login) {
  CheckExists(location);
  try {
    return ValidateDatabase(location, login);
  } catch (const EDatabaseError& error) {
    Fail(error.Text());
  }
}

RepairResult RepairDatabase(const QString& location, const DatabaseLogin& login, WorkProgress* progress,
                            const std::function<void()>& closeConnection) {
  if (IsServerLocation(location)) {
    Fail(QStringLiteral("O banco de dados está num servidor (%1): a reconstrução é feita pelo administrador do "
                        "servidor.")
             .arg(location));
  }
  CheckExists(location);
  const QString folder = QFileInfo(location).absolutePath();
  QTemporaryDir work(folder + QStringLiteral("/.reconstrucao-XXXXXX"));
  if (!work.isValid()) Fail(QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\".").arg(folder));
  const QString engineBackup = work.filePath(QStringLiteral("copia.fbk"));
  const QString rebuilt = work.filePath(QStringLiteral("reconstruido.fdb"));
  RepairResult result;
  try {
    if (progress != nullptr) progress->Report("Copiando o banco de dados", 0, 0);
    FirebirdService(location, login).Backup(engineBackup, progress);
    if (progress != nullptr) progress->Report("Reconstruindo o banco de dados", 0, 0);
    FirebirdService(rebuilt, login).Restore(engineBackup, rebuilt, progress);
    QFile::remove(engineBackup);
    if (progress != nullptr) progress->Report("Conferindo o banco de dados reconstruído", 0, 0);
    result.Rebuilt = ValidateDatabase(rebuilt, login);
  } catch (const EDatabaseError& error) {
    Fail(QStringLiteral("Não foi possível reconstruir o banco de dados; nada foi alterado.\n") + error.Text());
  }
  if (!result.Rebuilt.Clean()) {
    Fail(QStringLiteral("O banco de dados reconstruído ainda tem %1 problema(s); o atual foi mantido.")
             .arg(result.Rebuilt.Problems()));
  }
  if (progress != nullptr && progress->CancelRequested()) throw EAbort();
  result.Swap = ReplaceDatabase(location, login, rebuilt, closeConnection);
  return result;
}

}  // namespace ostrelina
