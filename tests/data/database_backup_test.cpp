// The backup of a live database into a 7z archive and its way back: the
// data saved before the backup come back, those saved after it stay in the
// previous file kept beside the restored one, and 7-Zip itself reads the
// archive.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "data/database_backup.h"
#include "data/database_restore.h"
#include "data/database_validation.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

// Fixture whose tests each start from their own copy of the seeded database, with module_
// connected; the helpers write and count clients through that same connection.
class DatabaseBackupTest : public SeededDatabase {
protected:
  // The key comes from the GERADOR_CLIENTE generator, so two clients with the same name still get
  // distinct IDs.
  void AddClient(const QString& name) {
    module_->ExecutarComando(QStringLiteral("INSERT INTO CLIENTE (ID_CLIENTE, NOME_CLIENTE) VALUES (?, ?)"),
                             {module_->GerarCodigo(QStringLiteral("GERADOR_CLIENTE")), name});
  }
  int Clients(const QString& name) {
    QSqlQuery query(module_->Conexao());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLIENTE = ?"));
    query.addBindValue(name);
    // A failed query or a missing row gives -1, so a broken query can never pass as a count of
    // zero.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
  }
};

// 7-Zip's own test of the archive, and its listing.
QProcess::ExitStatus SevenZip(const QStringList& arguments, QString* output, int* code) {
  // The wait is capped at 60 seconds. The exit status tells a normal exit from a crash, and the
  // exit code carries 7-Zip's own verdict on the archive.
  QProcess p;
  p.start(QStringLiteral("7zz"), arguments);
  p.waitForFinished(60000);
  *output = QString::fromUtf8(p.readAllStandardOutput());
  *code = p.exitCode();
  return p.exitStatus();
}

// Clients are added on both sides of the backup, so the restore must bring back the first and drop
// the second.
TEST_F(DatabaseBackupTest, BackupWhileOpenThenRestoreGivesBackTheDataOfTheBackup) {
  AddClient(QStringLiteral("Cliente antes da cópia"));
  const QString archive = Path("copia.obk");
  // The connection stays open: the engine's backup is a consistent snapshot.
  const BackupResult made = BackupDatabase(DatabasePath(), LoadDatabaseLogin(), archive, nullptr);
  // The single entry takes the database file's own name, teste.fdb from DatabasePath.
  EXPECT_EQ(made.EntryName, QStringLiteral("teste.fdb"));
  EXPECT_GT(made.ArchiveBytes, 0);
  EXPECT_LT(made.ArchiveBytes, made.DatabaseBytes) << "the archive is compressed";

  QString out;
  int code = -1;
  ASSERT_EQ(SevenZip({QStringLiteral("t"), archive}, &out, &code), QProcess::NormalExit);
  EXPECT_EQ(code, 0) << out.toStdString();
  ASSERT_EQ(SevenZip({QStringLiteral("l"), QStringLiteral("-slt"), archive}, &out, &code), QProcess::NormalExit);
  // With -slt, the listing prints one "Path = " line for the archive and one for each entry, so a
  // count of 2 means exactly one entry.
  EXPECT_EQ(out.count(QStringLiteral("Path = ")), 2) << "the archive itself and one entry:\n" << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Path = teste.fdb"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Method = LZMA"))) << out.toStdString();

  AddClient(QStringLiteral("Cliente depois da cópia"));
  bool closed = false;
  // The callback closes the test's own connection, and closed records that the restore called it
  // before swapping the files.
  const RestoreResult restored = RestoreDatabase(DatabasePath(), LoadDatabaseLogin(), archive, nullptr, [&] {
    closed = true;
    module_->Conexao().close();
  });
  EXPECT_TRUE(closed);
  // The callback closed the connection, so it has to be opened again before the restored data can
  // be read.
  ASSERT_TRUE(module_->ConectarAoBanco());
  EXPECT_EQ(Clients(QStringLiteral("Cliente antes da cópia")), 1);
  EXPECT_EQ(Clients(QStringLiteral("Cliente depois da cópia")), 0);

  // The previous file is kept, whole, with what was saved after the backup.
  ASSERT_FALSE(restored.Previous.isEmpty());
  EXPECT_TRUE(restored.Previous.startsWith(DatabasePath() + QStringLiteral(".anterior-")));
  EXPECT_TRUE(ValidateDatabase(restored.Previous, LoadDatabaseLogin()).Clean());
  {
    // A separately named connection keeps the previous file apart from module_. The block lets the
    // handle and its query go out of scope before removeDatabase runs.
    QSqlDatabase previous = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("anterior"));
    previous.setDatabaseName(restored.Previous);
    previous.setUserName(QStringLiteral("sysdba"));
    ASSERT_TRUE(previous.open());
    QSqlQuery query(previous);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLIENTE = 'Cliente depois da cópia'")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("anterior"));
  // No work folder is left beside the database.
  EXPECT_TRUE(QDir(Path("bd")).entryList({QStringLiteral(".restauracao-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// Cancellation is requested on the very first progress report, so the backup aborts as early as it
// can.
class CancelAtOnce : public WorkProgress {
public:
  void Report(const std::string&, int, int) override { RequestCancel(); }
};

// The archive already holds known bytes, so the test can tell whether a cancelled backup overwrote
// it.
TEST_F(DatabaseBackupTest, CancelledBackupLeavesNoArchiveAndKeepsAnExistingOne) {
  const QString archive = Path("copia.obk");
  {
    QFile old(archive);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("cópia antiga");
  }
  CancelAtOnce cancel;
  EXPECT_THROW(BackupDatabase(DatabasePath(), LoadDatabaseLogin(), archive, &cancel), EAbort);
  QFile old(archive);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("cópia antiga"));
  // Path(QString()) is the test folder itself, where any leftover partial file would sit.
  EXPECT_EQ(QDir(Path(QString())).entryList({QStringLiteral("copia.obk.parcial-*")}).size(), 0);
}

// Each field is zero-padded to two digits and the year keeps only its last two, so a day of 3
// becomes 03 and an hour of 9 becomes 09.
TEST(DefaultBackupFileName, IsTheProgramNameWithDayMonthYearHourAndMinute) {
  EXPECT_EQ(DefaultBackupFileName(QDateTime(QDate(2026, 12, 3), QTime(9, 5))),
            QStringLiteral("OstrelinaBkp_0312260905.obk"));
}

}  // namespace
}  // namespace ostrelina::testing
