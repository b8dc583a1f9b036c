// `import`: a scenario exported from one database and imported into another
// runs to the same results; the JSON report; refusals that leave the
// database untouched, to the byte when the file is refused before the
// database is opened; and a process killed just before the commit leaves
// the previous database valid and unchanged.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/maintenance_fixture.h"

namespace ostrelina::testing {
namespace {

class ImportCommand : public CliMaintenance {
protected:
  void SetUp() override {
    CliMaintenance::SetUp();
    target_ = File("bd/DESTINO.FDB");
    std::filesystem::copy_file(database_, target_);
  }

  // Runs the program on another database file than the fixture's.
  ProgramResult RunOn(const std::string& database, const std::vector<std::string>& arguments) {
    setenv("OSTRELINA_DB", database.c_str(), 1);
    ProgramResult result = RunCli(arguments);
    setenv("OSTRELINA_DB", database_.c_str(), 1);
    return result;
  }

  nlohmann::json Tables(const std::string& database) {
    const ProgramResult info = RunOn(database, {"db-info", "--json"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    return info.exitCode == 0 ? nlohmann::json::parse(info.out)["tables"] : nlohmann::json();
  }

  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string target_;
};

// Numbers equal to 1e-9 relative, everything else exactly.
void ExpectSameResults(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& where) {
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>();
    const double a = actual.get<double>();
    EXPECT_LE(std::abs(e - a), 1e-9 * std::max({1e-3, std::abs(e), std::abs(a)})) << where;
    return;
  }
  ASSERT_EQ(expected.type(), actual.type()) << where;
  if (expected.is_array()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectSameResults(expected[i], actual[i], where + "/" + std::to_string(i));
  } else if (expected.is_object()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      ASSERT_TRUE(actual.contains(it.key())) << where << "/" << it.key();
      ExpectSameResults(it.value(), actual[it.key()], where + "/" + it.key());
    }
  } else {
    EXPECT_EQ(expected, actual) << where;
  }
}

TEST_F(ImportCommand, AScenarioImportedIntoAnotherDatabaseRunsToTheSameResults) {
  for (const std::string scenario : {"1", "3"}) {
    SCOPED_TRACE(scenario);
    const std::string package = File("cenario-" + scenario + ".ost");
    const ProgramResult exported = RunCli({"export", "scenario", scenario, "--out", package});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;

    // Every library record becomes a copy of its own, so the run in the
    // target uses only what came in the package.
    const ProgramResult imported =
        RunOn(target_, {"import", package, "--farm", "Fazenda Demonstração", "--on-conflict", "new", "--json"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const nlohmann::json report = nlohmann::json::parse(imported.out);
    EXPECT_EQ(report["kind"], "scenario");
    std::string newKey;
    bool farmMapped = false;
    for (const auto& r : report["records"]) {
      if (r["table"] == "CENARIO") newKey = r["new"].get<std::string>();
      if (r["table"] == "FAZENDA") farmMapped = r["outcome"] == "mapped" && r["new"] == "1";
      if (r["table"] == "LOTE") {
        EXPECT_EQ(r["outcome"], "created") << r.dump();
      }
    }
    ASSERT_FALSE(newKey.empty()) << imported.out;
    EXPECT_NE(newKey, scenario);
    EXPECT_TRUE(farmMapped) << imported.out;
    EXPECT_GT(report["inserted"]["CENARIO_LOTE"].get<int>(), 0);

    const ProgramResult there = RunOn(target_, {"run", newKey, "--json"});
    const ProgramResult here = RunCli({"run", scenario, "--json"});
    ASSERT_EQ(here.exitCode, 0) << here.err;
    ASSERT_EQ(there.exitCode, 0) << there.err;
    ExpectSameResults(nlohmann::json::parse(here.out), nlohmann::json::parse(there.out), "results");
  }
}

TEST_F(ImportCommand, RefusedFilesLeaveTheDatabaseUntouched) {
  const std::string package = File("lotes.ost");
  ASSERT_EQ(RunCli({"export", "lot", "2", "3", "--out", package}).exitCode, 0);
  std::string text = Bytes(package);

  const std::string big = File("grande.ost");
  std::filesystem::copy_file(package, big);
  std::filesystem::resize_file(big, 100LL * 1024 * 1024);
  const std::string oldVersion = File("versao.ost");
  {
    std::string changed = text;
    const auto at = changed.find("<VERSAO>");
    changed.replace(at, changed.find("</VERSAO>") - at, "<VERSAO>1.3");
    std::ofstream(oldVersion, std::ios::binary) << changed;
  }
  const std::string laughs = File("entidades.ost");
  std::ofstream(laughs, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<!DOCTYPE EXPORTACAO [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>\n"
      << "<EXPORTACAO><INFORMACAO><VERSAO>&b;</VERSAO><DATA>20261213</DATA><TIPO>3</TIPO></INFORMACAO></EXPORTACAO>\n";

  const nlohmann::json tables = Tables(database_);
  const std::string before = Bytes(database_);
  struct Case {
    std::string file;
    std::string reason;
    bool beforeOpening;
  } cases[] = {{big, "mais de 64 MB", true},
               {laughs, "DTD", true},
               {File("nenhum.ost"), "O arquivo informado não existe!", true},
               {oldVersion, "A versão \"1.3\" do arquivo não é suportada!", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ExpectRefused(RunCli({"import", c.file, "--json"}), 1, c.reason);
    if (c.beforeOpening) {
      EXPECT_TRUE(Bytes(database_) == before) << "the database file was written";
    }
  }
  EXPECT_EQ(Tables(database_), tables);
  ExpectRefused(RunCli({"import", package, "--on-conflict", "talvez"}), 2, "--on-conflict aceita reuse, new ou skip");
  ASSERT_EQ(RunCli({"export", "scenario", "1", "--out", File("cenario.ost")}).exitCode, 0);
  ExpectRefused(RunCli({"import", File("cenario.ost")}), 1, "Favor informar uma fazenda.");
  EXPECT_EQ(Tables(database_), tables);
}

// The test hook OSTRELINA_TEST_PAUSE stops the import with every row
// written and the transaction not yet committed; the process is killed
// there, as a power cut would.
TEST_F(ImportCommand, KilledBeforeTheCommitLeavesThePreviousDatabaseValidAndUnchanged) {
  const std::string package = File("cenario.ost");
  ASSERT_EQ(RunCli({"export", "scenario", "1", "--out", package}).exitCode, 0);
  const nlohmann::json tables = Tables(target_);
  setenv("OSTRELINA_TEST_PAUSE", "importacao-antes-da-confirmacao", 1);
  setenv("OSTRELINA_DB", target_.c_str(), 1);
  bool killed = false;
  const ProgramResult run = RunCliAtTerminal({"import", package, "--farm", "1", "--on-conflict", "new"},
                                             [&](const std::string& err, pid_t pid) {
                                               if (!killed && err.find("pausa de teste em importacao-antes-da-confirmacao") !=
                                                                  std::string::npos) {
                                                 killed = kill(pid, SIGKILL) == 0;
                                               }
                                             });
  unsetenv("OSTRELINA_TEST_PAUSE");
  setenv("OSTRELINA_DB", database_.c_str(), 1);
  ASSERT_TRUE(killed) << run.err;
  const ProgramResult check = RunOn(target_, {"check", "--json"});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_EQ(Tables(target_), tables);
  // And the same import, left alone, goes through.
  ASSERT_EQ(RunOn(target_, {"import", package, "--farm", "1", "--on-conflict", "new"}).exitCode, 0);
  EXPECT_NE(Tables(target_), tables);
}

}  // namespace
}  // namespace ostrelina::testing
