// The input files ostrelina-cli refuses, as a table over the corpus of
// refused cases that also seeds the fuzz targets (tests/fuzz/corpus): each
// is refused with exit status 1, nothing on stdout and one message that
// names the field and, for a limit, the limit. Inputs that are not regular
// files, or are too large, are refused before they are read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace ostrelina {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunCli;

const std::string kCorpus = OSTRELINA_FUZZ_CORPUS_DIR;

// The command that reads each kind of input file.
std::vector<std::string> ReadCommand(const std::string& reader, const std::string& path) {
  if (reader == "scenario") return {"run-file", path};
  if (reader == "diet") return {"formulate-file", path};
  return {"requirements", "--file", path};
}

void ExpectRefused(const ProgramResult& result, const std::vector<std::string>& fragments, const std::string& what) {
  EXPECT_EQ(result.exitCode, 1) << what << ": " << result.err;
  EXPECT_TRUE(result.out.empty()) << what << ": " << result.out.substr(0, 200);
  EXPECT_EQ(result.err.rfind("ostrelina-cli: ", 0), 0u) << what << ": " << result.err;
  EXPECT_EQ(result.err.find("ostrelina-cli: ", 1), std::string::npos) << what << ": more than one message: " << result.err;
  for (const auto& f : fragments) EXPECT_NE(result.err.find(f), std::string::npos) << what << ": " << result.err;
}

struct RefusedCase {
  const char* reader;
  const char* file;
  std::vector<std::string> fragments;
};

const std::vector<RefusedCase>& RefusedCases() {
  static const std::vector<RefusedCase> cases = {
      {"scenario", "refused-weight-1e400.json", {"campo \"animals.initial_weight\"", "fora do intervalo"}},
      {"scenario", "refused-duplicate-name.json", {"campo \"name\"", "mais de uma vez"}},
      {"scenario", "refused-count-2-to-the-64.json", {"\"animals.count\"", "18446744073709551615", "1000000"}},
      {"scenario", "refused-year-minus-one.json", {"\"simulation.start_date\"", "-001-07-01"}},
      {"scenario", "refused-year-zero.json", {"\"simulation.start_date\"", "1900"}},
      {"scenario", "refused-run-of-eight-thousand-years.json", {"\"simulation.end_date\"", "30 anos", "10958"}},
      {"scenario", "refused-step-of-a-microday.json", {"\"simulation.step_days\"", "0.1"}},
      {"scenario", "refused-ration-dm-1e-300.json", {"\"rations[0].composition.dm\"", "no mínimo 1"}},
      {"scenario", "refused-technology-cost-1e308.json", {"\"technologies[0].daily_cost\"", "10000"}},
      {"scenario", "refused-arroba-price-zero.json", {"\"prices[0].price_per_arroba\"", "no mínimo 1"}},
      {"scenario", "refused-nested-100-deep.json", {"64 níveis"}},
      {"scenario", "refused-not-json.json", {"não é um JSON válido"}},
      {"diet", "refused-weight-1e400.json", {"campo \"animals.initial_weight\"", "fora do intervalo"}},
      {"diet", "refused-duplicate-feeds.json", {"campo \"feeds\"", "mais de uma vez"}},
      {"diet", "refused-feed-dm-1e-10.json", {"\"feeds[0].composition.dm\"", "pelo menos 1 %"}},
      {"diet", "refused-feed-price-1e308.json", {"\"feeds[0].price_per_tonne\"", "1000000"}},
      {"diet", "refused-sweep-step-1e-300.json", {"\"tdn_range.step\"", "0.1"}},
      {"animal", "refused-weight-1e400.json", {"campo \"weight\"", "fora do intervalo"}},
      {"animal", "refused-duplicate-gain.json", {"campo \"gain\"", "mais de uma vez"}},
      {"animal", "refused-mature-weight-0.4.json", {"peso adulto", "100 kg"}},
      {"animal", "refused-unknown-field.json", {"mature_weigth"}},
  };
  return cases;
}

TEST(CliRefusedInputs, EveryRefusedCaseOfTheCorpusNamesItsFieldAndLimit) {
  for (const RefusedCase& c : RefusedCases()) {
    const std::string path = kCorpus + "/" + c.reader + "/" + c.file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    ExpectRefused(RunCli(ReadCommand(c.reader, path)), c.fragments, std::string(c.reader) + "/" + c.file);
  }
}

TEST(CliRefusedInputs, TheCorpusHoldsOnlyTabledRefusalsAndValidFiles) {
  std::set<std::string> tabled;
  for (const RefusedCase& c : RefusedCases()) tabled.insert(std::string(c.reader) + "/" + c.file);
  int valid = 0;
  for (const std::string reader : {"scenario", "diet", "animal"}) {
    for (const auto& entry : fs::directory_iterator(kCorpus + "/" + reader)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("refused-", 0) == 0) {
        EXPECT_TRUE(tabled.count(reader + "/" + name)) << reader << "/" << name << " has no row in the table";
      } else {
        ASSERT_EQ(name.rfind("valid", 0), 0u) << reader << "/" << name;
        const ProgramResult result = RunCli(ReadCommand(reader, entry.path().string()));
        EXPECT_EQ(result.exitCode, 0) << reader << "/" << name << ": " << result.err;
        ++valid;
      }
    }
  }
  EXPECT_GE(valid, 3);
}

TEST(CliRefusedInputs, ListsOfMoreThanAThousandItemsAreRefusedByName) {
  std::ifstream in(kCorpus + "/scenario/valid-feedlot.json");
  nlohmann::json scenario = nlohmann::json::parse(in);
  const nlohmann::json price = scenario["prices"][0];
  scenario["prices"] = std::vector<nlohmann::json>(1001, price);
  const std::string path = ::testing::TempDir() + "refused-1001-prices.json";
  std::ofstream(path) << scenario.dump();
  ExpectRefused(RunCli({"run-file", path}), {"\"prices\"", "1000", "1001"}, "1001 prices");
  fs::remove(path);
}

TEST(CliRefusedInputs, OnlyRegularFilesOfAtMost16MbAreRead) {
  const std::string folder = ::testing::TempDir() + "refused-inputs-folder";
  fs::create_directories(folder);
  const std::string fifo = ::testing::TempDir() + "refused-inputs-fifo";
  fs::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: 17 MB of nothing, written in no time.
  const std::string large = ::testing::TempDir() + "refused-inputs-large.json";
  {
    std::ofstream(large) << "{";
    fs::resize_file(large, 17u * 1024 * 1024);
  }
  struct Case {
    std::string path;
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {folder, {"é uma pasta"}},
      {"/dev/zero", {"não é um arquivo comum"}},
      {fifo, {"não é um arquivo comum"}},
      {large, {"16 MB"}},
  };
  for (const Case& c : cases) {
    for (const std::string reader : {"scenario", "diet", "animal"}) {
      ExpectRefused(RunCli(ReadCommand(reader, c.path)), c.fragments, reader + " " + c.path);
    }
  }
  for (const std::string& path : {large, fifo}) fs::remove(path);
  fs::remove(folder);
}

}  // namespace
}  // namespace ostrelina
