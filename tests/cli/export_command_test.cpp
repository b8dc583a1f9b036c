// `export`: the package file of the selected records, and the refusals of
// a wrong selection, with nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/maintenance_fixture.h"

namespace ostrelina::testing {
namespace {

using ExportCommand = CliMaintenance;

TEST_F(ExportCommand, WritesTheQuotationsInTheDocumentedLayout) {
  const std::string package = File("cotacoes.ost");
  const ProgramResult done = RunCli({"export", "quotation", "1", "6", "--out", package, "--json"});
  ASSERT_EQ(done.exitCode, 0) << done.err;
  const nlohmann::json report = nlohmann::json::parse(done.out);
  EXPECT_EQ(report["tables"]["COTACAO"], 2);
  EXPECT_EQ(report["tables"]["PRECO"].get<int>() + 2, report["rows"].get<int>());
  std::ifstream in(package, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO8859-1\" standalone=\"yes\"?>\r\n<EXPORTACAO>\r\n", 0), 0u);
  EXPECT_NE(text.find("<TIPO>5</TIPO>"), std::string::npos);
  // "São Paulo" in Latin-1, one byte for the "ã".
  EXPECT_NE(text.find("Boi gordo - S\xE3o Paulo"), std::string::npos);
  EXPECT_EQ(text.find("\n\t<TABELA"), text.find("\r\n\t<TABELA") + 1) << "every line ends in CR LF";
}

TEST_F(ExportCommand, AWrongSelectionWritesNothing) {
  const std::string package = File("nada.ost");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string reason;
  } cases[] = {
      {{"export", "fazenda", "1", "--out", package}, 2, "tipo de exportação desconhecido \"fazenda\""},
      {{"export", "scenario", "1", "2", "--out", package}, 1, "Não é permitido selecionar mais de um registro"},
      {{"export", "lot", "999", "--out", package}, 1, "Não há registro de Lote com a chave \"999\""},
      // A formulation scenario is not a farm scenario.
      {{"export", "scenario", "0", "--out", package}, 1, "Não há registro de Cenário com a chave \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ExpectRefused(RunCli(c.arguments), c.exitCode, c.reason);
    EXPECT_FALSE(std::filesystem::exists(package));
  }
  std::ofstream(package) << "antigo";
  std::filesystem::permissions(package, std::filesystem::perms::owner_read);
  ExpectRefused(RunCli({"export", "lot", "2", "--out", package}), 1, "O arquivo existe e é somente-leitura");
}

}  // namespace
}  // namespace ostrelina::testing
