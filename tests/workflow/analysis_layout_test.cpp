// The saved layouts of the results analysis: the eight pages shipped with a
// new database, pages without a stored layout, and layouts that cannot be read.

#include "data/database_error.h"
#include "workflow/analysis_layout.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

using LeiauteAnalise = WorkflowDatabase;

TEST_F(LeiauteAnalise, EveryPageHasAStoredLayoutOfKnownVariables) {
  // For each shipped page: the title matches the `MODELO` name, the layout reads, every type lies
  // between 0 and 5, and every variable key exists exactly once.
  for (const AnalysisPage& pagina : kPaginasAnalise) {
    SCOPED_TRACE(pagina.Titulo);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NOME_MODELO FROM MODELO WHERE ID_MODELO = ?"), {pagina.Modelo}).toString(),
              QString::fromUtf8(pagina.Titulo));
    const std::optional<AnalysisLayout> leiaute = LeiauteGuardado(*conexao_, pagina.Modelo);
    ASSERT_TRUE(leiaute.has_value());
    for (int tipo : leiaute->Tipos) EXPECT_TRUE(tipo >= 0 && tipo <= 5) << tipo;
    // A misspelt Id would silently drop a row from the page.
    for (int id : leiaute->Variaveis)
      EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM VARIAVEL WHERE ID_VARIAVEL = ?"), {id}).toInt(), 1) << id;
  }
  // `Mostra(type, variable)`: model 8 shows both pairs checked, model 2 shows 1/5236 but not
  // 3/5202, and model 1 shows 1/5237 but not 4/5241.
  const AnalysisLayout geral = *LeiauteGuardado(*conexao_, 8);
  EXPECT_TRUE(geral.Mostra(4, 5241) && geral.Mostra(0, 5038)) << "\"Geral\" shows every row";
  const AnalysisLayout animal = *LeiauteGuardado(*conexao_, 2);
  EXPECT_TRUE(animal.Mostra(1, 5236));
  EXPECT_FALSE(animal.Mostra(3, 5202));
  const AnalysisLayout desempenho = *LeiauteGuardado(*conexao_, 1);
  EXPECT_TRUE(desempenho.Mostra(1, 5237));
  EXPECT_FALSE(desempenho.Mostra(4, 5241));
}

TEST_F(LeiauteAnalise, APageWithoutAStoredLayoutHasNone) {
  // A NULL `CONFIG_GRID`, a deleted row and a key never stored (99) all give an empty optional,
  // not an exception.
  Exec(QStringLiteral("UPDATE MODELO SET CONFIG_GRID = NULL WHERE ID_MODELO = 3"));
  Exec(QStringLiteral("DELETE FROM MODELO WHERE ID_MODELO = 4"));
  EXPECT_FALSE(LeiauteGuardado(*conexao_, 3).has_value());
  EXPECT_FALSE(LeiauteGuardado(*conexao_, 4).has_value());
  EXPECT_FALSE(LeiauteGuardado(*conexao_, 99).has_value());
}

TEST(LerLeiauteAnalise, RefusesWhatIsNotALayoutNamingIt) {
  // Each bad text must throw `EDatabaseError` whose message names layout 4: plain text, an array,
  // non-list `tipos`, a string key, a fractional type, a negative key.
  for (const char* texto : {"Desempenho", "[1, 2]", R"({"tipos": 1})", R"({"variaveis": ["5236"]})",
                            R"({"tipos": [1.5]})", R"({"variaveis": [-3]})"}) {
    try {
      LerLeiauteAnalise(QByteArray(texto), 4);
      ADD_FAILURE() << "accepted " << texto;
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("O leiaute 4 da análise não pôde ser lido")) << e.what();
    }
  }
  const AnalysisLayout lido = LerLeiauteAnalise(R"({"tipos": [3], "variaveis": [5223, 5051]})", 3);
  EXPECT_EQ(lido.Tipos, std::vector<int>{3});
  EXPECT_EQ(lido.Variaveis, (std::vector<int>{5223, 5051}));
  // Both calls pass type 0, which `Tipos` does not hold: the listed 5051 is still shown, and the
  // unlisted 5038 is not.
  EXPECT_TRUE(lido.Mostra(0, 5051));
  EXPECT_FALSE(lido.Mostra(0, 5038));
}

}  // namespace
}  // namespace ostrelina::testing
