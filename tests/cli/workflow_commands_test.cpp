// `scenarios`, `run`, `reedit` and `compare` on the demonstration scenarios
// of a real database: listing, running by key or name, saving and taking a
// save back, cancelling with Ctrl+C, comparing, and the refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "support/kept_template.h"
#include "support/pdf_reader.h"

namespace ostrelina {
namespace {

using testing::ProgramResult;
using testing::RunCli;
using testing::RunCliAtTerminal;
namespace fs = std::filesystem;

const char* const kFeedlotName = "Terminação em confinamento (100 dias)";
const char* const kTwoYearsName = "Ciclo de dois anos com terminação em confinamento";

nlohmann::json Json(const ProgramResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return nlohmann::json::parse(result.out);
}

// Every test works on its own copy of one database made by `init` (with the
// demonstration farm and its three scenarios), kept in the build folder and
// made once per build of the program.
class CliWorkflow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "ostrelina-cli-workflow-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    suiteFolder_ = pattern;
    setenv("XDG_DATA_HOME", (suiteFolder_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (suiteFolder_ / "config").c_str(), 1);
    templateDb_ = testing::KeptTemplate(OSTRELINA_TEST_TEMPLATE_DIR, "cli-init",
                                        testing::TemplateFingerprint(OSTRELINA_SOURCE_DB_DIR, OSTRELINA_CLI_PATH),
                                        [](const std::string& file) {
                                          setenv("OSTRELINA_DB", file.c_str(), 1);
                                          const ProgramResult init = RunCli({"init"});
                                          EXPECT_EQ(init.exitCode, 0) << init.err;
                                          return init.exitCode == 0;
                                        });
    ASSERT_FALSE(templateDb_.empty()) << "init could not build the template database";
  }
  static void TearDownTestSuite() {
    unsetenv("OSTRELINA_DB");
    fs::remove_all(suiteFolder_);
  }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(templateDb_));
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    database_ = (suiteFolder_ / (std::string(test->name()) + ".fdb")).string();
    fs::copy_file(templateDb_, database_, fs::copy_options::overwrite_existing);
    fs::permissions(database_, fs::perms::owner_read | fs::perms::owner_write);
    setenv("OSTRELINA_DB", database_.c_str(), 1);
  }
  void TearDown() override { fs::remove(database_); }

  // Changes the database behind the program's back, through the engine's
  // own SQL tool.
  void Sql(const std::string& statement) {
    const std::string command = "isql-fb -user SYSDBA -password masterkey -q -bail '" + database_ + "' >/dev/null";
    FILE* isql = popen(command.c_str(), "w");
    ASSERT_NE(isql, nullptr);
    std::fprintf(isql, "%s;\nCOMMIT;\n", statement.c_str());
    ASSERT_EQ(pclose(isql), 0) << statement;
  }

  std::map<int, nlohmann::json> Scenarios() {
    std::map<int, nlohmann::json> byKey;
    for (const auto& s : Json(RunCli({"scenarios", "--json"}))) byKey[s["id"].get<int>()] = s;
    return byKey;
  }
  int Status(int key) { return Scenarios().at(key)["status"]["id"].get<int>(); }
  long long StoredResults() {
    const nlohmann::json info = Json(RunCli({"db-info", "--json"}));
    for (const auto& table : info["tables"]) {
      if (table["name"] == "RESULTADO") return table["rows"].get<long long>();
    }
    ADD_FAILURE() << "no RESULTADO table";
    return -1;
  }

  static inline fs::path suiteFolder_;
  static inline std::string templateDb_;
  std::string database_;
};

// A refusal: exit 1, nothing on stdout, the message on stderr.
void ExpectRefused(const ProgramResult& result, const std::string& fragment, const std::string& what) {
  EXPECT_EQ(result.exitCode, 1) << what << ": " << result.err;
  EXPECT_EQ(result.out, "") << what;
  EXPECT_EQ(result.err.rfind("ostrelina-cli: ", 0), 0u) << what << ": " << result.err;
  EXPECT_NE(result.err.find(fragment), std::string::npos) << what << ": " << result.err;
}

const nlohmann::json* WholeRunResult(const nlohmann::json& results, int id) {
  for (const auto& r : results["results"]) {
    if (r["id"] == id) return &r;
  }
  return nullptr;
}

TEST_F(CliWorkflow, ScenariosListsTheDemonstrationScenariosWithTheirStatus) {
  const auto list = Scenarios();
  ASSERT_EQ(list.size(), 3u);
  const std::map<int, std::string> names = {{1, "Recria a pasto com proteinado na seca"}, {2, kTwoYearsName},
                                            {3, kFeedlotName}};
  for (const auto& [key, name] : names) {
    const auto& s = list.at(key);
    EXPECT_EQ(s["name"], name);
    EXPECT_EQ(s["farm"]["id"], 1);
    EXPECT_EQ(s["type"]["id"], 1);
    EXPECT_EQ(s["status"]["id"], 2);
    EXPECT_EQ(s["status"]["name"], "Configurado");
  }
  EXPECT_EQ(list.at(3)["period"]["start"], "2026-06-01");
  EXPECT_EQ(list.at(3)["period"]["end"], "2026-09-09");

  const ProgramResult table = RunCli({"scenarios"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find(kFeedlotName), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("2 - Configurado"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("01/06/2026 a 09/09/2026"), std::string::npos) << table.out;
}

TEST_F(CliWorkflow, RunByNameOrKeyGivesTheSameResultsAndStoresNothing) {
  // The name in another letter case finds the scenario too.
  const auto byName = Json(RunCli({"run", "TERMINAÇÃO EM CONFINAMENTO (100 DIAS)", "--json"}));
  const auto byKey = Json(RunCli({"run", "3", "--json"}));
  EXPECT_EQ(byName, byKey);
  // The feedlot plan is one period of 100 days from 380 kg.
  ASSERT_EQ(byKey["periods"].size(), 1u);
  const nlohmann::json* gain = WholeRunResult(byKey, 5003);  // total weight gain
  ASSERT_NE(gain, nullptr);
  EXPECT_GT((*gain)["value"].get<double>(), 30);
  EXPECT_LT((*gain)["value"].get<double>(), 120);

  const ProgramResult table = RunCli({"run", "3"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out.rfind(std::string(kFeedlotName) + "\n01/06/2026 a 09/09/2026 (100 dias)\n", 0), 0u)
      << table.out;
  EXPECT_NE(table.out.find("Resultado geral"), std::string::npos);
  EXPECT_EQ(table.out.find("gravados"), std::string::npos);
  EXPECT_EQ(Status(3), 2);
  EXPECT_EQ(StoredResults(), 0);
}

TEST_F(CliWorkflow, SaveStoresTheResultsOnceAndReeditTakesThemBack) {
  const std::string series = database_ + ".series.txt";
  const ProgramResult saved = RunCli({"run", "3", "--save", "--json", "--series", series});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(nlohmann::json::parse(saved.out), Json(RunCli({"run", "3", "--json"})))
      << "saving does not change what is printed";
  EXPECT_NE(saved.err.find("Resultados gravados"), std::string::npos) << saved.err;
  std::ifstream file(series);
  std::string header;
  ASSERT_TRUE(std::getline(file, header)) << "no series file";
  EXPECT_EQ(header.rfind("Tempo", 0), 0u) << header;
  fs::remove(series);

  EXPECT_EQ(Status(3), 4);
  const long long stored = StoredResults();
  EXPECT_GT(stored, 100);
  EXPECT_EQ(Status(1), 2) << "only the scenario run was saved";

  // A second save would keep two sets of results: refused until re-edited.
  ExpectRefused(RunCli({"run", "3", "--save"}), "reedit", "second save");
  EXPECT_EQ(StoredResults(), stored);

  const ProgramResult reedit = RunCli({"reedit", kFeedlotName});
  ASSERT_EQ(reedit.exitCode, 0) << reedit.err;
  EXPECT_NE(reedit.out.find("2 - Configurado"), std::string::npos) << reedit.out;
  EXPECT_EQ(Status(3), 2);
  EXPECT_EQ(StoredResults(), 0);
  // Nothing is left to take back.
  ExpectRefused(RunCli({"reedit", "3"}), "não tem resultados gravados", "reedit of an unsaved scenario");

  // The text form says so on stdout, after the results.
  const ProgramResult again = RunCli({"run", "3", "--save"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("Resultados gravados: o cenário \"" + std::string(kFeedlotName) +
                           "\" está com status 4 - Gravado."),
            std::string::npos)
      << again.out;
  EXPECT_EQ(StoredResults(), stored);
}

TEST_F(CliWorkflow, ScenariosThatCannotRunAreRefusedAndNothingIsSaved) {
  ExpectRefused(RunCli({"run", "99", "--save"}), "nenhum cenário tem o código ou o nome \"99\"", "unknown key");
  ExpectRefused(RunCli({"run", "Terminação"}), "nenhum cenário", "a name that only begins the scenario's");
  ExpectRefused(RunCli({"reedit", "Cenário que não existe"}), "nenhum cenário", "reedit of an unknown name");

  Sql("DELETE FROM CENARIO_LOTE WHERE ID_CENARIO = 3");
  ExpectRefused(RunCli({"run", "3", "--save", "--json"}), "não tem lote de animais", "scenario without its lot");
  EXPECT_EQ(Status(3), 2);
  EXPECT_EQ(StoredResults(), 0);
}

TEST_F(CliWorkflow, AnOutputThatCannotBeWrittenIsRefusedBeforeTheSave) {
  // A folder as the series: refused before anything runs, so nothing is
  // saved and a retry is not refused as "already saved".
  ExpectRefused(RunCli({"run", "3", "--save", "--series", suiteFolder_.string()}), "é uma pasta", "folder");
  EXPECT_EQ(Status(3), 2);
  EXPECT_EQ(StoredResults(), 0);
  EXPECT_EQ(RunCli({"run", "3", "--save"}).exitCode, 0);
}

TEST_F(CliWorkflow, ARunTheModelEndsEarlyIsSavedOnlyWhenAskedFor) {
  // Pastures that grow nothing are grazed out in the first dry season.
  Sql("UPDATE CONFIG_AC_FORRAGEM SET TAXA_ACM_FORRAGEM = 0");
  const ProgramResult refused = RunCli({"run", "1", "--save", "--json"});
  EXPECT_EQ(refused.exitCode, 3) << refused.err;
  const nlohmann::json doc = nlohmann::json::parse(refused.out);
  ASSERT_TRUE(doc.contains("ended_early"));
  const int day = doc["ended_early"]["day"].get<int>();
  EXPECT_GT(day, 0);
  EXPECT_NE(refused.err.find("nada foi gravado"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find("Resultados gravados"), std::string::npos) << refused.err;
  EXPECT_EQ(Status(1), 2);
  EXPECT_EQ(StoredResults(), 0);

  EXPECT_EQ(RunCli({"run", "1", "--save-partial"}).exitCode, 2) << "--save-partial needs --save";

  const ProgramResult partial = RunCli({"run", "1", "--save", "--save-partial", "--json"});
  EXPECT_EQ(partial.exitCode, 3) << partial.err;
  EXPECT_EQ(nlohmann::json::parse(partial.out)["ended_early"]["day"], day);
  EXPECT_NE(partial.err.find("Resultados gravados"), std::string::npos) << partial.err;
  EXPECT_EQ(Status(1), 4);
  EXPECT_GT(StoredResults(), 100);
}

// Runs the program with stderr on a terminal, as a person would, sends
// Ctrl+C as soon as a progress line with `when` appears and collects what
// was printed.
ProgramResult RunInterrupted(const std::vector<std::string>& arguments, const std::string& when = "Simulando") {
  bool interrupted = false;
  ProgramResult result = RunCliAtTerminal(arguments, [&](const std::string& err, pid_t pid) {
    if (!interrupted && err.find(when) != std::string::npos) {
      kill(pid, SIGINT);
      interrupted = true;
    }
  });
  EXPECT_TRUE(interrupted) << "the program showed no progress";
  return result;
}

TEST_F(CliWorkflow, CtrlCCancelsTheRunCleanlyAndSavesNothing) {
  const ProgramResult result = RunInterrupted({"run", "2", "--save", "--json"});
  EXPECT_EQ(result.exitCode, 130) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Simulando"), std::string::npos) << result.err;
  // The demonstration run takes milliseconds: the interrupt may land on one
  // of its days, or after the last one, in the save, which then rolls back.
  // Either way the results are not stored (the window tests stop a run
  // half-way).
  EXPECT_NE(result.err.find("foi cancelada; nada foi gravado"), std::string::npos) << result.err;
  EXPECT_EQ(Status(2), 2);
  EXPECT_EQ(StoredResults(), 0);
}

TEST_F(CliWorkflow, CtrlCDuringTheSaveRollsItBack) {
  const ProgramResult result = RunInterrupted({"run", "2", "--save", "--json"}, "Gravando");
  EXPECT_EQ(result.exitCode, 130) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("ostrelina-cli: a gravação foi cancelada; nada foi gravado"), std::string::npos)
      << result.err;
  EXPECT_EQ(Status(2), 2);
  EXPECT_EQ(StoredResults(), 0);
}

// Two programs on one database at the same moment (two advisors, or a script
// beside the desktop program): both saves land, each whole.
TEST_F(CliWorkflow, TwoProgramsSaveDifferentScenariosAtOnce) {
  auto first = std::async(std::launch::async, [] { return RunCli({"run", "3", "--save"}); });
  auto second = std::async(std::launch::async, [] { return RunCli({"run", "1", "--save"}); });
  const ProgramResult a = first.get();
  const ProgramResult b = second.get();
  EXPECT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(Status(3), 4);
  EXPECT_EQ(Status(1), 4);
  EXPECT_EQ(Status(2), 2);
}

TEST_F(CliWorkflow, CompareRunsTheScenariosSideBySideWithTheFirstFirst) {
  const auto doc = Json(RunCli({"compare", "3", "1", kTwoYearsName, "--json"}));
  ASSERT_EQ(doc["scenarios"].size(), 3u);
  EXPECT_EQ(doc["scenarios"][0]["id"], 3);
  EXPECT_EQ(doc["scenarios"][1]["id"], 1);
  EXPECT_EQ(doc["scenarios"][2]["id"], 2);
  EXPECT_EQ(doc["variable"]["id"], 201);
  EXPECT_EQ(doc["variable"]["axis"], "Peso Vivo (kg)");

  // The summary holds each scenario's whole-run value, the same a run prints.
  const auto run3 = Json(RunCli({"run", "3", "--json"}));
  ASSERT_FALSE(doc["summary"].empty());
  int checked = 0;
  for (const auto& row : doc["summary"]) {
    ASSERT_EQ(row["values"].size(), 3u) << row;
    if (const nlohmann::json* r = WholeRunResult(run3, row["id"].get<int>())) {
      EXPECT_EQ(row["values"][0], (*r)["value"]) << row;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);

  // Live weight by day: from the lots' starting weights to the plans' ends.
  ASSERT_EQ(doc["series"].size(), 3u);
  const std::map<int, std::pair<double, int>> startAndLastDay = {{3, {380, 100}}, {1, {190, 183}}, {2, {190, 730}}};
  for (const auto& s : doc["series"]) {
    const auto& [start, lastDay] = startAndLastDay.at(s["scenario"].get<int>());
    ASSERT_FALSE(s["points"].empty());
    EXPECT_EQ(s["points"].front()[0], 0);
    EXPECT_NEAR(s["points"].front()[1].get<double>(), start, 1e-6);
    EXPECT_EQ(s["points"].back()[0], lastDay);
  }

  const auto intake = Json(RunCli({"compare", "1", "2", "--variable", "204", "--json"}));
  EXPECT_EQ(intake["variable"]["title"], "IMS");
  EXPECT_EQ(intake["series"].size(), 2u);
  EXPECT_NE(intake["series"][0]["points"], doc["series"][1]["points"]);

  const ProgramResult table = RunCli({"compare", "1", "3"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  const std::string firstLine = table.out.substr(0, table.out.find('\n'));
  EXPECT_LT(firstLine.find("Recria a pasto"), firstLine.find(kFeedlotName)) << firstLine;
  EXPECT_NE(table.out.find("\nPeso Vivo (kg)\n"), std::string::npos) << table.out;
  EXPECT_EQ(Status(1), 2);
  EXPECT_EQ(StoredResults(), 0);
}

TEST_F(CliWorkflow, CompareRefusesWhatItCannotCompare) {
  ExpectRefused(RunCli({"compare", "1", "2", "--variable", "999"}), "201 (Peso Vivo)", "unknown variable");
  ExpectRefused(RunCli({"compare", "1", "2", "--variable", "999"}), "2203 (IMS de Material Morto)",
                "unknown variable");
  ExpectRefused(RunCli({"compare", "1", "3", "1"}), "mais de uma vez", "a scenario twice");
  ExpectRefused(RunCli({"compare", "1", "99"}), "nenhum cenário", "unknown scenario");

  Sql("UPDATE CENARIO SET ID_TIPO_CENARIO = 3 WHERE ID_CENARIO = 2");
  ExpectRefused(RunCli({"compare", "1", "2"}), "mesmo tipo", "another type");
  // Alone of its type, with nothing chosen to compare with.
  ExpectRefused(RunCli({"compare", "2"}), "Não existem cenários para serem comparados!", "nothing to compare");
}

TEST_F(CliWorkflow, ReportWritesThePdfOfAStoredScenarioAndRefusesWhatItCannotReport) {
  const std::string pdf = (suiteFolder_ / "relatorio-2.pdf").string();
  const ProgramResult report = RunCli({"report", "2", "--pdf", pdf});
  ASSERT_EQ(report.exitCode, 0) << report.err;
  const int pages = testing::PdfPages(pdf);
  EXPECT_GE(pages, 3);
  std::string pageCount = std::to_string(pages);
  pageCount.insert(0, 1, '(');
  pageCount += " páginas)";
  EXPECT_NE(report.out.find(pageCount), std::string::npos) << report.out;
  const std::string text = testing::PdfText(pdf);
  for (const char* expected : {"Ciclo de dois anos com terminação em confinamento", "01/05/2026 a 30/04/2028",
                               "Fazenda", "Resultados do ciclo"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(Status(2), 2) << "a report stores nothing";

  const std::string missing = (suiteFolder_ / "nao-gravado.pdf").string();
  ExpectRefused(RunCli({"report", "99", "--pdf", missing}), "nenhum cenário", "unknown scenario");
  ExpectRefused(RunCli({"report", "2", "--pdf", (suiteFolder_ / "sem-pasta" / "r.pdf").string()}), "--pdf",
                "a folder that does not exist");
  Sql("UPDATE CENARIO SET ID_TIPO_CENARIO = 3 WHERE ID_CENARIO = 2");
  ExpectRefused(RunCli({"report", "2", "--pdf", missing}), "recria/engorda", "a scenario that is not simulated");
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(CliWorkflow, CompareASavedGroupAndWriteItsReport) {
  Sql("INSERT INTO GRUPO_COMPARACAO (ID_GRUPO_COMPARACAO, DESCR_GRUPO) VALUES (7, 'Demonstração')");
  for (int scenario : {1, 2, 3}) {
    Sql("INSERT INTO GRUPO_COMP_CENARIO (ID_GRUPO_COMPARACAO, ID_CENARIO) VALUES (7, " + std::to_string(scenario) + ")");
  }
  const std::string pdf = (suiteFolder_ / "comparacao.pdf").string();
  const ProgramResult byGroup = RunCli({"compare", "--group", "demonstração", "--json", "--pdf", pdf});
  ASSERT_EQ(byGroup.exitCode, 0) << byGroup.err;
  // The same comparison as naming the scenarios, the report beside it.
  EXPECT_EQ(Json(byGroup), Json(RunCli({"compare", "1", "2", "3", "--json"})));
  EXPECT_NE(byGroup.err.find("comparacao.pdf"), std::string::npos) << byGroup.err;
  const std::string text = testing::PdfText(pdf);
  for (const char* expected : {"Comparação de Cenários", "Grupo: Demonstração", "Recria a pasto com proteinado na seca",
                               "Ciclo de dois anos com terminação em confinamento",
                               "Terminação em confinamento (100 dias)"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }

  ExpectRefused(RunCli({"compare", "--group", "Nenhum"}), "nenhum grupo", "unknown group");
  ExpectRefused(RunCli({"compare"}), "um dos dois", "neither scenarios nor a group");
  ExpectRefused(RunCli({"compare", "1", "--group", "Demonstração"}), "um dos dois", "both");
}

// The what-if analysis of a stored scenario: at the break-even sale price
// that `run` reports, the margin is zero; the purchase price moves the
// margin real for real; the best point and every point's state are given.
TEST_F(CliWorkflow, WhatIfRunsTheStoredScenarioOverARange) {
  const nlohmann::json run = Json(RunCli({"run", "3", "--json"}));
  const nlohmann::json* breakEven = WholeRunResult(run, 5064);
  const nlohmann::json* margin = WholeRunResult(run, 5024);
  ASSERT_NE(breakEven, nullptr);
  ASSERT_NE(margin, nullptr);
  const double price = (*breakEven)["value"].get<double>();
  ASSERT_GT(price, 0);

  const nlohmann::json atBreakEven = Json(RunCli({"whatif", "3", "--input", "sale-price", "--from", std::to_string(price),
                                                  "--to", std::to_string(price), "--steps", "1", "--json"}));
  ASSERT_EQ(atBreakEven["points"].size(), 1u);
  EXPECT_NEAR(atBreakEven["points"][0]["values"]["gross-margin"].get<double>(), 0, 0.01);

  const nlohmann::json bought = Json(RunCli({"whatif", kFeedlotName, "--input", "purchase-price", "--from", "2000",
                                             "--to", "3000", "--steps", "3", "--threads", "2", "--json"}));
  EXPECT_EQ(bought["scenario"], kFeedlotName);
  EXPECT_EQ(bought["threads"], 2);
  EXPECT_EQ(bought["cancelled"], false);
  ASSERT_EQ(bought["points"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const nlohmann::json& p = bought["points"][i];
    EXPECT_EQ(p["state"], "finished");
    EXPECT_EQ(p["x"].get<double>(), 2000 + 500.0 * i);
    EXPECT_NEAR(p["values"]["gross-margin"].get<double>(),
                bought["points"][0]["values"]["gross-margin"].get<double>() - 500.0 * i, 1e-6);
  }
  for (const auto& o : bought["outputs"]) {
    if (o["key"] == "gross-margin") {
      EXPECT_EQ(o["best_point"], 0);
    }
    if (o["key"] == "herbage-residual") {
      EXPECT_TRUE(o["best_point"].is_null()) << "a feedlot leaves no pasture";
    }
  }

  // For people: a table with the best values starred.
  const ProgramResult table =
      RunCli({"whatif", "3", "--input", "purchase-price", "--from", "2000", "--to", "3000", "--steps", "3"});
  EXPECT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find("Análise de sensibilidade: Preço de compra"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find(" *"), std::string::npos);
  EXPECT_NE(table.out.find("concluída"), std::string::npos);
}

TEST_F(CliWorkflow, WhatIfRefusesWhatItCannotVary) {
  const ProgramResult help = RunCli({"whatif", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* input : {"animals", "supplement", "initial-weight", "purchase-price", "sale-price",
                            "grazing-efficiency", "feedlot-days"}) {
    EXPECT_NE(help.out.find(input), std::string::npos) << input;
  }
  ExpectRefused(RunCli({"whatif", "3", "--input", "weather", "--from", "1", "--to", "2"}), "entrada desconhecida",
                "unknown input");
  ExpectRefused(RunCli({"whatif", "3", "--input", "grazing-efficiency", "--from", "40", "--to", "80"}),
                "não tem período de pastejo", "a feedlot has no grazing");
  ExpectRefused(RunCli({"whatif", "--input", "animals", "--from", "1", "--to", "2"}), "informe o cenário",
                "no scenario");
  ExpectRefused(RunCli({"whatif", "3", "--input", "animals", "--to", "2"}), "--from", "no range");
  ExpectRefused(RunCli({"whatif", "3", "--input", "sale-price", "--from", "280", "--to", "300", "--input2",
                        "sale-price", "--from2", "1", "--to2", "2"}),
                "diferentes", "the same input twice");
}

}  // namespace
}  // namespace ostrelina
