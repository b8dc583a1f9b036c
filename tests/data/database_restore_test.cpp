// A restore takes nothing on trust: archives with a path that leaves the
// restore folder, more than one entry, a link or a folder, content that is
// not a usable database, or a damaged or cut archive are refused, and the
// current database stays exactly as it was, still open, with no file left
// beside it. The swap is refused too while another program has the
// database open.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "data/database_backup.h"
#include "data/database_restore.h"
#include "database_fixture.h"
#include "support/test_archives.h"

namespace ostrelina::testing {
namespace {

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&f);
  return hash.result();
}

// A copy of the seeded database changed by `statements` (SQL run on it).
std::string ChangedDatabase(const QString& folder, const QStringList& statements) {
  const QString file = folder + QStringLiteral("/alterado.fdb");
  QFile::remove(file);
  if (!QFile::copy(SeededTemplate(), file)) return {};
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("alterar"));
    db.setDatabaseName(file);
    db.setUserName(QStringLiteral("sysdba"));
    if (!db.open()) return {};
    for (const QString& sql : statements) {
      if (!QSqlQuery(db).exec(sql)) return {};
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("alterar"));
  return ReadBytes(file.toStdString());
}

struct HostileCase {
  const char* what;
  std::function<bool(const std::string& archive, const QString& folder)> make;
  const char* reason;  // part of the message the person reads
};

std::string SeededBytes() { return ReadBytes(SeededTemplate().toStdString()); }

const std::vector<HostileCase>& HostileCases() {
  static const std::vector<HostileCase> cases = {
      {"path leaving the folder",
       [](const std::string& a, const QString&) { return Write7z(a, {{"../teste.fdb", SeededBytes()}}); },
       "aponta para fora"},
      {"absolute path",
       [](const std::string& a, const QString& folder) {
         return Write7z(a, {{(folder + QStringLiteral("/bd/teste.fdb")).toStdString(), SeededBytes()}});
       },
       "aponta para fora"},
      {"two entries",
       [](const std::string& a, const QString&) {
         return Write7z(a, {{"teste.fdb", SeededBytes()}, {"leia-me.txt", "olá"}});
       },
       "mais de um arquivo"},
      {"symbolic link",
       [](const std::string& a, const QString&) {
         return Write7z(a, {{"teste.fdb", "", AE_IFLNK, "/etc/passwd"}});
       },
       "não é um arquivo comum"},
      {"folder", [](const std::string& a, const QString&) { return Write7z(a, {{"teste.fdb", "", AE_IFDIR}}); },
       "não é um arquivo comum"},
      {"not a database",
       [](const std::string& a, const QString&) { return Write7z(a, {{"teste.fdb", std::string(70000, 'x')}}); },
       "não é um banco de dados"},
      {"database of another version",
       [](const std::string& a, const QString& folder) {
         const std::string db = ChangedDatabase(folder, {QStringLiteral("UPDATE OSTRELINA_INI SET VERSAO = '0.9'")});
         return !db.empty() && Write7z(a, {{"teste.fdb", db}});
       },
       "versão \"0.9\""},
      {"damaged database",
       [](const std::string& a, const QString& folder) {
         // Pages freed by a dropped table give the file free pages to damage.
         const QStringList freePages = {
             QStringLiteral("CREATE TABLE RASCUNHO (TEXTO VARCHAR(2000))"),
             QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200) DO BEGIN "
                            "INSERT INTO RASCUNHO VALUES (LPAD('', 1500, 'x')); I = I + 1; END END"),
             QStringLiteral("DROP TABLE RASCUNHO")};
         if (ChangedDatabase(folder, freePages).empty()) return false;
         const std::string file = (folder + QStringLiteral("/alterado.fdb")).toStdString();
         return MakeOrphanPage(file) != 0 && Write7z(a, {{"teste.fdb", ReadBytes(file)}});
       },
       "danificado"},
      {"cut archive",
       [](const std::string& a, const QString&) {
         if (!Write7z(a, {{"teste.fdb", SeededBytes()}})) return false;
         const std::string whole = ReadBytes(a);
         WriteBytes(a, whole.substr(0, whole.size() / 2));
         return true;
       },
       "danificad"},
      {"not an archive", [](const std::string& a, const QString&) { WriteBytes(a, "não sou um 7z"); return true; },
       "não é uma cópia de segurança"},
  };
  return cases;
}

class DatabaseRestoreTest : public SeededDatabase {};

TEST_F(DatabaseRestoreTest, HostileArchivesAreRefusedAndTheDatabaseIsUntouched) {
  const QByteArray before = Hash(DatabasePath());
  ASSERT_FALSE(before.isEmpty());
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.what);
    const std::string archive = Path(QStringLiteral("hostil.obk")).toStdString();
    QFile::remove(QString::fromStdString(archive));
    ASSERT_TRUE(c.make(archive, Path(QString())));
    bool closed = false;
    try {
      RestoreDatabase(DatabasePath(), LoadDatabaseLogin(), QString::fromStdString(archive), nullptr,
                      [&] { closed = true; });
      ADD_FAILURE() << "restored";
    } catch (const Exception& refused) {
      EXPECT_NE(refused.Message().find(c.reason), std::string::npos) << refused.Message();
    }
    EXPECT_FALSE(closed) << "the connection is closed only for the swap";
    EXPECT_TRUE(module_->Conectado());
    EXPECT_EQ(QDir(Path("bd")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("teste.fdb")});
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("teste.fdb"))));
  }
  // Checked with the connection closed: every page as it was.
  module_.reset();
  EXPECT_EQ(Hash(DatabasePath()), before);
}

TEST_F(DatabaseRestoreTest, SwapIsRefusedWhileAnotherConnectionHasTheDatabaseOpen) {
  const QString archive = Path(QStringLiteral("copia.obk"));
  BackupDatabase(DatabasePath(), LoadDatabaseLogin(), archive, nullptr);
  // The caller "forgets" to close its connection: to the restore it is
  // another program using the database.
  try {
    RestoreDatabase(DatabasePath(), LoadDatabaseLogin(), archive, nullptr, [] {});
    ADD_FAILURE() << "restored over a database in use";
  } catch (const Exception& refused) {
    EXPECT_NE(refused.Message().find("aberto em outro programa"), std::string::npos) << refused.Message();
  }
  EXPECT_EQ(QDir(Path("bd")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("teste.fdb")});
  EXPECT_TRUE(module_->Conectado());
}

TEST_F(DatabaseRestoreTest, ServerDatabaseIsNotSwappedFromHere) {
  try {
    RestoreDatabase(QStringLiteral("servidor:/dados/OSTRELINA.FDB"), LoadDatabaseLogin(), Path("x.obk"), nullptr, {});
    ADD_FAILURE() << "restored over a server's database";
  } catch (const Exception& refused) {
    EXPECT_NE(refused.Message().find("servidor"), std::string::npos) << refused.Message();
  }
}

}  // namespace
}  // namespace ostrelina::testing
