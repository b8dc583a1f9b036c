// The real program ends when the system asks it to (SIGTERM at logout or
// shutdown), closing its database so that the next start opens it at once.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "workflow/workflow_fixture.h"

namespace ostrelina::testing {
namespace {

TEST(Encerramento, SigtermEndsTheProgramAndLeavesItsDatabaseReadyForTheNextStart) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString database = folder.filePath(QStringLiteral("bd.fdb"));
  ASSERT_TRUE(QFile::copy(SeededTemplate(), database));
  QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("OSTRELINA_DB"), database);
  env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(OSTRELINA_APP_PATH), {QStringLiteral("--no-splash")});
    ASSERT_TRUE(program.waitForStarted(5000));
    // Long enough to open the database and show the main window.
    QThread::msleep(2500);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.terminate();  // SIGTERM
    const bool ended = program.waitForFinished(10000);
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
  }
}

}  // namespace
}  // namespace ostrelina::testing
