#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "cli/run_program.h"
#include "common/vocabulary.h"

namespace ostrelina {
namespace {

using testing::RunCli;

TEST(CliCatalogue, JsonListsTheRowsOfAnId) {
  const auto result = RunCli({"catalogue", "--json", "--id", "2221"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto rows = nlohmann::json::parse(result.out);
  ASSERT_EQ(rows.size(), 2u) << "Id 2221 names two different variables";
  EXPECT_EQ(rows[0]["name"], "IngestaNa");
  EXPECT_EQ(rows[1]["name"], "TIR");
}

TEST(CliCatalogue, TableFiltersByGroup) {
  const auto result = RunCli({"catalogue", "--group", "5"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("GANHO_MEDIO_DIARIO_OTIMO"), std::string::npos);
  EXPECT_EQ(result.out.find("GANHO_MEDIO_DIARIO "), std::string::npos) << "group 1 row leaked in";
  EXPECT_TRUE(result.err.empty());
}

TEST(CliCatalogue, BadRequestsFailOnStderr) {
  struct Case { std::vector<std::string> args; const char* errorText; };
  const Case cases[] = {
      {{"catalogue", "--id", "99"}, "nenhuma variável"},
      {{"catalogue", "--group", "9"}, "--group"},
      {{}, "subcommand"},
      {{"nonsense"}, "subcommand"},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_NE(result.exitCode, 0) << c.errorText;
    EXPECT_TRUE(result.out.empty()) << c.errorText << ": " << result.out;
    EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace ostrelina

namespace ostrelina {
namespace {

using testing::RunCli;

double Figure(const nlohmann::json& doc, const std::string& name) {
  for (const auto& f : doc["requirements"]) {
    if (f["name"] == name) return f["value"].get<double>();
  }
  ADD_FAILURE() << "no figure " << name;
  return 0;
}

TEST(CliRequirements, FindsTheIntakeForTheTargetGain) {
  const auto result = RunCli({"requirements", "--json", "--weight", "350", "--mature-weight", "550",
                              "--maintenance-coef", "0.9", "--gain", "1.0", "--tdn", "70"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto doc = nlohmann::json::parse(result.out);
  EXPECT_NEAR(Figure(doc, "daily_gain"), 1.0, 1e-6);
  // A 350 kg steer gaining 1 kg/day on a 70 % TDN diet eats 2 to 3 % of its weight.
  EXPECT_GT(Figure(doc, "dmi_percent_lw"), 2.0);
  EXPECT_LT(Figure(doc, "dmi_percent_lw"), 3.0);
  EXPECT_NEAR(Figure(doc, "diet_me"), 70 * 0.044 * 0.82, 1e-9);
  // Maintenance MP: 3.8 x (0.96 x 350)^0.75.
  EXPECT_NEAR(Figure(doc, "mp_maintenance"), 298.221, 1e-3);
  EXPECT_EQ(Figure(doc, "zn"), 30);
  // Units as the vocabulary spells them.
  for (const auto& f : doc["requirements"])
    EXPECT_TRUE(vocab::IsUnit(f["unit"].get<std::string>())) << f["name"] << ": " << f["unit"];
}

TEST(CliRequirements, ReadsAFileAndLetsOptionsOverrideIt) {
  const std::string path = ::testing::TempDir() + "novilho.json";
  {
    std::ofstream out(path);
    out << R"({"weight": 250, "breed_mature_weight": 500, "category_factor": 1.1, "gain": 0.5, "tdn": 60})";
  }
  const auto fromFile = RunCli({"requirements", "--json", "--file", path});
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_NEAR(Figure(nlohmann::json::parse(fromFile.out), "live_weight"), 250, 1e-9);
  const auto overridden = RunCli({"requirements", "--json", "--file", path, "--weight", "260"});
  ASSERT_EQ(overridden.exitCode, 0) << overridden.err;
  EXPECT_NEAR(Figure(nlohmann::json::parse(overridden.out), "live_weight"), 260, 1e-9);
  std::remove(path.c_str());
}

TEST(CliRequirements, RefusesAnimalsDietsAndTargetsThatCannotBe) {
  struct Case { std::vector<std::string> args; const char* errorText; };
  const std::vector<std::string> base = {"requirements", "--mature-weight", "550", "--tdn", "65"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Case cases[] = {
      {with({"--weight", "-300", "--gain", "1"}), "Peso vivo inicial deve ser maior que zero"},
      {with({"--weight", "600", "--gain", "1"}), "Peso adulto (550 kg) deve ser maior"},
      {with({"--weight", "300", "--gain", "4"}), "não é alcançável"},
      {with({"--weight", "300", "--gain", "1", "--dip", "20", "--cp", "12"}), "PDR da dieta"},
      {with({"--gain", "1"}), "peso vivo"},
      {{"requirements", "--file", "/nonexistent/animal.json"}, "não foi possível abrir"},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_NE(result.exitCode, 0) << c.errorText;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
  }
}

TEST(CliRequirements, NamesAMisspeltFieldOfTheFile) {
  const std::string path = ::testing::TempDir() + "errado.json";
  {
    std::ofstream out(path);
    out << R"({"weight": 250, "mature_wieght": 500, "gain": 0.5, "tdn": 60})";
  }
  const auto result = RunCli({"requirements", "--file", path});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("\"mature_wieght\""), std::string::npos) << result.err;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ostrelina
