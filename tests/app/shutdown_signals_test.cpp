// The real program ends when the system asks it to (SIGTERM at logout or
// shutdown), closing its database so that the next start opens it at once;
// and it shares its database with the command-line program while it is open.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "main_window_fixture.h"
#include "workflow/workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// Waits until `ready` holds, letting `program` run; false at the deadline
// or when the program ends first.
bool WaitFor(QProcess& program, const std::function<bool()>& ready, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (ready()) return true;
    if (program.state() != QProcess::Running) return false;
    program.waitForFinished(20);
  }
  return ready();
}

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
    // The engine's lock files of this start alone: they appear once the
    // program has opened the database (and stay after it ends).
    const QString locks = folder.filePath(QStringLiteral("travas-%1").arg(start));
    ASSERT_TRUE(QDir().mkpath(locks));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(OSTRELINA_APP_PATH), {QStringLiteral("--no-splash")});
    ASSERT_TRUE(program.waitForStarted(5000));
    const bool opened = WaitFor(
        program, [&] { return !QDir(locks).entryList(QDir::Files).isEmpty(); }, 60000);
    ASSERT_TRUE(opened) << "the program did not open its database: "
                        << program.readAllStandardError().toStdString();
    program.terminate();  // SIGTERM
    const bool ended = program.waitForFinished(10000);
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  }
}

// The desktop program open on a database, and the command-line program on
// the same file at the same time, as an advisor running a script would.
class DesktopAndCommandLine : public MainWindowTest {
protected:
  // Runs ostrelina-cli on this test's database; its exit code and output.
  std::pair<int, QByteArray> Cli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(OSTRELINA_CLI_PATH), arguments);
    if (!cli.waitForFinished(120000)) {
      cli.kill();
      return {-1, "did not end"};
    }
    const QByteArray err = cli.readAllStandardError();
    return {cli.exitCode(), cli.exitCode() == 0 ? cli.readAllStandardOutput() : err};
  }
};

TEST_F(DesktopAndCommandLine, BothUseTheDatabaseAtOnce) {
  MainWindow& janela = Abrir();
  ASSERT_TRUE(janela.isVisible());

  const auto [runCode, runOut] = Cli({QStringLiteral("run"), QStringLiteral("3"), QStringLiteral("--save")});
  ASSERT_EQ(runCode, 0) << runOut.toStdString();
  const auto [listCode, list] = Cli({QStringLiteral("scenarios"), QStringLiteral("--json")});
  ASSERT_EQ(listCode, 0) << list.toStdString();
  const QJsonArray scenarios = QJsonDocument::fromJson(list).array();
  ASSERT_EQ(scenarios.size(), 3);
  const auto [infoCode, info] = Cli({QStringLiteral("db-info"), QStringLiteral("--json")});
  ASSERT_EQ(infoCode, 0) << info.toStdString();

  // The desktop program's connection sees what the other program committed.
  EXPECT_EQ(StatusGravado(kCenarioConfinamento), 4);
  EXPECT_GT(ResultadosGravados(kCenarioConfinamento), 1000);
  for (const QJsonValue& table : QJsonDocument::fromJson(info).object().value(QStringLiteral("tables")).toArray()) {
    if (table[QStringLiteral("name")].toString() == QStringLiteral("RESULTADO")) {
      EXPECT_EQ(table[QStringLiteral("rows")].toInt(), ResultadosGravados(kCenarioConfinamento));
    }
  }
}

}  // namespace
}  // namespace ostrelina::testing
