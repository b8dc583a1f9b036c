// `ostrelina-cli run-file`: the shipped scenario files run end to end, the
// results, the stored series and the state file they leave, and the refusal
// of bad files and unwritable output paths.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "support/pdf_reader.h"

namespace ostrelina {
namespace {

using testing::ProgramResult;
using testing::RunCli;
using testing::RunCliAtTerminal;

const char* const kFeedlot = "terminacao-confinamento.json";
const char* const kTwoYears = "recria-engorda-dois-anos.json";

std::string ExamplePath(const std::string& name) {
  return std::string(OSTRELINA_EXAMPLES_DIR) + "/scenarios/" + name;
}

nlohmann::json ReadExample(const std::string& name) {
  std::ifstream in(ExamplePath(name));
  return nlohmann::json::parse(in);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A path in the test's temporary folder, empty at the start and removed (with
// any staging file beside it) afterwards.
class TempPath {
 public:
  explicit TempPath(const std::string& name) : path_(::testing::TempDir() + "run-file-" + name) { Clear(); }
  TempPath(const std::string& name, const std::string& text) : TempPath(name) { std::ofstream(path_) << text; }
  ~TempPath() { Clear(); }
  const std::string& Path() const { return path_; }

 private:
  void Clear() const {
    std::remove(path_.c_str());
    std::remove((path_ + ".tmp").c_str());
  }
  std::string path_;
};

// Lines of a text whose lines end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// A number written with a decimal comma; NaN when the text is not one.
double CommaNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

// The value of the result `id` in a list of results; NaN when it is absent.
const nlohmann::json* FindResult(const nlohmann::json& results, int id) {
  for (const auto& r : results)
    if (r["id"] == id) return &r;
  return nullptr;
}

double Value(const nlohmann::json& results, int id) {
  const nlohmann::json* r = FindResult(results, id);
  if (!r) {
    ADD_FAILURE() << "no result " << id;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return (*r)["value"].get<double>();
}

std::string Text(const nlohmann::json& results, int id) {
  const nlohmann::json* r = FindResult(results, id);
  if (!r) {
    ADD_FAILURE() << "no result " << id;
    return "";
  }
  return (*r)["value"].get<std::string>();
}

nlohmann::json RunJson(const std::vector<std::string>& args) {
  const ProgramResult result = RunCli(args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The whole of stdout is one JSON document: parse refuses anything after it.
  return nlohmann::json::parse(result.out);
}

// The cells of the table line that starts with `label` after `section`
// (cells are separated by two or more blanks); empty when there is none.
std::vector<std::string> TableRow(const std::string& out, const std::string& section, const std::string& label) {
  const size_t from = out.find(section);
  if (from == std::string::npos) return {};
  std::istringstream lines(out.substr(from));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(label + "  ", 0) != 0) continue;
    std::vector<std::string> cells;
    static const std::regex gap(" {2,}");
    for (std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end; it != end; ++it) cells.push_back(*it);
    return cells;
  }
  return {};
}

// The header line of the per-period table; empty when there is none.
std::string PerPeriodHeader(const std::string& out) {
  const std::string title = "Resultado por período";
  const size_t at = out.rfind(title, 0) == 0 ? 0 : out.find("\n" + title);
  if (at == std::string::npos) return "";
  const size_t begin = at == 0 ? 0 : at + 1;
  return out.substr(begin, out.find('\n', begin) - begin);
}


// --- JSON results ----------------------------------------------------------

TEST(CliRunFile, JsonOfTheFeedlotHoldsCatalogueResultsAndOnePeriod) {
  const auto doc = RunJson({"run-file", ExamplePath(kFeedlot), "--json"});
  ASSERT_TRUE(doc.is_object());
  ASSERT_EQ(doc.size(), 2u);
  ASSERT_TRUE(doc["results"].is_array());
  ASSERT_EQ(doc["periods"].size(), 1u);
  const auto& run = doc["results"];
  const auto& period = doc["periods"][0]["results"];
  ASSERT_FALSE(run.empty());
  ASSERT_FALSE(period.empty());

  static const std::regex iso(R"(\d{4}-\d{2}-\d{2})");
  for (const auto* list : {&run, &period}) {
    for (const auto& r : *list) {
      ASSERT_EQ(r.size(), 5u) << r.dump();
      EXPECT_TRUE(r["id"].is_number_integer()) << r.dump();
      EXPECT_TRUE(r["name"].is_string() && r["print_name"].is_string() && r["unit"].is_string()) << r.dump();
      const auto& v = r["value"];
      if (v.is_string()) {
        EXPECT_TRUE(std::regex_match(v.get<std::string>(), iso)) << r.dump();
      } else {
        ASSERT_TRUE(v.is_number()) << r.dump();
        EXPECT_TRUE(std::isfinite(v.get<double>())) << r.dump();
      }
    }
  }

  const nlohmann::json* gain = FindResult(run, 5002);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ((*gain)["name"], "GANHO_MEDIO_DIARIO");
  EXPECT_EQ((*gain)["print_name"], "Ganho Médio Diário Geral");
  EXPECT_EQ((*gain)["unit"], "kg/dia");
  const nlohmann::json* days = FindResult(run, 5038);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ((*days)["name"], "DURACAO_TOTAL");
  EXPECT_EQ((*days)["print_name"], "Período Simulado");
  EXPECT_EQ((*days)["unit"], "dias");

  // 1 July to 9 October 2026: 100 days, one feeding period.
  for (const auto* list : {&run, &period}) {
    EXPECT_EQ(Text(*list, 5200), "2026-07-01");
    EXPECT_EQ(Text(*list, 5201), "2026-10-09");
  }
  EXPECT_EQ(Value(run, 5038), 100);
  EXPECT_EQ(Value(period, 5039), 100);

  // The lot enters at 420 kg; the run's gain is the period's gain.
  EXPECT_NEAR(Value(run, 5236), 420, 1e-9);
  EXPECT_NEAR(Value(period, 5043), 420, 1e-9);
  const double finalLW = Value(run, 5237);
  EXPECT_GT(finalLW, 420);
  EXPECT_NEAR(Value(period, 5044), finalLW, 1e-9);
  EXPECT_NEAR(Value(run, 5003), finalLW - 420, 1e-9);
  EXPECT_NEAR(Value(run, 5002), (finalLW - 420) / 100, 1e-12);
  EXPECT_NEAR(Value(period, 5239), (finalLW - 420) / 100, 1e-12);
}

TEST(CliRunFile, WholeRunResultsLeaveOutPerPeriodNutrientRows) {
  // The nutrient rows are closed per period only; some start from small
  // catalogue counters (0, 1, 2, ...) that are no result of the run.
  for (const char* example : {kFeedlot, kTwoYears}) {
    const auto doc = RunJson({"run-file", ExamplePath(example), "--json"});
    for (const auto& r : doc["results"]) {
      const int id = r["id"].get<int>();
      EXPECT_FALSE(id >= 5240 && id <= 5319) << example << ": " << r.dump();
    }
    for (const auto& p : doc["periods"]) {
      EXPECT_NE(FindResult(p["results"], 5300), nullptr) << example;
      EXPECT_NE(FindResult(p["results"], 5319), nullptr) << example;
    }
  }
}

TEST(CliRunFile, FeedlotResultsFollowTheRationAndCostsOfTheFile) {
  const auto doc = RunJson({"run-file", ExamplePath(kFeedlot), "--json"});
  const auto& run = doc["results"];
  const auto& period = doc["periods"][0]["results"];

  // The ration is all the mob eats: TDN 73, CP 13.5 % DM, degradable
  // protein 64 % of CP = 8.64 % DM, Ca/P 0.65/0.38.
  EXPECT_NEAR(Value(period, 5224), 73, 1e-9);
  EXPECT_NEAR(Value(period, 5233), 73, 1e-9);
  EXPECT_NEAR(Value(period, 5234), 13.5, 1e-9);
  EXPECT_NEAR(Value(period, 5235), 13.5 * 64 / 100, 1e-9);
  EXPECT_NEAR(Value(period, 5062), 0.65 / 0.38, 1e-12);
  EXPECT_NEAR(Value(run, 5062), 0.65 / 0.38, 1e-12);
  EXPECT_NEAR(Value(run, 5054), 52, 1e-12);
  // No pasture in the feedlot: the pasture results are not given.
  for (int id : {5203, 5222, 5229, 5051}) EXPECT_EQ(Value(period, id), -1) << id;

  // Feed at 720 R$ per tonne as fed, 58 % DM; the as-fed intake is the DM
  // intake over 0.58.
  const double dmIntake = Value(run, 5007);
  EXPECT_GT(dmIntake, 0);
  EXPECT_NEAR(Value(run, 5050), dmIntake, 1e-6);
  EXPECT_NEAR(Value(run, 5041), dmIntake * 100 / 58, 1e-6);
  const double feedCost = Value(run, 5020);
  EXPECT_NEAR(feedCost, dmIntake * (720 * 100.0 / 58) / 1000, 1e-6);
  // Beyond the feed: 1.10 R$ operating cost and 0.09 R$ of monensin per
  // head and day, for 100 days.
  EXPECT_NEAR(Value(run, 5022) - feedCost, (1.10 + 0.09) * 100, 1e-6);
  EXPECT_NEAR(Value(run, 5016), feedCost / 100, 1e-9);
  EXPECT_NEAR(Value(run, 5017), Value(run, 5022) / 100, 1e-9);
}

TEST(CliRunFile, TwoYearPlanGivesFiveChainedPeriods) {
  const auto doc = RunJson({"run-file", ExamplePath(kTwoYears), "--json"});
  const auto& run = doc["results"];
  const auto& periods = doc["periods"];
  ASSERT_EQ(periods.size(), 5u);

  struct Expected {
    const char* start;
    const char* end;
    double days;
    double stocking;  // 80 head on 32 ha or on 20 ha; -1 in the feedlot
  };
  const Expected expected[] = {
      {"2026-05-01", "2026-11-01", 184, 80.0 / 32}, {"2026-11-01", "2027-05-01", 181, 80.0 / 20},
      {"2027-05-01", "2027-11-01", 184, 80.0 / 32}, {"2027-11-01", "2028-02-01", 92, 80.0 / 20},
      {"2028-02-01", "2028-04-30", 89, -1},
  };
  double totalDays = 0;
  for (size_t p = 0; p < 5; ++p) {
    const auto& r = periods[p]["results"];
    EXPECT_EQ(Text(r, 5200), expected[p].start) << p;
    EXPECT_EQ(Text(r, 5201), expected[p].end) << p;
    EXPECT_EQ(Value(r, 5039), expected[p].days) << p;
    EXPECT_NEAR(Value(r, 5051), expected[p].stocking, 1e-9) << p;
    totalDays += Value(r, 5039);
    if (p > 0) {
      EXPECT_NEAR(Value(r, 5043), Value(periods[p - 1]["results"], 5044), 1e-9) << p;
    }
  }
  EXPECT_EQ(Value(run, 5038), totalDays);
  EXPECT_EQ(totalDays, 730);
  EXPECT_EQ(Text(run, 5200), "2026-05-01");
  EXPECT_EQ(Text(run, 5201), "2028-04-30");
  EXPECT_NEAR(Value(run, 5236), 190, 1e-9);
  EXPECT_NEAR(Value(run, 5237), Value(periods[4]["results"], 5044), 1e-9);
  // Four grazed periods at 2.5 and 4 head/ha.
  EXPECT_NEAR(Value(run, 5223), (2.5 + 4 + 2.5 + 4) / 4, 1e-9);
  // The first paddock starts with 1500 + 2600 + 1500 kg DM/ha.
  EXPECT_NEAR(Value(run, 5048), 5600, 1e-9);

  // Supplement: 0.2 kg as fed of the 90 % DM protein supplement, then none,
  // then 2.0 kg of the 88 % DM one, none, and the feedlot ration at will.
  const auto& p1 = periods[0]["results"];
  const auto& p2 = periods[1]["results"];
  const auto& p3 = periods[2]["results"];
  const auto& p5 = periods[4]["results"];
  EXPECT_NEAR(Value(p1, 5232), 0.2 * 0.90, 1e-9);
  EXPECT_NEAR(Value(p3, 5232), 2.0 * 0.88, 1e-9);
  EXPECT_NEAR(Value(p2, 5232), 0, 1e-12);
  EXPECT_GT(Value(p5, 5232), 0);
  // Contents of what was fed in the trough; none in the grazing-only periods.
  EXPECT_NEAR(Value(p1, 5233), 66, 1e-9);
  EXPECT_NEAR(Value(p3, 5233), 78, 1e-9);
  EXPECT_NEAR(Value(p5, 5233), 73, 1e-9);
  EXPECT_EQ(Value(p2, 5233), -1);
  EXPECT_EQ(Value(periods[3]["results"], 5233), -1);
  // Pasture contents while grazing; none in the feedlot.
  EXPECT_GT(Value(p2, 5229), 0);
  EXPECT_EQ(Value(p5, 5229), -1);
}

// --- tables ----------------------------------------------------------------

TEST(CliRunFile, TablesShowPortugueseNamesUnitsAndNumbers) {
  const ProgramResult result = RunCli({"run-file", ExamplePath(kFeedlot)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string& out = result.out;
  const size_t wholeRun = out.find("\nResultado geral");
  ASSERT_NE(wholeRun, std::string::npos) << out;
  const std::string header = PerPeriodHeader(out);
  EXPECT_NE(header.find("Período 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("Período 2"), std::string::npos);

  // Per period: name, unit, value.
  using Row = std::vector<std::string>;
  EXPECT_EQ(TableRow(out, "Resultado por período", "Duração do Período"), (Row{"Duração do Período", "dias", "100,00"}));
  EXPECT_EQ(TableRow(out, "Resultado por período", "PV Inicial"), (Row{"PV Inicial", "kg", "420,00"}));
  EXPECT_EQ(TableRow(out, "Resultado por período", "Teor de NDT do Suplemento"),
            (Row{"Teor de NDT do Suplemento", "% da MS", "73,00"}));
  EXPECT_EQ(TableRow(out, "Resultado por período", "Data Inicial"), (Row{"Data Inicial", "01/07/2026"}));
  // A pasture result of the feedlot is not given.
  EXPECT_EQ(TableRow(out, "Resultado por período", "Massa Média de Forragem"),
            (Row{"Massa Média de Forragem", "kg MS/ha", "—"}));

  // Whole run: name, value, unit.
  EXPECT_EQ(TableRow(out, "Resultado geral", "Período Simulado"), (Row{"Período Simulado", "100,00", "dias"}));
  EXPECT_EQ(TableRow(out, "Resultado geral", "Peso Vivo Inicial"), (Row{"Peso Vivo Inicial", "420,00", "kg"}));
  EXPECT_EQ(TableRow(out, "Resultado geral", "Relação Cálcio/Fósforo"), (Row{"Relação Cálcio/Fósforo", "1,71", "-"}));
  EXPECT_EQ(TableRow(out, "Resultado geral", "Data Final"), (Row{"Data Final", "09/10/2026"}));
  const Row gain = TableRow(out, "Resultado geral", "Ganho Médio Diário Geral");
  ASSERT_EQ(gain.size(), 3u) << out;
  EXPECT_TRUE(std::regex_match(gain[1], std::regex(R"(\d,\d\d)"))) << gain[1];
  EXPECT_EQ(gain[2], "kg/dia");
  // More than a tonne of feed per head: thousands with a dot.
  const Row asFed = TableRow(out, "Resultado geral", "IMO Acumulada no Cocho");
  ASSERT_EQ(asFed.size(), 3u) << out;
  EXPECT_TRUE(std::regex_match(asFed[1], std::regex(R"(1\.\d{3},\d\d)"))) << asFed[1];
  // Nutrient rows belong to the periods only.
  EXPECT_TRUE(TableRow(out, "Resultado geral", "Exigência de FDA").empty()) << out.substr(wholeRun);
  EXPECT_TRUE(TableRow(out, "Resultado geral", "Vitamina E a Suplementar").empty()) << out.substr(wholeRun);
}

TEST(CliRunFile, TableOfTheTwoYearPlanHasAColumnPerPeriod) {
  const ProgramResult result = RunCli({"run-file", ExamplePath(kTwoYears)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> days = TableRow(result.out, "Resultado por período", "Duração do Período");
  EXPECT_EQ(days, (std::vector<std::string>{"Duração do Período", "dias", "184,00", "181,00", "184,00", "92,00", "89,00"}));
  const std::string header = PerPeriodHeader(result.out);
  EXPECT_NE(header.find("Período 5"), std::string::npos) << header;
  EXPECT_EQ(header.find("Período 6"), std::string::npos) << header;
}

// --- output files ----------------------------------------------------------

TEST(CliRunFile, SeriesFileHasTheStoreLayout) {
  const TempPath series("series.txt", "an older file, to be replaced\n");
  const auto doc = RunJson({"run-file", ExamplePath(kFeedlot), "--json", "--series", series.Path()});
  EXPECT_FALSE(Exists(series.Path() + ".tmp"));
  const std::string text = ReadFile(series.Path());
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(text.find("older"), std::string::npos);
  const std::vector<std::string> lines = CrLfLines(text);

  // Names: "Tempo;" then each series' name followed by ";".
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(lines[0].rfind("Tempo;", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].back(), ';');
  const std::vector<std::string> names = Fields(lines[0], ';');
  const size_t columns = names.size() - 1;  // the empty field after the last ";"
  ASSERT_GT(columns, 2u);
  EXPECT_EQ(names[1], "Peso");
  // Units: the time unit, then one unit per series, also ending with ";".
  ASSERT_EQ(lines[1].rfind("Dias;", 0), 0u) << lines[1];
  EXPECT_EQ(lines[1].back(), ';');
  EXPECT_EQ(Fields(lines[1], ';').size(), names.size());
  EXPECT_EQ(Fields(lines[1], ';')[1], "kg");

  // One record for the start, one per day of the 100, and the final state
  // stored once more at the end.
  const std::vector<std::string> data(lines.begin() + 2, lines.end());
  ASSERT_EQ(data.size(), 100u + 2u);
  for (size_t i = 0; i < data.size(); ++i) {
    ASSERT_NE(data[i].back(), ';') << "record " << i;
    const std::vector<std::string> fields = Fields(data[i], ';');
    ASSERT_EQ(fields.size(), columns) << "record " << i;
    for (const auto& f : fields) ASSERT_FALSE(std::isnan(CommaNumber(f))) << "record " << i << ": " << f;
    EXPECT_EQ(CommaNumber(fields[0]), i < 101 ? static_cast<double>(i) : 100.0) << "record " << i;
  }
  EXPECT_EQ(data[100], data[101]);
  // Live weight: from the lot's entry weight to the run's final weight.
  EXPECT_EQ(CommaNumber(Fields(data.front(), ';')[1]), 420);
  EXPECT_NEAR(CommaNumber(Fields(data.back(), ';')[1]), Value(doc["results"], 5237), 1e-9);
}

TEST(CliRunFile, StateFileHoldsMobPaddocksRationsAndTechnologiesInOrder) {
  const TempPath state("state.txt");
  const ProgramResult result = RunCli({"run-file", ExamplePath(kTwoYears), "--state", state.Path()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(Exists(state.Path() + ".tmp"));
  const std::string text = ReadFile(state.Path());

  // Each expected line, found after the one before it.
  const char* const inOrder[] = {
      // the mob
      "\r\nInitial LW = 190\r\n", "\r\nMatureLW = 628,3\r\n", "\r\nCarcass dressing = 52\r\n",
      "\r\nMaintenance Adjust = 0,9\r\n", "\r\nDMI Parameter = 1,15\r\n",
      // the paddocks
      "\r\nPasture Id = 1\r\n", "\r\nPasture área = 32\r\n", "\r\nPasture Id = 2\r\n", "\r\nPasture área = 20\r\n",
      // the rations; the feedlot's 3 % losses leave 0.97 of ration 20
      "\r\nId = 10\r\n", "\r\nPrice = 2350\r\n", "\r\nId = 11\r\n", "\r\nId = 20\r\n", "\r\nPrice = 720\r\n",
      "\r\nSupplement Utilization = 0,97\r\n", "\r\nTDN = 73\r\n",
      // the ionophore from 1 February 2028 (day 641) to the end (day 730)
      "\r\nStart Time 641\r\n", "\r\nEnd Time 730\r\n", "\r\nDaily Cost 0,09\r\n", "\r\nDMI Mult 0,97\r\n",
      "\r\nRumen Eff Mult 1,05\r\n"};
  size_t at = 0;
  for (const char* line : inOrder) {
    const size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
    at = found + 1;
  }
}

TEST(CliRunFile, TheSameFileGivesTheSameBytes) {
  const TempPath first("same-1.txt");
  const TempPath second("same-2.txt");
  const ProgramResult a = RunCli({"run-file", ExamplePath(kTwoYears), "--json", "--series", first.Path()});
  const ProgramResult b = RunCli({"run-file", ExamplePath(kTwoYears), "--json", "--series", second.Path()});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  const std::string series = ReadFile(first.Path());
  EXPECT_FALSE(series.empty());
  EXPECT_EQ(series, ReadFile(second.Path()));
  const ProgramResult tableA = RunCli({"run-file", ExamplePath(kTwoYears)});
  const ProgramResult tableB = RunCli({"run-file", ExamplePath(kTwoYears)});
  ASSERT_EQ(tableA.exitCode, 0) << tableA.err;
  EXPECT_FALSE(tableA.out.empty());
  EXPECT_EQ(tableA.out, tableB.out);
}

TEST(CliRunFile, ProgressAtATerminalStaysOffStdout) {
  const ProgramResult result = RunCliAtTerminal({"run-file", ExamplePath(kTwoYears), "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("Simulando..."), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("100%"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.find("Simulando"), std::string::npos);
  const auto doc = nlohmann::json::parse(result.out);
  EXPECT_EQ(doc["periods"].size(), 5u);
}

// --- refusals --------------------------------------------------------------

// A refused run: failure status, nothing on stdout, one message on stderr
// holding every expected fragment.
void ExpectRefused(const ProgramResult& result, const std::vector<std::string>& fragments, const std::string& what) {
  EXPECT_NE(result.exitCode, 0) << what;
  EXPECT_EQ(result.out, "") << what;
  const std::string prefix = "ostrelina-cli: ";
  EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << what << ": " << result.err;
  EXPECT_EQ(result.err.find(prefix, 1), std::string::npos) << what << ": more than one message: " << result.err;
  EXPECT_FALSE(result.err.empty() || result.err.back() != '\n') << what << ": " << result.err;
  for (const auto& f : fragments) EXPECT_NE(result.err.find(f), std::string::npos) << what << ": " << result.err;
}

TEST(CliRunFile, RefusesABadFileWithOneMessageAndLeavesNoOutputFiles) {
  struct Case {
    const char* what;
    const char* example;
    std::function<void(nlohmann::json&)> spoil;  // empty: the raw text below
    const char* rawText;
    std::vector<std::string> fragments;
  };
  const Case cases[] = {
      {"malformed JSON", nullptr, {}, R"({"name": "Terminação", "animals": {)", {"JSON válido"}},
      {"missing field", kFeedlot, [](auto& d) { d["animals"].erase("initial_weight"); }, nullptr,
       {"\"animals.initial_weight\"", "obrigatório"}},
      {"text for a number", kFeedlot, [](auto& d) { d["animals"]["initial_weight"] = "420"; }, nullptr,
       {"\"animals.initial_weight\"", "número"}},
      {"unknown paddock", kTwoYears, [](auto& d) { d["feeding_plan"][1]["paddock"] = 7; }, nullptr,
       {"\"feeding_plan[1].paddock\"", "7"}},
      {"unknown feedlot ration", kFeedlot, [](auto& d) { d["feeding_plan"][0]["ration"] = 99; }, nullptr,
       {"\"feeding_plan[0].ration\"", "99"}},
      {"unknown supplement", kTwoYears, [](auto& d) { d["feeding_plan"][0]["supplement"] = 12; }, nullptr,
       {"\"feeding_plan[0].supplement\"", "12"}},
      {"ration on a grazing record", kTwoYears, [](auto& d) { d["feeding_plan"][1]["ration"] = 20; }, nullptr,
       {"\"feeding_plan[1].ration\""}},
      {"feeding dates out of order", kTwoYears,
       [](auto& d) { d["feeding_plan"][2]["start_date"] = "2026-10-01"; }, nullptr,
       {"\"feeding_plan[2].start_date\""}},
      {"feedlot ration below 45 % TDN", kFeedlot,
       [](auto& d) { d["rations"][0]["composition"]["tdn"] = 44.9; }, nullptr, {"ração 20", "44,9", "45"}},
  };
  const TempPath series("refused-series.txt");
  const TempPath state("refused-state.txt");
  for (const auto& c : cases) {
    std::string text = c.rawText ? c.rawText : "";
    if (c.spoil) {
      nlohmann::json doc = ReadExample(c.example);
      c.spoil(doc);
      text = doc.dump(2);
    }
    const TempPath file("refused.json", text);
    const ProgramResult result =
        RunCli({"run-file", file.Path(), "--json", "--series", series.Path(), "--state", state.Path()});
    ExpectRefused(result, c.fragments, c.what);
    EXPECT_FALSE(Exists(series.Path())) << c.what;
    EXPECT_FALSE(Exists(state.Path())) << c.what;
    EXPECT_FALSE(Exists(series.Path() + ".tmp")) << c.what;
    EXPECT_FALSE(Exists(state.Path() + ".tmp")) << c.what;
  }

  const std::string missing = ::testing::TempDir() + "run-file-no-such-scenario.json";
  ExpectRefused(RunCli({"run-file", missing, "--series", series.Path()}), {"não foi possível abrir", missing},
                "missing file");
  EXPECT_FALSE(Exists(series.Path()));
}

TEST(CliRunFile, TheTdnFloorHoldsForFeedlotRationsOnly) {
  // Exactly 45 % TDN in the feedlot is enough.
  nlohmann::json feedlot = ReadExample(kFeedlot);
  feedlot["rations"][0]["composition"]["tdn"] = 45;
  const TempPath atFloor("tdn-45.json", feedlot.dump());
  const auto doc = RunJson({"run-file", atFloor.Path(), "--json"});
  ASSERT_EQ(doc["periods"].size(), 1u);
  EXPECT_NEAR(Value(doc["periods"][0]["results"], 5233), 45, 1e-9);

  // A poor supplement on pasture is no feedlot ration.
  nlohmann::json grazing = ReadExample(kTwoYears);
  for (auto& r : grazing["rations"])
    if (r["code"] == 10) r["composition"]["tdn"] = 40;
  const TempPath poorSupplement("tdn-supplement.json", grazing.dump());
  const auto run = RunJson({"run-file", poorSupplement.Path(), "--json"});
  ASSERT_EQ(run["periods"].size(), 5u);
  EXPECT_NEAR(Value(run["periods"][0]["results"], 5233), 40, 1e-9);
}

TEST(CliRunFile, AnUnwritableOutputPathLeavesNoFileAndNoResults) {
  const std::string unwritable = "/nonexistent-dir/x.txt";
  const TempPath series("unwritable-series.txt");
  const TempPath state("unwritable-state.txt");
  struct Case {
    const char* what;
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {"series", {"--series", unwritable}},
      {"state", {"--state", unwritable}},
      {"state after a good series", {"--series", series.Path(), "--state", unwritable}},
      {"series before a good state", {"--series", unwritable, "--state", state.Path()}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"run-file", ExamplePath(kFeedlot), "--json"};
    args.insert(args.end(), c.outputs.begin(), c.outputs.end());
    ExpectRefused(RunCli(args), {"\"" + unwritable + "\""}, c.what);
    EXPECT_FALSE(Exists(unwritable)) << c.what;
    EXPECT_FALSE(Exists(series.Path())) << c.what;
    EXPECT_FALSE(Exists(series.Path() + ".tmp")) << c.what;
    EXPECT_FALSE(Exists(state.Path())) << c.what;
    EXPECT_FALSE(Exists(state.Path() + ".tmp")) << c.what;
  }
}

}  // namespace
}  // namespace ostrelina

namespace ostrelina {
namespace {

// The report of a scenario file: its name and period in the PDF, the run's
// results unchanged on stdout, and a PDF that cannot be written refused
// before the run with nothing left behind.
TEST(CliRunFile, PdfHoldsTheReportOfTheFileBesideTheUsualResults) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ostrelina-run-file-" + std::to_string(getpid()) + ".pdf")).string();
  const ProgramResult plain = RunCli({"run-file", ExamplePath(kFeedlot)});
  const ProgramResult withPdf = RunCli({"run-file", ExamplePath(kFeedlot), "--pdf", pdf});
  ASSERT_EQ(withPdf.exitCode, 0) << withPdf.err;
  EXPECT_EQ(withPdf.out, plain.out);
  EXPECT_GE(testing::PdfPages(pdf), 3);
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find(ReadExample(kFeedlot)["name"].get<std::string>()), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("Relatório do Cenário"), std::string::npos);
  std::filesystem::remove(pdf);

  const ProgramResult refused = RunCli({"run-file", ExamplePath(kFeedlot), "--pdf", "/nonexistent-folder/r.pdf"});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("--pdf"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace ostrelina
