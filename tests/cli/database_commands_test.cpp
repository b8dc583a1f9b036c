// `init` and `db-info` on a database file of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/run_program.h"

namespace ostrelina {
namespace {

using testing::RunCli;
namespace fs = std::filesystem;

class CliDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ostrelina-cli-db-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    database_ = (folder_ / "bd" / "teste.fdb").string();
    setenv("OSTRELINA_DB", database_.c_str(), 1);
    setenv("OSTRELINA_DB_PASSWORD", "senha-secreta-42", 1);
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("OSTRELINA_DB");
    unsetenv("OSTRELINA_DB_PASSWORD");
    fs::remove_all(folder_);
  }
  fs::path folder_;
  std::string database_;
};

TEST_F(CliDatabase, InitCreatesOnceAndTheSecondRunChangesNothing) {
  const auto first = RunCli({"init", "--json"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto created = nlohmann::json::parse(first.out);
  EXPECT_EQ(created["location"], database_);
  EXPECT_EQ(created["created"], true);
  EXPECT_EQ(created["changed"], true);
  EXPECT_EQ(created["version"], "1.0.0.1");
  EXPECT_EQ(created["upgrades"].size(), 11u);
  // The demonstration farm's three diets get their formulation scenarios.
  EXPECT_EQ(created["formulation_scenarios_created"], 3);
  EXPECT_EQ(created["layouts_imported"], false);
  EXPECT_EQ(first.err.find("criado"), std::string::npos) << "the JSON reports the creation; stderr does not repeat it";

  const auto second = RunCli({"init", "--json"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = nlohmann::json::parse(second.out);
  EXPECT_EQ(again["created"], false);
  EXPECT_EQ(again["changed"], false);
  EXPECT_EQ(again["formulation_scenarios_created"], 0);
  EXPECT_TRUE(again["upgrades"].empty());

  const auto text = RunCli({"init"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("nada foi alterado"), std::string::npos) << text.out;
}

TEST_F(CliDatabase, DbInfoDescribesLocationVersionAndRowsPerTable) {
  const auto init = RunCli({"init"});
  ASSERT_EQ(init.exitCode, 0) << init.err;
  // The person is told once that the database was created, where it is.
  EXPECT_NE(init.out.find("Banco de dados criado em " + database_), std::string::npos) << init.out;
  EXPECT_EQ(init.err.find("criado"), std::string::npos) << init.err;
  const auto result = RunCli({"db-info", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto info = nlohmann::json::parse(result.out);
  EXPECT_EQ(info["location"], database_);
  EXPECT_EQ(info["version"], "1.0.0.1");
  ASSERT_TRUE(info["tables"].is_array());
  ASSERT_GT(info["tables"].size(), 50u);
  // A new database holds its version rows, the reference library and the
  // demonstration farm: the reserved formulation template (scenario 0 of
  // farm 0), the farm's three scenarios and one formulation scenario for
  // each of its three diets.
  std::map<std::string, long long> rows;
  for (const auto& table : info["tables"]) rows[table["name"]] = table["rows"];
  EXPECT_EQ(rows["VERSAO"], 11);
  EXPECT_EQ(rows["OSTRELINA_INI"], 1);
  EXPECT_EQ(rows["ESTADO"], 27);
  EXPECT_EQ(rows["CATEGORIA"], 6);
  EXPECT_GE(rows["ALIMENTO"], 100);
  EXPECT_EQ(rows["CENARIO"], 7);
  EXPECT_EQ(rows["FAZENDA"], 2);
  EXPECT_EQ(rows["DIETA"], 3);
  // The INMET stations, each with its twelve months of climate normals.
  EXPECT_GE(info["stations_with_twelve_months"], 200);
  EXPECT_EQ(rows["CLIMA"], 12 * rows["ESTACAO"]);
  EXPECT_EQ(result.out.find("senha-secreta-42"), std::string::npos);

  const auto table = RunCli({"db-info"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find(database_), std::string::npos);
  EXPECT_NE(table.out.find("VERSAO"), std::string::npos);
}

TEST_F(CliDatabase, FailuresGoToStderrWithExitOne) {
  const auto missing = RunCli({"db-info"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("init"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(database_)) << "db-info must not create the database";

  // A file that is no database at all.
  fs::create_directories(fs::path(database_).parent_path());
  { std::ofstream(database_) << "planilha"; }
  const auto foreign = RunCli({"init"});
  EXPECT_EQ(foreign.exitCode, 1);
  EXPECT_NE(foreign.err.find("Não foi possível conectar"), std::string::npos) << foreign.err;
  EXPECT_EQ(foreign.err.find("senha-secreta-42"), std::string::npos);
}

}  // namespace
}  // namespace ostrelina
