// Whole runs pinned: every whole-run and per-period result of the example
// scenario files and of the demonstration scenarios stored in a new
// database, and the least-cost diets and TDN curve of the example diet
// requests, compared with the files in tests/golden to 1e-9 relative.
// They catch any drift of the results when the code around the models
// changes.
//
// After a deliberate change of the models or of the reference data, write
// the files again with OSTRELINA_UPDATE_GOLDEN=1 and look at their diff
// before committing it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "support/kept_template.h"

namespace ostrelina {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunCli;

const fs::path kGoldenDir = fs::path(OSTRELINA_SOURCE_DB_DIR).parent_path() / "tests" / "golden";
const fs::path kExamples = OSTRELINA_EXAMPLES_DIR;

// Only what identifies a result and its value: the rest (names, units) is
// pinned by the catalogue's own tests.
nlohmann::json ResultValues(const nlohmann::json& results) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& r : results) values[std::to_string(r["id"].get<int>())] = r["value"];
  return values;
}

nlohmann::json RunValues(const nlohmann::json& run) {
  nlohmann::json periods = nlohmann::json::array();
  for (const auto& p : run["periods"]) periods.push_back(ResultValues(p["results"]));
  return {{"whole_run", ResultValues(run["results"])}, {"periods", periods}};
}

// Equal to 1e-9 relative (numbers), exactly otherwise; `where` names the
// place of the first difference.
void ExpectSame(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& where) {
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>(), a = actual.get<double>();
    EXPECT_LE(std::abs(e - a), 1e-9 * std::max({1e-3, std::abs(e), std::abs(a)})) << where << ": " << e << " -> " << a;
    return;
  }
  ASSERT_EQ(expected.type(), actual.type()) << where;
  if (expected.is_object()) {
    ASSERT_EQ(expected.size(), actual.size()) << where << ": other keys";
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << where << "/" << key << " is missing";
      ExpectSame(value, actual[key], where + "/" + key);
    }
  } else if (expected.is_array()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (size_t i = 0; i < expected.size(); ++i) ExpectSame(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(expected, actual) << where;
  }
}

void CheckGolden(const std::string& name, const nlohmann::json& actual) {
  const fs::path file = kGoldenDir / (name + ".json");
  if (std::getenv("OSTRELINA_UPDATE_GOLDEN")) {
    fs::create_directories(kGoldenDir);
    std::ofstream(file) << actual.dump(1) << "\n";
    return;
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << file << " is missing (OSTRELINA_UPDATE_GOLDEN=1 writes it)";
  ExpectSame(nlohmann::json::parse(in), actual, name);
}

nlohmann::json JsonOf(const std::vector<std::string>& arguments) {
  const ProgramResult result = RunCli(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return result.exitCode == 0 ? nlohmann::json::parse(result.out) : nlohmann::json();
}

TEST(Golden, ExampleScenarioFiles) {
  for (const char* name : {"recria-engorda-dois-anos", "recria-seca-proteinado", "terminacao-confinamento",
                           "terminacao-pasto-aguas"}) {
    SCOPED_TRACE(name);
    const nlohmann::json run = JsonOf({"run-file", (kExamples / "scenarios" / (std::string(name) + ".json")).string(), "--json"});
    ASSERT_FALSE(run.is_null());
    CheckGolden(std::string("run-file-") + name, RunValues(run));
  }
}

TEST(Golden, ExampleDietRequests) {
  for (const char* name : {"suplemento-proteico-seca", "terminacao-confinamento-nelore", "terminacao-inviavel-ndt-fibra"}) {
    SCOPED_TRACE(name);
    const nlohmann::json diet = JsonOf({"formulate-file", (kExamples / "diets" / (std::string(name) + ".json")).string(), "--json"});
    ASSERT_FALSE(diet.is_null());
    CheckGolden(std::string("formulate-") + name, diet);
  }
  const nlohmann::json curve = JsonOf({"tdn-sweep-file", (kExamples / "diets" / "curva-ndt-confinamento.json").string(), "--json"});
  ASSERT_FALSE(curve.is_null());
  CheckGolden("tdn-sweep-curva-ndt-confinamento", curve);
}

TEST(Golden, DemonstrationScenariosOfANewDatabase) {
  std::string pattern = (fs::temp_directory_path() / "ostrelina-golden-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  const std::string modelo = testing::KeptTemplate(
      OSTRELINA_TEST_TEMPLATE_DIR, "cli-init", testing::TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, OSTRELINA_CLI_PATH),
      [](const std::string& file) {
        setenv("OSTRELINA_DB", file.c_str(), 1);
        return RunCli({"init"}).exitCode == 0;
      });
  ASSERT_FALSE(modelo.empty());
  const fs::path database = folder / "demo.fdb";
  fs::copy_file(modelo, database);
  setenv("OSTRELINA_DB", database.c_str(), 1);
  for (int scenario : {1, 2, 3}) {
    SCOPED_TRACE(scenario);
    const nlohmann::json run = JsonOf({"run", std::to_string(scenario), "--json"});
    ASSERT_FALSE(run.is_null());
    CheckGolden("run-demo-" + std::to_string(scenario), RunValues(run));
    // One loader: the scenario written to a file runs to the very same
    // results (names, units and every digit).
    const fs::path file = folder / ("demo-" + std::to_string(scenario) + ".json");
    const ProgramResult exported = RunCli({"export-scenario", std::to_string(scenario), file.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(JsonOf({"run-file", file.string(), "--json"}), run);
  }
  unsetenv("OSTRELINA_DB");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ostrelina
