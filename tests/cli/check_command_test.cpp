// `check` and `check --repair` on a real database: clean reported clean
// (exit 0), the repair swaps in a rebuilt file that validates, and a
// missing database is an error.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/maintenance_fixture.h"
#include "support/test_archives.h"

namespace ostrelina::testing {
namespace {

using CheckCommand = CliMaintenance;

TEST_F(CheckCommand, CleanDatabaseIsReportedClean) {
  const ProgramResult check = RunCli({"check", "--json"});
  ASSERT_EQ(check.exitCode, 0) << check.err;
  const auto report = nlohmann::json::parse(check.out);
  EXPECT_EQ(report["clean"], true);
  EXPECT_EQ(report["problems"], 0);
  const ProgramResult text = RunCli({"check"});
  EXPECT_NE(text.out.find("não encontrou problemas"), std::string::npos) << text.out;
}

TEST_F(CheckCommand, DamagedDatabaseFailsTheCheckAndTheRepairRebuildsIt) {
  // Pages freed by a dropped table give the file free pages to damage.
  Sql("CREATE TABLE RASCUNHO (TEXTO VARCHAR(2000));\nCOMMIT;\nSET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0; "
      "BEGIN WHILE (I < 200) DO BEGIN INSERT INTO RASCUNHO VALUES (LPAD('', 1500, 'x')); I = I + 1; END END^\n"
      "SET TERM ; ^\nCOMMIT;\nDROP TABLE RASCUNHO");
  const long long farms = Rows("FAZENDA");
  ASSERT_NE(MakeOrphanPage(database_), 0u);

  const ProgramResult check = RunCli({"check", "--json"});
  EXPECT_EQ(check.exitCode, 1) << check.err;
  EXPECT_EQ(nlohmann::json::parse(check.out)["clean"], false);
  EXPECT_NE(check.err.find("check --repair"), std::string::npos) << check.err;

  const ProgramResult repair = RunCli({"check", "--repair", "--json"});
  ASSERT_EQ(repair.exitCode, 0) << repair.err;
  const auto report = nlohmann::json::parse(repair.out);
  EXPECT_EQ(report["before"]["clean"], false);
  EXPECT_EQ(report["rebuilt"]["clean"], true);
  EXPECT_TRUE(std::filesystem::exists(report["previous"].get<std::string>()));
  EXPECT_EQ(RunCli({"check"}).exitCode, 0);
  EXPECT_EQ(Rows("FAZENDA"), farms);
}

TEST_F(CheckCommand, MissingDatabaseIsAnError) {
  setenv("OSTRELINA_DB", File("bd/nenhum.fdb").c_str(), 1);
  ExpectRefused(RunCli({"check"}), 1, "não existe");
}

}  // namespace
}  // namespace ostrelina::testing
