#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/run_program.h"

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
