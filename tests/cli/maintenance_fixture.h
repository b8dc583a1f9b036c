#pragma once
// The backup, restore and check commands on a copy of the database `init`
// makes (kept in the build folder and made once per build of the program),
// in a folder of the test's own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_program.h"
#include "support/kept_template.h"

namespace ostrelina::testing {

class CliMaintenance : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "ostrelina-cli-copia-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    const std::string made = KeptTemplate(OSTRELINA_TEST_TEMPLATE_DIR, "cli-init",
                                          TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, OSTRELINA_CLI_PATH),
                                          [](const std::string& file) {
                                            setenv("OSTRELINA_DB", file.c_str(), 1);
                                            return RunCli({"init"}).exitCode == 0;
                                          });
    ASSERT_FALSE(made.empty());
    fs::create_directories(folder_ / "bd");
    database_ = (folder_ / "bd" / "OSTRELINA.FDB").string();
    fs::copy_file(made, database_);
    fs::permissions(database_, fs::perms::owner_read | fs::perms::owner_write);
    setenv("OSTRELINA_DB", database_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("OSTRELINA_DB");
    std::filesystem::remove_all(folder_);
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // Changes the database behind the program's back, through the engine's
  // own SQL tool.
  void Sql(const std::string& statement) {
    const std::string command = "isql-fb -user SYSDBA -q -bail '" + database_ + "' >/dev/null";
    FILE* isql = popen(command.c_str(), "w");
    ASSERT_NE(isql, nullptr);
    std::fprintf(isql, "%s;\nCOMMIT;\n", statement.c_str());
    ASSERT_EQ(pclose(isql), 0) << statement;
  }

  // Rows of one table, as `db-info` counts them.
  long long Rows(const std::string& table) {
    const ProgramResult info = RunCli({"db-info", "--json"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    if (info.exitCode != 0) return -1;
    const nlohmann::json document = nlohmann::json::parse(info.out);
    for (const auto& t : document["tables"]) {
      if (t["name"] == table) return t["rows"].get<long long>();
    }
    return -1;
  }

  std::filesystem::path folder_;
  std::string database_;
};

// A refusal: the exit status, nothing on stdout, the reason on stderr.
inline void ExpectRefused(const ProgramResult& result, int exitCode, const std::string& fragment) {
  EXPECT_EQ(result.exitCode, exitCode) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("ostrelina-cli: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(fragment), std::string::npos) << result.err;
}

}  // namespace ostrelina::testing
