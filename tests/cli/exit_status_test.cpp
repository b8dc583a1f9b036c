// The exit statuses of ostrelina-cli: 0 done, 1 refused or failed, 2 a wrong
// command line, 3 a run the model ended early (its results up to that day
// are printed, and the JSON says so); 130 (Ctrl+C) is covered with the
// stored-scenario commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace ostrelina {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunCli;

std::string Example(const std::string& relative) { return std::string(OSTRELINA_EXAMPLES_DIR) + "/" + relative; }

TEST(CliExitStatus, AWrongCommandLineIsAUsageError) {
  const std::vector<std::vector<std::string>> usage = {
      {},
      {"no-such-command"},
      {"run-file"},
      {"run-file", Example("scenarios/terminacao-confinamento.json"), "--no-such-option"},
      {"requirements", "--weight", "heavy"},
  };
  for (const auto& args : usage) {
    const ProgramResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "(nothing)" : args[0]) << ": " << result.err;
    EXPECT_TRUE(result.out.empty() || args.empty()) << result.out;
  }
  EXPECT_EQ(RunCli({"--help"}).exitCode, 0);
  EXPECT_EQ(RunCli({"--version"}).exitCode, 0);
  EXPECT_EQ(RunCli({"run-file", "--help"}).exitCode, 0);
  // A file the program reads and refuses is not a usage error.
  EXPECT_EQ(RunCli({"run-file", "/nonexistent/x.json"}).exitCode, 1);
}

// The rainy-season finishing example on a paddock that grows nothing: the
// steers graze it out and the model ends the run on day 46.
class GrazedOut : public ::testing::Test {
protected:
  void SetUp() override {
    std::ifstream in(Example("scenarios/terminacao-pasto-aguas.json"));
    nlohmann::json scenario = nlohmann::json::parse(in);
    for (auto& paddock : scenario["paddocks"]) paddock["growth_rates"] = std::vector<double>(12, 0.0);
    file_ = ::testing::TempDir() + "grazed-out.json";
    std::ofstream(file_) << scenario.dump();
    series_ = ::testing::TempDir() + "grazed-out-series.txt";
  }
  void TearDown() override {
    fs::remove(file_);
    fs::remove(series_);
  }
  std::string file_;
  std::string series_;
};

TEST_F(GrazedOut, TheRunEndsEarlyWithExit3AndItsResultsUpToThatDay) {
  const ProgramResult json = RunCli({"run-file", file_, "--json", "--series", series_});
  EXPECT_EQ(json.exitCode, 3) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  ASSERT_TRUE(doc.contains("ended_early")) << json.out.substr(0, 300);
  EXPECT_EQ(doc["ended_early"]["day"], 46);
  EXPECT_NE(doc["ended_early"]["reason"].get<std::string>().find("pastejo foi muito severo"), std::string::npos);
  EXPECT_EQ(doc["ended_early"]["reason"].get<std::string>().find('\r'), std::string::npos);
  // One grazing period, closed on the day the run ended.
  ASSERT_EQ(doc["periods"].size(), 1u);
  bool endDateFound = false;
  for (const auto& r : doc["results"]) {
    if (r["id"] == 5201) {
      EXPECT_EQ(r["value"], "2026-12-17");
      endDateFound = true;
    }
  }
  EXPECT_TRUE(endDateFound);
  EXPECT_NE(json.err.find("no dia 46"), std::string::npos) << json.err;
  // The series is written too and holds the days simulated, up to day 46.
  std::ifstream series(series_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(series, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines.back().substr(0, lines.back().find(';')), "46");

  const ProgramResult table = RunCli({"run-file", file_});
  EXPECT_EQ(table.exitCode, 3) << table.err;
  EXPECT_NE(table.out.find("01/11/2026 a 17/12/2026 (46 dias)"), std::string::npos) << table.out.substr(0, 200);
  EXPECT_NE(table.out.find("Resultado geral"), std::string::npos);

  // A run that reaches its end carries no such field.
  const ProgramResult whole = RunCli({"run-file", Example("scenarios/terminacao-confinamento.json"), "--json"});
  EXPECT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_FALSE(nlohmann::json::parse(whole.out).contains("ended_early"));
}

}  // namespace
}  // namespace ostrelina
