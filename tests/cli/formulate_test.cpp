// `ostrelina-cli formulate-file` and `tdn-sweep-file` on the shipped diet
// requests: the diet as JSON and as tables, the LP file read back by the
// lp_solve program, the solution report, the relaxed diet, the refusal of bad
// requests, and the TDN sweep with its cheapest gain.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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

namespace ostrelina {
namespace {

using nlohmann::json;
using testing::ProgramResult;
using testing::RunCli;

const char* const kFinishing = "terminacao-confinamento-nelore.json";
const char* const kInfeasible = "terminacao-inviavel-ndt-fibra.json";
const char* const kSupplement = "suplemento-proteico-seca.json";
const char* const kCurve = "curva-ndt-confinamento.json";

std::string ExamplePath(const std::string& name) { return std::string(OSTRELINA_EXAMPLES_DIR) + "/diets/" + name; }

json ReadExample(const std::string& name) {
  std::ifstream in(ExamplePath(name));
  return json::parse(in);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A path in the test's temporary folder, removed (with any staging file
// beside it) before and after.
class TempPath {
 public:
  explicit TempPath(const std::string& name) : path_(::testing::TempDir() + "formulate-" + name) { Clear(); }
  TempPath(const std::string& name, const json& document) : TempPath(name) { std::ofstream(path_) << document.dump(2); }
  ~TempPath() { Clear(); }
  const std::string& Path() const { return path_; }

 private:
  void Clear() const {
    std::remove(path_.c_str());
    std::remove((path_ + ".tmp").c_str());
  }
  std::string path_;
};

json RunJson(const std::vector<std::string>& args) {
  const ProgramResult result = RunCli(args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  return json::parse(result.out);
}

// The optimum the lp_solve program reaches on an LP file.
double LpSolveObjective(const std::string& lpFile) {
  const std::string command = "/usr/bin/lp_solve -S4 '" + lpFile + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::numeric_limits<double>::quiet_NaN();
  std::string out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  pclose(pipe);
  std::smatch m;
  if (!std::regex_search(out, m, std::regex(R"(Value of objective function:\s*([-+0-9.eE]+))"))) {
    ADD_FAILURE() << out;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::stod(m[1].str());
}

const json& Nutrient(const json& diet, const std::string& key) {
  for (const json& n : diet["nutrients"])
    if (n["key"] == key) return n;
  ADD_FAILURE() << "no nutrient " << key;
  static const json none;
  return none;
}

// --- The diet --------------------------------------------------------------

TEST(CliFormulate, JsonHoldsTheDietItsLevelsAndThePerformanceOnIt) {
  const json request = ReadExample(kFinishing);
  const json diet = RunJson({"formulate-file", ExamplePath(kFinishing), "--json"});
  EXPECT_EQ(diet["name"], request["name"]);
  EXPECT_EQ(diet["relaxed"], false);
  EXPECT_EQ(diet["state"], 0);
  EXPECT_TRUE(diet["unmet_limits"].empty());

  // One ingredient per candidate feed, in file order, shares of DM summing
  // to 100 within their limits.
  const json& feeds = request["feeds"];
  const json& ingredients = diet["ingredients"];
  ASSERT_EQ(ingredients.size(), feeds.size());
  double shares = 0, asFed = 0, kgDM = 0, costDM = 0;
  for (size_t i = 0; i < feeds.size(); ++i) {
    const json& f = feeds[i];
    const json& g = ingredients[i];
    SCOPED_TRACE(f["name"].get<std::string>());
    EXPECT_EQ(g["name"], f["name"]);
    EXPECT_EQ(g["code"], f["code"]);
    const double share = g["share"].get<double>();
    EXPECT_GE(share, f.value("min_share", 0.0) - 1e-7);
    EXPECT_LE(share, f.value("max_share", 100.0) + 1e-7);
    shares += share;
    asFed += g["share_as_fed"].get<double>();
    kgDM += g["kg_dm_per_head_day"].get<double>();
    const double dm = f["composition"]["dm"].get<double>();
    EXPECT_NEAR(g["kg_as_fed_per_head_day"].get<double>(), g["kg_dm_per_head_day"].get<double>() * 100 / dm, 1e-9);
    costDM += share / 100 * f["price_per_tonne"].get<double>() * 100 / dm;
  }
  EXPECT_NEAR(shares, 100, 1e-9);
  EXPECT_NEAR(asFed, 100, 1e-9);
  // The optimum is the cost of a tonne of the diet's dry matter.
  EXPECT_NEAR(diet["objective"].get<double>(), costDM, 1e-6 * costDM);
  EXPECT_NEAR(diet["cost"]["per_tonne_dm"].get<double>(), costDM, 1e-6 * costDM);

  // Twenty nutrients; every limit that is a row of the program is met.
  ASSERT_EQ(diet["nutrients"].size(), 20u);
  for (const json& n : diet["nutrients"]) {
    if (n["row"].get<bool>()) {
      EXPECT_TRUE(n["met"].get<bool>()) << n.dump();
    }
    EXPECT_TRUE(n["value"].is_number()) << n.dump();
  }
  EXPECT_GE(Nutrient(diet, "tdn")["value"].get<double>(), 72 - 1e-6);
  EXPECT_EQ(Nutrient(diet, "tdn")["min"], 72);
  EXPECT_TRUE(Nutrient(diet, "dm")["max"].is_null());
  EXPECT_FALSE(Nutrient(diet, "zn")["row"].get<bool>());

  const json& p = diet["performance"];
  ASSERT_EQ(p["simulated"], true);
  EXPECT_GE(p["final_weight"].get<double>(), 520);
  EXPECT_LT(p["feeding_days"].get<double>(), 200);
  EXPECT_NEAR(p["daily_gain"].get<double>(),
              (p["final_weight"].get<double>() - 380) / p["feeding_days"].get<double>(), 1e-6);
  EXPECT_NEAR(kgDM, p["dm_intake"].get<double>(), 1e-9);
  EXPECT_NEAR(p["cost_per_kg_gain"].get<double>(),
              p["feeding_cost"].get<double>() / (p["final_weight"].get<double>() - 380), 1e-9);
}

TEST(CliFormulate, TablesShowTheDietItsCostLevelsAndPerformance) {
  const ProgramResult result = RunCli({"formulate-file", ExamplePath(kFinishing)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string& out = result.out;
  EXPECT_NE(out.find("Dieta de custo mínimo da matéria seca"), std::string::npos);
  EXPECT_NE(out.find("Alimento "), std::string::npos);
  EXPECT_NE(out.find("kg MS/cab/dia"), std::string::npos);
  for (const json& f : ReadExample(kFinishing)["feeds"]) {
    const std::string row = std::string("\n").append(f["name"].get<std::string>()).append("  ");
    EXPECT_NE(out.find(row), std::string::npos) << row;
  }
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(Custo da dieta: R\$ [0-9.]+,\d\d por tonelada de MS; )"
                                                R"(R\$ [0-9.]+,\d\d por tonelada de matéria natural)")));
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(\nNDT +% MS +72,000 +72,000 +80,000 +sim\n)"))) << out;
  EXPECT_NE(out.find("Peso vivo final"), std::string::npos);
  EXPECT_EQ(out.find("NÃO"), std::string::npos);
}

TEST(CliFormulate, LpFileSolvedByLpSolveReachesTheSameOptimumAndTheReportIsWritten) {
  for (const char* example : {kFinishing, kInfeasible, kSupplement}) {
    SCOPED_TRACE(example);
    TempPath lp("diet.lp"), report("report.txt");
    const json diet =
        RunJson({"formulate-file", ExamplePath(example), "--json", "--lp", lp.Path(), "--report", report.Path()});
    ASSERT_TRUE(Exists(lp.Path()));
    EXPECT_FALSE(Exists(lp.Path() + ".tmp"));
    const double objective = diet["objective"].get<double>();
    EXPECT_NEAR(LpSolveObjective(lp.Path()), objective, 1e-6 * std::fabs(objective));

    const std::string text = ReadFile(report.Path());
    EXPECT_NE(text.find("Relatório do Problema de MCMS - TMinDMCDietOptimizer\r\n"), std::string::npos);
    EXPECT_NE(text.find("Problema válido: Sim"), std::string::npos);
    for (const json& g : diet["ingredients"])
      EXPECT_NE(text.find("\r\n" + g["name"].get<std::string>() + "= "), std::string::npos) << g["name"];
    for (const json& u : diet["unmet_limits"])
      EXPECT_NE(text.find(u["message"].get<std::string>()), std::string::npos) << u.dump();
  }
}

TEST(CliFormulate, LimitsNoDietMeetsComeBackRelaxedNamingTheLimitsMissed) {
  const json diet = RunJson({"formulate-file", ExamplePath(kInfeasible), "--json"});
  EXPECT_EQ(diet["relaxed"], true);
  EXPECT_EQ(diet["state"], 10002);
  ASSERT_FALSE(diet["unmet_limits"].empty());
  // NDF of at least 35 % cannot go with 82 % TDN: the cheap fibre limit gives way.
  bool ndf = false;
  for (const json& u : diet["unmet_limits"]) {
    const std::string limit = u["limit"];
    EXPECT_EQ(u["message"], "A restrição de " + limit + " não foi atendida");
    ndf = ndf || limit == "FDNMin";
    // The nutrient named by the slack column misses that bound.
    const bool isMin = limit.size() > 3 && limit.compare(limit.size() - 3, 3, "Min") == 0;
    const std::string tag = limit.substr(0, limit.size() - 3);
    for (const json& n : diet["nutrients"]) {
      if (n["tag"] != tag) continue;
      EXPECT_FALSE(n["met"].get<bool>()) << n.dump();
      if (isMin) {
        EXPECT_LT(n["value"].get<double>(), n["min"].get<double>()) << n.dump();
      }
    }
  }
  EXPECT_TRUE(ndf);
  double shares = 0;
  for (const json& g : diet["ingredients"]) shares += g["share"].get<double>();
  EXPECT_NEAR(shares, 100, 1e-9);

  const ProgramResult text = RunCli({"formulate-file", ExamplePath(kInfeasible)});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_NE(text.out.find("Dieta relaxada"), std::string::npos);
  EXPECT_NE(text.out.find("Restrições não atendidas:\n  A restrição de "), std::string::npos);
  EXPECT_NE(text.out.find("A restrição de FDNMin não foi atendida"), std::string::npos);
}

// --- Refusals --------------------------------------------------------------

TEST(CliFormulate, BadRequestsAreRefusedWithOneMessageAndNoOutputFile) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no feeds", [](json& d) { d["feeds"] = json::array(); }, "feeds"},
      {"negative content", [](json& d) { d["feeds"][2]["composition"]["cp"] = -8.8; }, "feeds[2].composition.cp"},
      {"min share above max", [](json& d) { d["feeds"][0]["min_share"] = 70; }, "feeds[0].min_share"},
      {"maxima below 100",
       [](json& d) {
         for (json& f : d["feeds"]) {
           f.erase("min_share");
           f["max_share"] = 5;
         }
       },
       "max_share"},
      {"every price zero",
       [](json& d) {
         for (json& f : d["feeds"]) f["price_per_tonne"] = 0;
       },
       "price_per_tonne"},
      {"single feed",
       [](json& d) {
         json only = d["feeds"][2];
         only.erase("max_share");
         d["feeds"] = json::array({only});
       },
       "Somente um alimento foi cadastrado"},
      {"no TDN minimum", [](json& d) { d["limits"].erase("tdn"); }, "Restrição de NDT Mínimo não foi definida"},
      {"a sweep", [](json& d) { d["run"] = "tdn_sweep"; }, "tdn-sweep-file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json document = ReadExample(kFinishing);
    c.spoil(document);
    TempPath file("bad.json", document), lp("bad.lp"), report("bad.txt");
    const ProgramResult result =
        RunCli({"formulate-file", file.Path(), "--json", "--lp", lp.Path(), "--report", report.Path()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    // One message (the problem's checks may give it several lines).
    EXPECT_EQ(result.err.rfind("ostrelina-cli: ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find("ostrelina-cli: ", 1), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("nan"), std::string::npos) << result.err;
    for (const std::string& path : {lp.Path(), report.Path()}) {
      EXPECT_FALSE(Exists(path));
      EXPECT_FALSE(Exists(path + ".tmp"));
    }
  }
}

TEST(CliFormulate, AnUnwritableOutputPathLeavesNoFileAndNoDiet) {
  TempPath report("report-beside.txt");
  const std::string missingFolder = ::testing::TempDir() + "formulate-no-such-folder/diet.lp";
  const ProgramResult result =
      RunCli({"formulate-file", ExamplePath(kFinishing), "--report", report.Path(), "--lp", missingFolder});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(missingFolder), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(report.Path()));
  EXPECT_FALSE(Exists(report.Path() + ".tmp"));
}

// --- The TDN sweep ---------------------------------------------------------

TEST(CliTdnSweep, JsonListsEachRecordedLevelAndTheCheapestGain) {
  const json sweep = RunJson({"tdn-sweep-file", ExamplePath(kCurve), "--json"});
  const json& levels = sweep["levels"];
  ASSERT_GE(levels.size(), 3u);
  size_t best = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const json& l = levels[i];
    SCOPED_TRACE(l.dump());
    for (const char* key : {"tdn", "feeding_days", "final_weight", "daily_gain", "dm_intake", "ration_cost",
                            "feeding_cost", "cost_per_kg_gain"}) {
      ASSERT_TRUE(l[key].is_number()) << key;
    }
    EXPECT_GE(l["tdn"].get<double>(), 60 - 0.05);
    EXPECT_LE(l["tdn"].get<double>(), 85 + 0.05);
    const double gain = l["final_weight"].get<double>() - 380;
    EXPECT_NEAR(l["cost_per_kg_gain"].get<double>(), l["feeding_cost"].get<double>() / gain, 1e-9);
    if (i > 0) {
      EXPECT_GT(l["tdn"].get<double>(), levels[i - 1]["tdn"].get<double>());
    }
    if (l["cost_per_kg_gain"].get<double>() < levels[best]["cost_per_kg_gain"].get<double>()) best = i;
  }
  ASSERT_TRUE(sweep["cheapest"].is_object());
  EXPECT_EQ(sweep["cheapest"]["index"], best);
  EXPECT_EQ(sweep["cheapest"]["tdn"], levels[best]["tdn"]);
  EXPECT_EQ(sweep["cheapest"]["cost_per_kg_gain"], levels[best]["cost_per_kg_gain"]);
  if (!sweep["stopped_at"].is_null()) {
    EXPECT_GT(sweep["stopped_at"].get<double>(), levels.back()["tdn"].get<double>());
  }
}

TEST(CliTdnSweep, TableMarksTheCheapestLevel) {
  const json sweep = RunJson({"tdn-sweep-file", ExamplePath(kCurve), "--json"});
  const ProgramResult result = RunCli({"tdn-sweep-file", ExamplePath(kCurve)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto header =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("NDT (%)", 0) == 0; });
  ASSERT_NE(header, lines.end()) << result.out;
  for (const char* column : {"Período (dias)", "PV final (kg)", "GMD (kg/dia)", "IMS (kg/dia)", "Ração (R$/t MS)",
                             "Alimentação (R$/cab)", "Custo do ganho (R$/kg)"}) {
    EXPECT_NE(header->find(column), std::string::npos) << column;
  }
  const size_t n = sweep["levels"].size();
  const size_t best = sweep["cheapest"]["index"].get<size_t>();
  for (size_t i = 0; i < n; ++i) {
    const std::string& row = *(header + 1 + static_cast<long>(i));
    const bool marked = std::regex_search(row, std::regex(R"(\*\s*$)"));
    EXPECT_EQ(marked, i == best) << row;
  }
  // Two decimals with a decimal comma.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", sweep["cheapest"]["tdn"].get<double>());
  std::string tdn = text;
  std::replace(tdn.begin(), tdn.end(), '.', ',');
  EXPECT_NE(result.out.find("Ganho mais barato: NDT de " + tdn + " %"), std::string::npos) << result.out;
}

TEST(CliTdnSweep, ASweepWithoutAnyDietEndsWithOneMessage) {
  json document = ReadExample(kCurve);
  document["tdn_range"] = {{"min", 92}, {"max", 93}, {"step", 1}};
  TempPath file("sweep.json", document);
  const ProgramResult result = RunCli({"tdn-sweep-file", file.Path(), "--json"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "ostrelina-cli: Não foi possível formular nenhuma dieta atendendo suas especificações\n");
}

}  // namespace
}  // namespace ostrelina
