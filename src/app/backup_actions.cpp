/*
 * Runs backup and restore from the main window. The user picks a file in Qt's own dialog, a
 * WindowProgress is shown while the data layer does the work, and the outcome is reported in
 * message boxes. A backup proposes a time-stamped default name in the documents folder. An EAbort
 * is treated as a cancel and shows no message. Restore asks for confirmation and lets the data
 * layer close the connection through a callback just before the swap. It reconnects afterwards
 * only when that callback ran, then explains where the previous database was kept.
 */
#include "app/backup_actions.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "app/window_progress.h"
#include "common/sim_exceptions.h"
#include "data/connection.h"
#include "data/database_backup.h"
#include "data/database_login.h"
#include "data/database_restore.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {

namespace {

// Qt's own dialog (the same on every desktop), in Portuguese.
QString AskFile(QWidget* parent, const char* title, QFileDialog::AcceptMode mode, const QString& proposed) {
  QFileDialog dialog(parent, QString::fromUtf8(title));
  // The object name depends on whether the dialog saves or opens.
  dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("dlgDestinoBackup")
                                                       : QStringLiteral("dlgArquivoRestauracao"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8(kFiltroBackup));
  dialog.setDefaultSuffix(QString::fromLatin1(kBackupExtension));
  // The save dialog asks before replacing an existing file.
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the system reports no documents folder.
  return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

void BackUpFromWindow(QWidget* parent, Connection& conexao) {
  const QString proposed =
      QDir(DocumentsFolder()).filePath(DefaultBackupFileName(QDateTime::currentDateTime()));
  const QString archive = AskFile(parent, kTituloDestinoBackup, QFileDialog::AcceptSave, proposed);
  if (archive.isEmpty()) return;
  WindowProgress progress(parent, true);
  try {
    BackupDatabase(conexao.Local(), LoadDatabaseLogin(), archive, &progress);
  } catch (const EAbort&) {
    // A cancel ends quietly, with no message.
    return;
  } catch (const std::exception& error) {
    progress.Close();
    MostrarErro(parent, QString::fromUtf8(kFalhaBackup) + QString::fromUtf8(error.what()));
    return;
  }
  progress.Close();
  MostrarInformacao(parent, QString::fromUtf8(kBackupGerado));
}

bool RestoreFromWindow(QWidget* parent, Connection& conexao) {
  const QString archive = AskFile(parent, kTituloArquivoRestauracao, QFileDialog::AcceptOpen, QString());
  if (archive.isEmpty() || !Confirmar(parent, QString::fromUtf8(kPerguntaRestauracao))) return false;
  const QString location = conexao.Local();
  bool closed = false;
  RestoreResult done;
  QString failure;
  {
    WindowProgress progress(parent, true);
    try {
      // The data layer calls this just before replacing the file; closed records that the
      // connection must be reopened.
      done = RestoreDatabase(location, LoadDatabaseLogin(), archive, &progress, [&] {
        closed = true;
        conexao.Conexao().close();
      });
    } catch (const EAbort&) {
      // A cancel leaves failure empty, so no error is shown below.
      failure = QString();
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(kFalhaRestauracao) + QString::fromUtf8(error.what());
    }
  }
  // The database in place now, the restored one or the current one.
  if (closed) conexao.ConectarAoBanco();
  // An empty Database means nothing was restored, whether the restore was cancelled or failed.
  if (done.Database.isEmpty()) {
    if (!failure.isEmpty()) MostrarErro(parent, failure);
    return false;
  }
  QString message = QString::fromUtf8(kBackupRestaurado);
  // When the data layer kept the replaced database, its path is added to the message.
  if (!done.Previous.isEmpty()) {
    message += QStringLiteral("\n\nO banco de dados anterior foi guardado em \"%1\"; apague-o quando não precisar mais "
                              "dele.")
                   .arg(QDir::toNativeSeparators(done.Previous));
  }
  message += QStringLiteral("\n\nO Ostrelina será fechado. Ao abri-lo de novo, o banco de dados restaurado será "
                            "conferido e atualizado.");
  MostrarInformacao(parent, message);
  return true;
}

}  // namespace ostrelina
