// `import-scenario`: a scenario exported to a file and imported again runs
// to the same results, using the library's records when they give the same
// figures and creating the farm's own otherwise; a refused import leaves the
// database as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/maintenance_fixture.h"
#include "cli/run_program.h"

namespace ostrelina::testing {
namespace {

using nlohmann::json;

json Parse(const ProgramResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return json::parse(result.out.empty() ? "null" : result.out);
}

// Two run documents agree: the same figures to 1e-9, the same texts.
void ExpectSameRun(const json& a, const json& b, const std::string& where = "") {
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(x))) << where;
  } else if (a.is_object()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto it = a.begin(); it != a.end(); ++it) ExpectSameRun(it.value(), b.at(it.key()), where + "/" + it.key());
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) ExpectSameRun(a[i], b[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(a, b) << where;
  }
}

class ImportScenario : public CliMaintenance {
protected:
  // Exports scenario `key`, imports the file into `farm`; the new key.
  int RoundTrip(int key, const std::string& farm) {
    const std::string file = File("cenario" + std::to_string(key) + ".json");
    EXPECT_EQ(RunCli({"export-scenario", std::to_string(key), file}).exitCode, 0);
    const json imported = Parse(RunCli({"import-scenario", file, "--farm", farm, "--json"}));
    return imported.value("id", -1);
  }
};

TEST_F(ImportScenario, EachDemonstrationScenarioComesBackRunningAsTheOriginalWithTheLibraryAsItWas) {
  const char* const library[] = {"LOTE", "RACA", "DIETA", "ALIMENTO", "TECNOLOGIA", "CULTIVO", "GLEBA",
                                 "FORRAGEIRA", "GRUPO_COTACAO"};
  std::map<std::string, long long> before;
  for (const char* table : library) before[table] = Rows(table);
  for (int key : {1, 2, 3}) {
    SCOPED_TRACE(key);
    const std::string file = File("cenario.json");
    ASSERT_EQ(RunCli({"export-scenario", std::to_string(key), file}).exitCode, 0);
    const json imported = Parse(RunCli({"import-scenario", file, "--farm", "Fazenda Demonstração", "--json"}));
    ASSERT_TRUE(imported.contains("id"));
    const int copy = imported["id"].get<int>();
    EXPECT_GT(copy, 3);
    // The farm already has a scenario of that name.
    EXPECT_NE(imported["name"].get<std::string>().find(" (1)"), std::string::npos) << imported;
    ExpectSameRun(Parse(RunCli({"run", std::to_string(key), "--json"})),
                  Parse(RunCli({"run", std::to_string(copy), "--json"})));
  }
  // Every lot, ration, technology, pasture and price was found in the library.
  for (const char* table : library) EXPECT_EQ(Rows(table), before[table]) << table;
}

TEST_F(ImportScenario, AnotherFarmGetsItsOwnPasturesAndRunsTheSame) {
  Sql("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, ID_MUNICIPIO, "
      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, MES_INICIO_AGUA_PADRAO) "
      "VALUES (7, 'Fazenda Vizinha', -20.4, -54.6, '83611', '5002704', 1, 5, 1, 10)");
  const long long pastures = Rows("CULTIVO"), plots = Rows("GLEBA"), lots = Rows("LOTE");
  const int copy = RoundTrip(2, "7");
  ASSERT_GT(copy, 0);
  // Scenario 2 grazes three pastures of the demonstration farm.
  EXPECT_EQ(Rows("CULTIVO"), pastures + 3);
  EXPECT_EQ(Rows("GLEBA"), plots + 3);
  EXPECT_EQ(Rows("LOTE"), lots);
  ExpectSameRun(Parse(RunCli({"run", "2", "--json"})), Parse(RunCli({"run", std::to_string(copy), "--json"})));
}

TEST_F(ImportScenario, ARefusedImportLeavesNothing) {
  const std::string file = File("cenario3.json");
  ASSERT_EQ(RunCli({"export-scenario", "3", file}).exitCode, 0);
  const long long scenarios = Rows("CENARIO"), diets = Rows("DIETA"), feeds = Rows("ALIMENTO");

  ExpectRefused(RunCli({"import-scenario", file, "--farm", "99", "--json"}), 1, "a fazenda \"99\" não existe");

  // A feedlot ration too poor in energy: a new ration is made for it, then
  // the plan check refuses the scenario and takes the ration back too.
  json document;
  std::ifstream(file) >> document;
  document["rations"][0]["composition"]["tdn"] = 40;
  const std::string poor = File("pobre.json");
  std::ofstream(poor) << document.dump();
  ExpectRefused(RunCli({"import-scenario", poor, "--farm", "1"}), 1, "abaixo do mínimo de 45 %");

  EXPECT_EQ(Rows("CENARIO"), scenarios);
  EXPECT_EQ(Rows("DIETA"), diets);
  EXPECT_EQ(Rows("ALIMENTO"), feeds);
}

}  // namespace
}  // namespace ostrelina::testing
