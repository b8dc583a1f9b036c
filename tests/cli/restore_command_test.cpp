// `restore`: the data of the backup come back and the previous file is kept;
// a refused archive leaves the database as it was; and a restore killed at
// any point of the swap leaves a database that opens and checks clean.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "cli/maintenance_fixture.h"
#include "support/test_archives.h"

namespace ostrelina::testing {
namespace {

using RestoreCommand = CliMaintenance;

const char* const kAddClient = "INSERT INTO CLIENTE (ID_CLIENTE, NOME_CLIENTE) VALUES (GEN_ID(GERADOR_CLIENTE, 1), 'Novo')";

TEST_F(RestoreCommand, BringsBackTheBackupAndKeepsThePreviousFile) {
  const std::string archive = File("copia.obk");
  ASSERT_EQ(RunCli({"backup", "--out", archive}).exitCode, 0);
  const long long clients = Rows("CLIENTE");
  Sql(kAddClient);
  ASSERT_EQ(Rows("CLIENTE"), clients + 1);

  const ProgramResult restored = RunCli({"restore", archive, "--json"});
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  const auto report = nlohmann::json::parse(restored.out);
  EXPECT_EQ(report["database"], database_);
  const std::string previous = report["previous"].get<std::string>();
  EXPECT_EQ(previous.rfind(database_ + ".anterior-", 0), 0u) << previous;
  EXPECT_TRUE(std::filesystem::exists(previous));
  EXPECT_EQ(Rows("CLIENTE"), clients);
  EXPECT_EQ(RunCli({"check"}).exitCode, 0);
}

TEST_F(RestoreCommand, RefusedArchiveLeavesTheDatabaseAsItWas) {
  const long long clients = Rows("CLIENTE");
  ExpectRefused(RunCli({"restore", File("nenhum.obk")}), 1, "Não foi possível restaurar o arquivo de backup");
  WriteBytes(File("falso.obk"), "não sou um arquivo 7z");
  ExpectRefused(RunCli({"restore", File("falso.obk")}), 1, "não é uma cópia de segurança");
  EXPECT_EQ(Rows("CLIENTE"), clients);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "bd"), {}), 1);
}

// The test hook OSTRELINA_TEST_PAUSE stops the restore at one point of the
// swap; the process is killed there (no chance to clean up), as a power cut
// or the system ending it would.
TEST_F(RestoreCommand, KilledDuringTheSwapLeavesTheCurrentDatabaseValid) {
  const std::string archive = File("copia.obk");
  ASSERT_EQ(RunCli({"backup", "--out", archive}).exitCode, 0);
  const long long clients = Rows("CLIENTE");
  Sql(kAddClient);
  for (const char* point : {"antes-da-troca", "depois-da-copia"}) {
    SCOPED_TRACE(point);
    setenv("OSTRELINA_TEST_PAUSE", point, 1);
    bool killed = false;
    const ProgramResult run = RunCliAtTerminal({"restore", archive}, [&](const std::string& err, pid_t pid) {
      if (!killed && err.find("pausa de teste em " + std::string(point)) != std::string::npos) {
        killed = kill(pid, SIGKILL) == 0;
      }
    });
    unsetenv("OSTRELINA_TEST_PAUSE");
    ASSERT_TRUE(killed) << run.err;
    const ProgramResult check = RunCli({"check", "--json"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(Rows("CLIENTE"), clients + 1) << "the database in place is the one before the restore";
  }
  // What the killed runs left beside the database does not stand in the way.
  ASSERT_EQ(RunCli({"restore", archive}).exitCode, 0);
  EXPECT_EQ(Rows("CLIENTE"), clients);
}

}  // namespace
}  // namespace ostrelina::testing
