// The engine's validation of a database and its repair: a clean database is
// reported clean; a page that nothing reaches (what a process killed during
// a save leaves) is found without the check changing anything, and the
// repair rebuilds the database into a file that validates clean, with every
// row, keeping the previous file beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "data/database_check.h"
#include "database_fixture.h"
#include "support/test_archives.h"

namespace ostrelina::testing {
namespace {

class DatabaseCheckTest : public SeededDatabase {
protected:
  long long Rows(const QString& table) {
    QSqlQuery query(module_->Conexao());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && query.next()
               ? query.value(0).toLongLong()
               : -1;
  }
};

TEST_F(DatabaseCheckTest, CleanDatabaseIsCleanAndReportsEveryKindOfPage) {
  module_.reset();
  const ValidationReport report = CheckDatabase(DatabasePath(), LoadDatabaseLogin());
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(report.Counts.size(), 7u);
}

TEST_F(DatabaseCheckTest, RefusedWhileAnotherConnectionHasTheDatabaseOpen) {
  try {
    CheckDatabase(DatabasePath(), LoadDatabaseLogin());
    ADD_FAILURE() << "validated a database in use";
  } catch (const Exception& refused) {
    EXPECT_NE(refused.Message().find("aberto em outro programa"), std::string::npos) << refused.Message();
  }
}

TEST_F(DatabaseCheckTest, OrphanPageIsFoundAndTheRepairRebuildsACleanFileWithEveryRow) {
  // Pages freed by a dropped table give the file free pages to damage.
  module_->ExecutarComando(QStringLiteral("CREATE TABLE RASCUNHO (TEXTO VARCHAR(2000))"));
  for (int i = 0; i < 200; ++i) {
    module_->ExecutarComando(QStringLiteral("INSERT INTO RASCUNHO VALUES (?)"), {QString(1500, QLatin1Char('x'))});
  }
  module_->ExecutarComando(QStringLiteral("DROP TABLE RASCUNHO"));
  const long long farms = Rows(QStringLiteral("FAZENDA")), feeds = Rows(QStringLiteral("ALIMENTO"));
  ASSERT_GT(farms, 0);
  module_.reset();
  ASSERT_NE(MakeOrphanPage(DatabasePath().toStdString()), 0u);

  const ValidationReport found = CheckDatabase(DatabasePath(), LoadDatabaseLogin());
  EXPECT_FALSE(found.Clean());
  EXPECT_GE(found.Problems(), 1);
  EXPECT_FALSE(CheckDatabase(DatabasePath(), LoadDatabaseLogin()).Clean()) << "the check mends nothing";

  const RepairResult repaired = RepairDatabase(DatabasePath(), LoadDatabaseLogin(), nullptr, {});
  EXPECT_TRUE(repaired.Rebuilt.Clean());
  EXPECT_TRUE(CheckDatabase(DatabasePath(), LoadDatabaseLogin()).Clean());
  ASSERT_FALSE(repaired.Swap.Previous.isEmpty());
  EXPECT_FALSE(CheckDatabase(repaired.Swap.Previous, LoadDatabaseLogin()).Clean())
      << "the previous file is kept, damage and all";
  EXPECT_FALSE(QDir(Path("bd")).entryList({QStringLiteral(".reconstrucao-*")}, QDir::AllEntries | QDir::Hidden).size());

  module_ = NewModule();
  ASSERT_TRUE(module_->ConectarAoBanco());
  EXPECT_EQ(Rows(QStringLiteral("FAZENDA")), farms);
  EXPECT_EQ(Rows(QStringLiteral("ALIMENTO")), feeds);
}

TEST_F(DatabaseCheckTest, MissingDatabaseIsSaidSo) {
  try {
    CheckDatabase(Path(QStringLiteral("bd/nenhum.fdb")), LoadDatabaseLogin());
    ADD_FAILURE() << "checked a missing file";
  } catch (const Exception& refused) {
    EXPECT_NE(refused.Message().find("não existe"), std::string::npos) << refused.Message();
  }
}

}  // namespace
}  // namespace ostrelina::testing
