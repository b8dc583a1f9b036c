// `backup`: an archive 7-Zip reads, holding the database under its plain
// name; the refusals of a wrong extension and of an existing file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli/maintenance_fixture.h"
#include "support/test_archives.h"

namespace ostrelina::testing {
namespace {

using BackupCommand = CliMaintenance;

int SevenZipTest(const std::string& archive) {
  const std::string command = "7zz t '" + archive + "' >/dev/null 2>&1";
  return std::system(command.c_str());
}

TEST_F(BackupCommand, WritesAnArchiveThatSevenZipTestsClean) {
  const std::string archive = File("copia.obk");
  const ProgramResult made = RunCli({"backup", "--out", archive, "--json"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const auto report = nlohmann::json::parse(made.out);
  EXPECT_EQ(report["archive"], archive);
  EXPECT_EQ(report["entry"], "OSTRELINA.FDB");
  EXPECT_EQ(SevenZipTest(archive), 0);
  EXPECT_EQ(report["archive_bytes"].get<long long>(), static_cast<long long>(std::filesystem::file_size(archive)));
}

TEST_F(BackupCommand, RefusesAnotherExtensionAndAnExistingFileUnlessForced) {
  ExpectRefused(RunCli({"backup", "--out", File("copia.zip")}), 2, ".obk ou .7z");
  EXPECT_FALSE(std::filesystem::exists(File("copia.zip")));

  const std::string archive = File("copia.7z");
  WriteBytes(archive, "antigo");
  ExpectRefused(RunCli({"backup", "--out", archive}), 1, "já existe");
  EXPECT_EQ(ReadBytes(archive), "antigo");
  const ProgramResult forced = RunCli({"backup", "--out", archive, "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_NE(forced.out.find("Arquivo de backup gerado com sucesso"), std::string::npos) << forced.out;
  EXPECT_EQ(SevenZipTest(archive), 0);
}

}  // namespace
}  // namespace ostrelina::testing
