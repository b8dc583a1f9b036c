// `diets`, `formulate`, `tdn-sweep` and `export-diet` on the demonstration
// diets of a real database, with the real lp_solve: each stored diet
// formulates to the same optimum as the request file it exports, a strict
// diet is stored with --save, and the refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "support/kept_template.h"

namespace ostrelina {
namespace {

using testing::ProgramResult;
using testing::RunCli;
namespace fs = std::filesystem;

nlohmann::json Json(const ProgramResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return nlohmann::json::parse(result.out.empty() ? "null" : result.out);
}

class CliDiets : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "ostrelina-cli-diets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    template_ = testing::KeptTemplate(OSTRELINA_TEST_TEMPLATE_DIR, "cli-init",
                                      testing::TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, OSTRELINA_CLI_PATH),
                                      [](const std::string& file) {
                                        setenv("OSTRELINA_DB", file.c_str(), 1);
                                        return RunCli({"init"}).exitCode == 0;
                                      });
    ASSERT_FALSE(template_.empty());
  }
  static void TearDownTestSuite() {
    unsetenv("OSTRELINA_DB");
    fs::remove_all(folder_);
  }
  void SetUp() override {
    database_ = (folder_ / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fdb"))
                    .string();
    fs::copy_file(template_, database_, fs::copy_options::overwrite_existing);
    fs::permissions(database_, fs::perms::owner_read | fs::perms::owner_write);
    setenv("OSTRELINA_DB", database_.c_str(), 1);
  }
  void TearDown() override { fs::remove(database_); }

  // The stored shares of a diet, read with the engine's own SQL tool.
  std::vector<double> Shares(int diet) {
    const std::string command = "echo 'SELECT PROPORCAO FROM INGREDIENTE WHERE ID_DIETA = " + std::to_string(diet) +
                                " ORDER BY ORDEM_IMPRESSAO;' | isql-fb -user SYSDBA -password masterkey -q '" +
                                database_ + "'";
    FILE* isql = popen(command.c_str(), "r");
    std::vector<double> shares;
    if (isql == nullptr) return shares;
    char line[256];
    while (std::fgets(line, sizeof line, isql)) {
      char* end = nullptr;
      const double v = std::strtod(line, &end);
      if (end != line) shares.push_back(v);
    }
    pclose(isql);
    return shares;
  }

  static inline fs::path folder_;
  static inline std::string template_;
  std::string database_;
};

TEST_F(CliDiets, DietsListsTheDemonstrationDiets) {
  const nlohmann::json list = Json(RunCli({"diets", "--json"}));
  ASSERT_EQ(list.size(), 3u);
  for (const auto& d : list) {
    EXPECT_TRUE(d["id"].is_number_integer());
    EXPECT_FALSE(d["name"].get<std::string>().empty());
  }
  const ProgramResult table = RunCli({"diets"});
  EXPECT_EQ(table.exitCode, 0);
  EXPECT_NE(table.out.find("Dieta de terminação (para formular)"), std::string::npos);
}

TEST_F(CliDiets, EveryStoredDietFormulatesLikeTheRequestFileItExports) {
  for (const auto& d : Json(RunCli({"diets", "--json"}))) {
    const std::string id = std::to_string(d["id"].get<int>());
    const nlohmann::json fromDatabase = Json(RunCli({"formulate", id, "--json"}));
    const std::string file = (folder_ / ("dieta-" + id + ".json")).string();
    const ProgramResult exported = RunCli({"export-diet", id, file});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const nlohmann::json fromFile = Json(RunCli({"formulate-file", file, "--json"}));
    ASSERT_TRUE(fromDatabase.is_object() && fromFile.is_object()) << id;
    const double a = fromDatabase["objective"].get<double>(), b = fromFile["objective"].get<double>();
    EXPECT_GT(a, 0) << id;
    EXPECT_LE(std::fabs(a - b), 1e-9 * std::fabs(b)) << "diet " << id << ": " << a << " vs " << b;
    EXPECT_EQ(fromDatabase["relaxed"], fromFile["relaxed"]) << id;
    ASSERT_EQ(fromDatabase["ingredients"].size(), fromFile["ingredients"].size());
    for (size_t i = 0; i < fromFile["ingredients"].size(); ++i) {
      EXPECT_NEAR(fromDatabase["ingredients"][i]["share"].get<double>(),
                  fromFile["ingredients"][i]["share"].get<double>(), 1e-9);
    }
  }
}

TEST_F(CliDiets, SaveStoresTheStrictDietsShares) {
  const std::vector<double> before = Shares(3);
  ASSERT_EQ(before.size(), 7u);
  const nlohmann::json looked = Json(RunCli({"formulate", "3", "--json"}));
  EXPECT_EQ(Shares(3), before) << "without --save nothing is stored";
  const nlohmann::json saved = Json(RunCli({"formulate", "Dieta de terminação (para formular)", "--save", "--json"}));
  ASSERT_FALSE(saved["relaxed"].get<bool>());
  EXPECT_TRUE(saved["saved"].get<bool>());
  const std::vector<double> after = Shares(3);
  ASSERT_EQ(after.size(), 7u);
  double sum = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    sum += after[i];
    EXPECT_NEAR(after[i], saved["ingredients"][i]["share"].get<double>(), 0.011);
  }
  EXPECT_NEAR(sum, 100, 1e-9);
  EXPECT_DOUBLE_EQ(looked["objective"].get<double>(), saved["objective"].get<double>());
}

TEST_F(CliDiets, ConcentrateMeetsItsLimitsWithinTheShareLimits) {
  const nlohmann::json concentrate = Json(RunCli({"formulate", "3", "--concentrate", "--json"}));
  ASSERT_TRUE(concentrate.is_object());
  ASSERT_FALSE(concentrate["relaxed"].get<bool>());
  double sum = 0;
  for (const auto& i : concentrate["ingredients"]) {
    sum += i["share"].get<double>();
    EXPECT_GE(i["share"].get<double>(), i["min_share"].get<double>() - 1e-7) << i["name"];
    EXPECT_LE(i["share"].get<double>(), i["max_share"].get<double>() + 1e-7) << i["name"];
  }
  EXPECT_NEAR(sum, 100, 1e-7);
  for (const auto& n : concentrate["nutrients"]) {
    if (!n["value"].is_number()) continue;
    if (n["min"].is_number()) {
      EXPECT_GE(n["value"].get<double>(), n["min"].get<double>() - 1e-6) << n["key"];
    }
    if (n["max"].is_number()) {
      EXPECT_LE(n["value"].get<double>(), n["max"].get<double>() + 1e-6) << n["key"];
    }
  }
}

TEST_F(CliDiets, TdnSweepRunsTheLevelsOfAStoredDiet) {
  const nlohmann::json sweep = Json(RunCli({"tdn-sweep", "3", "--json"}));
  ASSERT_GE(sweep["levels"].size(), 3u);
  EXPECT_TRUE(sweep["cheapest"].is_object());
  EXPECT_DOUBLE_EQ(sweep["tdn_range"]["min"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(sweep["tdn_range"]["max"].get<double>(), 90);
}

TEST_F(CliDiets, RefusesWhatItCannotFormulate) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"formulate", "999"}, {"formulate", "não existe"}, {"tdn-sweep", "999"},
        {"export-diet", "999", (folder_ / "x.json").string()},
        {"export-diet", "3", (folder_ / "sem-pasta" / "x.json").string()}}) {
    const ProgramResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 1) << args[0] << " " << args[1] << ": " << r.err;
    EXPECT_EQ(r.out, "") << args[1];
    EXPECT_EQ(r.err.rfind("ostrelina-cli: ", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace ostrelina
