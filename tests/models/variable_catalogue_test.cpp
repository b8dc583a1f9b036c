/*
 * Checks the fixed variable catalogue against hand-counted facts: the number of rows, the Id
 * families and their order in the table, which Ids occur twice, lookup by Id, where the named rows
 * sit, and the initial values, print order, names, units and groups of the rows. Each vr row name
 * is a position in VariableCatalogue(), and CatalogueRow turns a name into its row, so several
 * tests reach whole runs of rows by adding an offset to a name. Most expectations are exact
 * counts, so adding, dropping or moving a single row changes several of them together.
 */
#include "models/variable_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "common/vocabulary.h"

namespace ostrelina {
namespace {

// Both bounds are inclusive, and the bool comparison adds 0 or 1 per row.
std::size_t CountIdsIn(int lo, int hi) {
  std::size_t n = 0;
  for (const auto& r : VariableCatalogue()) n += (r.Id >= lo && r.Id <= hi);
  return n;
}

TEST(VariableCatalogue, HasOneRowPerRowName) {
  EXPECT_EQ(VariableCatalogue().size(), 586u);
  EXPECT_EQ(vr::kRowCount, 586u);
  // Because the last row is TAF_7200, kRowCount also equals the number of rows.
  EXPECT_EQ(&CatalogueRow(vr::TAF_7200), &VariableCatalogue().back());
}

// A family's row count can exceed its Id span when Ids repeat, or fall short of it when there are
// gaps. For example, 2201 to 2267 spans 67 Ids but holds 85 rows, because 2221 to 2238 occur
// twice. In the other direction, 5002 to 5065 spans 64 Ids but holds 59 rows, because 5004, 5005,
// 5012, 5013 and 5019 are absent.
TEST(VariableCatalogue, FamiliesHoldTheirRowCounts) {
  struct Family { int lo, hi; std::size_t rows; };
  const Family families[] = {
      {1, 1, 1},         {201, 239, 39},    {401, 438, 38},   {601, 618, 19},
      {1001, 1014, 14},  {1201, 1252, 52},  {1401, 1430, 30}, {1601, 1602, 2},
      {1801, 1870, 70},  {2001, 2001, 1},   {2201, 2267, 85}, {2401, 2404, 4},
      {2601, 2608, 12},  {2801, 2801, 1},   {3001, 3006, 6},  {3201, 3208, 8},
      {3401, 3406, 6},   {5002, 5065, 59},  {5200, 5299, 100}, {5300, 5319, 20},
      {7000, 7017, 18},  {7200, 7200, 1},
  };
  std::size_t total = 0;
  // The families do not overlap, so their counts can simply be summed.
  for (const auto& f : families) {
    EXPECT_EQ(CountIdsIn(f.lo, f.hi), f.rows) << "Ids " << f.lo << "-" << f.hi;
    total += f.rows;
  }
  // No row lies outside the families.
  EXPECT_EQ(total, VariableCatalogue().size());
}

// The Ids in catalogue order, as runs of consecutive Ids. Models address rows
// by position, so an inserted, dropped or swapped row shifts every later one.
TEST(VariableCatalogue, IdsFollowTheCatalogueOrder) {
  struct Run { int first, last; };
  // Runs that step back encode the twin rows. {618, 618} is the second 618, and {2221, 2235}
  // followed later by {2236, 2266} gives each Id from 2221 to 2238 a second row. Runs out of
  // numeric order, such as 3001 to 3006 after 3401 to 3406, or 5200 to 5319 before 5002, record
  // where those blocks really sit in the table.
  const Run runs[] = {
      {1, 1},       {201, 239},   {401, 438},   {601, 618},   {618, 618},
      {1001, 1014}, {1201, 1252}, {1401, 1430}, {1601, 1602}, {1801, 1870},
      {2001, 2001}, {2201, 2238}, {2221, 2235}, {2267, 2267}, {2236, 2266},
      {2401, 2404}, {2601, 2608}, {2801, 2801}, {2602, 2605}, {3201, 3208},
      {3401, 3406}, {3001, 3006}, {5200, 5319}, {5002, 5003}, {5006, 5011},
      {5014, 5018}, {5020, 5065}, {7000, 7017}, {7200, 7200},
  };
  std::vector<int> expected;
  for (const auto& r : runs) {
    for (int id = r.first; id <= r.last; ++id) expected.push_back(id);
  }
  std::vector<int> actual;
  for (const auto& r : VariableCatalogue()) actual.push_back(r.Id);
  EXPECT_EQ(actual, expected);
}

TEST(VariableCatalogue, OnlyTheKnownIdsRepeatAndEachExactlyTwice) {
  std::map<int, int> seen;
  for (const auto& r : VariableCatalogue()) ++seen[r.Id];
  std::vector<int> repeated;
  // std::map visits Ids in ascending order, so the expected list below must also be ascending.
  for (const auto& [id, n] : seen) {
    if (n > 1) {
      repeated.push_back(id);
      EXPECT_EQ(n, 2) << "Id " << id;
    }
  }
  std::vector<int> expected = {618};
  for (int id = 2221; id <= 2238; ++id) expected.push_back(id);
  for (int id = 2602; id <= 2605; ++id) expected.push_back(id);
  EXPECT_EQ(repeated, expected);
}

TEST(VariableCatalogue, FindFirstRowByIdReturnsTheEarlierOfTwinRows) {
  struct Case { int id; std::optional<std::size_t> row; };
  // The result is the position of the first row carrying the Id. For example, 2221 gives IngestaNa
  // at position 286, not TIR at 304. Ids with no row at all give nullopt.
  const Case cases[] = {
      {201, vr::Peso_201},
      {618, vr::Vit_D_618},
      {2221, vr::IngestaNa_2221},
      {2237, vr::IMS_Perc_Suppl_2237},
      {2602, vr::GMD_2602},
      {7200, vr::TAF_7200},
      {5004, std::nullopt},  // gap in the whole-run results
      {0, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFirstRowById(c.id), c.row) << "Id " << c.id;
  // vr::Row converts the returned position back into a row name. Dereferencing the optional is
  // valid here because the cases above expect 2221 to be found.
  EXPECT_STREQ(CatalogueRow(vr::Row(*FindFirstRowById(2221))).VarName, "IngestaNa");
}

TEST(VariableCatalogue, RowNamesPointAtTheirRows) {
  struct Case { vr::Row row; std::size_t position; int id; const char* varName; };
  // Different rows can share a VarName, as Maturidade_Final does at 319 (Id 2267) and at 331 (Id
  // 2247). Different rows can also share an Id, as Vit_D and Vit_A do at 95 and 96.
  const Case cases[] = {
      {vr::Provisorio_1, 0, 1, "Provisorio"},
      {vr::Peso_201, 1, 201, "Peso"},
      {vr::Exig_NDT_217, 17, 217, "Exig_NDT"},
      {vr::Condicao_corporal_final_413, 52, 413, "Condição_corporal_final"},
      {vr::Exig_media_S_417, 56, 417, "Exig_media__S"},
      {vr::Vit_D_618, 95, 618, "Vit_D"},
      {vr::Vit_A_618, 96, 618, "Vit_A"},
      {vr::Exigencia_media_de_NDT_1201, 111, 1201, "Exigência média de NDT"},
      {vr::StemS_1855, 249, 1855, "StemS"},
      {vr::Ingestao_Acumulada_de_Materia_Seca_2211, 276, 2211,
       "Ingestao Acumulada de Materia Seca"},
      {vr::IngestaNa_2221, 286, 2221, "IngestaNa"},
      {vr::TIR_2221, 304, 2221, "TIR"},
      {vr::Maturidade_Final_2267, 319, 2267, "Maturidade_Final"},
      {vr::Custo_alimentacao_otimo_2242, 326, 2242, "Custo_alimentação_otimo"},
      {vr::Maturidade_Final_2247, 331, 2247, "Maturidade_Final"},
      {vr::Temperatura_Minima_2801, 363, 2801, "Temperatura_Minima"},
      {vr::Temperatura_Media_2602, 364, 2602, "Temperatura_Media"},
      {vr::Restricao_de_NDT_3201, 368, 3201, "Restrição de NDT"},
      {vr::DATA_INICIAL_5200, 388, 5200, "DATA_INICIAL"},
      {vr::FDA_INGESTA_5300, 488, 5300, "FDA_INGESTA"},
      {vr::GANHO_MEDIO_DIARIO_5002, 508, 5002, "GANHO_MEDIO_DIARIO"},
      {vr::IMS_PV_5061, 562, 5061, "IMS_PV"},
      {vr::GMD_7000, 567, 7000, "GMD"},
      {vr::TAF_7200, 585, 7200, "TAF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::size_t>(c.row), c.position) << c.varName;
    EXPECT_EQ(CatalogueRow(c.row).Id, c.id) << c.varName;
    EXPECT_STREQ(CatalogueRow(c.row).VarName, c.varName);
  }
}

TEST(VariableCatalogue, InitialValuesAreMissingExceptTwoCountedRuns) {
  const auto rows = VariableCatalogue();
  std::size_t missing = 0;
  for (const auto& r : rows) missing += (r.InitialValue == -1.0);
  // 551 + 15 + 20 = 586: every row holds -1 except the two runs checked below, whose values count
  // up from 0.
  EXPECT_EQ(missing, 551u);

  for (std::size_t k = 0; k < 15; ++k) {
    // Adding k to the row name reaches the k-th row after it, because row names are positions.
    const auto& r = rows[vr::StemS_1855 + k];
    EXPECT_EQ(r.Id, 1855 + static_cast<int>(k));
    EXPECT_EQ(r.InitialValue, static_cast<double>(k)) << r.VarName;
  }
  // DeadK is the last row of the 15-row run.
  EXPECT_STREQ(rows[vr::StemS_1855 + 14].VarName, "DeadK");
  for (std::size_t k = 0; k < 20; ++k) {
    const auto& r = rows[vr::FDA_INGESTA_5300 + k];
    EXPECT_EQ(r.Id, 5300 + static_cast<int>(k));
    EXPECT_EQ(r.InitialValue, static_cast<double>(k)) << r.VarName;
  }
  // The neighbours of both runs are back to "not yet computed".
  EXPECT_EQ(CatalogueRow(vr::StemMg_1854).InitialValue, -1.0);
  EXPECT_EQ(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870).InitialValue, -1.0);
  EXPECT_EQ(CatalogueRow(vr::ZN_SUPLEMENTO_5299).InitialValue, -1.0);
  EXPECT_EQ(CatalogueRow(vr::GANHO_MEDIO_DIARIO_5002).InitialValue, -1.0);
}

TEST(VariableCatalogue, PrintOrderFollowsIdSaveTheListedRows) {
  std::size_t equal = 0;
  for (const auto& r : VariableCatalogue()) equal += (r.PrintOrder == r.Id);
  // 586 - 535 = 51 rows print out of Id order. These are the 39 Peso rows, the 8 rows from 3201,
  // and Vit_D, Tx_Desaparecimento_Pasto, IMS_Perc_Suppl and Temperatura_Minima from the cases
  // below. Vit_A and Preco_arroba_abate are listed only to show that their twins' print orders
  // stay next to them.
  EXPECT_EQ(equal, 535u);

  for (std::size_t k = 0; k < 39; ++k) {
    // The rows with Ids 201 to 239 print first, as 1 to 39.
    EXPECT_EQ(CatalogueRow(vr::Row(vr::Peso_201 + k)).PrintOrder, 1 + static_cast<int>(k));
  }
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(CatalogueRow(vr::Row(vr::Restricao_de_NDT_3201 + k)).PrintOrder,
              2801 + static_cast<int>(k));
  }
  struct Case { vr::Row row; int printOrder; };
  const Case cases[] = {
      {vr::Vit_D_618, 617},
      {vr::Vit_A_618, 618},
      {vr::Tx_Desaparecimento_Pasto_1870, 1801},
      {vr::IMS_Perc_Suppl_2237, 2236},
      {vr::Preco_arroba_abate_2237, 2237},
      {vr::Temperatura_Minima_2801, 2601},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CatalogueRow(c.row).PrintOrder, c.printOrder) << CatalogueRow(c.row).VarName;
  }
}

TEST(VariableCatalogue, GrowingFinishingResultsReadAsListed) {
  struct Case {
    vr::Row row; int id; const char* varName; const char* printName; const char* unit;
    int group;
  };
  // VarType is compared as a plain int against the group numbers that VariableGroupCaption names.
  const Case cases[] = {
      {vr::GANHO_MEDIO_DIARIO_5002, 5002, "GANHO_MEDIO_DIARIO", "Ganho Médio Diário Geral",
       "kg/dia", 1},
      {vr::GANHO_PESO_TOTAL_OTIMO_5011, 5011, "GANHO_PESO_TOTAL_OTIMO",
       "Ganho de Peso Total Ótimo", "kg", 5},
      {vr::IRR_FINAL_5026, 5026, "IRR_FINAL", "Taxa Interna de Retorno Final", "%/ano", 2},
      {vr::MF_FINAL_5047, 5047, "MF_FINAL", "Massa de Forragem Final do Período", "kg MS/ha", 3},
      {vr::MF_FINAL_5049, 5049, "MF_FINAL", "Massa de Forragem Final", "kg MS/ha", 3},
      {vr::IMS_PV_5060, 5060, "IMS_PV", "IMO Média Geral", "kg/cab/dia", 0},
      {vr::RELACAO_CA_P_5062, 5062, "RELACAO_CA_P", "Relação Cálcio/Fósforo", "-", 4},
      {vr::PRECO_EQUILIBRIO_VENDA_5064, 5064, "PRECO_EQUILIBRIO_VENDA", "Preço de Venda de Equilíbrio", "R$/@", 2},
      {vr::PRECO_EQUILIBRIO_COMPRA_5065, 5065, "PRECO_EQUILIBRIO_COMPRA", "Preço de Compra de Equilíbrio", "R$/cab",
       2},
      {vr::DATA_INICIAL_5200, 5200, "DATA_INICIAL", "Data Inicial", "", 0},
      {vr::FDN_PV_5217, 5217, "FDN_PV", "Ingestão de FDN em % do PV", "% do PV", 1},
      {vr::TAXA_ACUMULO_5222, 5222, "TAXA_ACUMULO", "Taxa de Acúmulo de Forragem",
       "kg MS/ha/dia", 3},
      {vr::TEOR_PDR_PASTAGEM_5231, 5231, "TEOR_PDR_PASTAGEM",
       "Teor de PDR na Forragem da Pastagem", "% da MS", 4},
      {vr::GMD_5239, 5239, "GMD", "Ganho Médio Diário", "kg/dia", 1},
      {vr::PB_INGESTA_5240, 5240, "PB_INGESTA", "Teor de PB na Ingesta", "% da MS", 4},
      {vr::PB_EXIGENCIA_5241, 5241, "PB_EXIGENCIA", "Exigência de PB", "% da MS", 4},
      {vr::PB_DIFERENCA_5242, 5242, "PB_DIFERENCA", "Diferença (Teor - Exigência) de PB",
       "% da MS", 4},
      {vr::PB_SUPLEMENTO_5243, 5243, "PB_SUPLEMENTO", "PB a Suplementar", "g/dia", 4},
      {vr::PDR_INGESTA_5244, 5244, "PDR_INGESTA", "Teor de PDR na Ingesta", "% da MS", 4},
      {vr::CA_SUPLEMENTO_5251, 5251, "CA_SUPLEMENTO", "Ca a Suplementar", "g/dia", 4},
      {vr::CO_INGESTA_5272, 5272, "CO_INGESTA", "Teor de Co na Ingesta", "mg/kg", 4},
      {vr::ZN_SUPLEMENTO_5299, 5299, "ZN_SUPLEMENTO", "Zn a Suplementar", "mg/dia", 4},
      {vr::LIGNINA_SUPLEMENTO_5307, 5307, "LIGNINA_SUPLEMENTO", "Lignina a Suplementar",
       "g/dia", 4},
      {vr::VITAMINA_E_INGESTA_5316, 5316, "VITAMINA_E_INGESTA",
       "Teor de Vitamina E na Ingesta", "UI/kg", 4},
      {vr::VITAMINA_E_EXIGENCIA_5317, 5317, "VITAMINA_E_EXIGENCIA", "Exigência de Vitamina E",
       "UI/kg", 4},
      {vr::VITAMINA_E_DIFERENCA_5318, 5318, "VITAMINA_E_DIFERENCA",
       "Diferença (Teor - Exigência) de Vitamina E", "UI/kg", 4},
      {vr::VITAMINA_E_SUPLEMENTO_5319, 5319, "VITAMINA_E_SUPLEMENTO",
       "Vitamina E a Suplementar", "UI/dia", 4},
  };
  for (const auto& c : cases) {
    const auto& r = CatalogueRow(c.row);
    EXPECT_EQ(r.Id, c.id) << c.varName;
    EXPECT_STREQ(r.VarName, c.varName);
    EXPECT_STREQ(r.PrintName, c.printName);
    EXPECT_STREQ(r.VarUnit, c.unit) << c.varName;
    EXPECT_EQ(r.VarType, c.group) << c.varName;
  }
}

TEST(VariableCatalogue, NutrientBalanceRowsComeInFoursOfGroupNutrition) {
  const char* suffixes[] = {"_INGESTA", "_EXIGENCIA", "_DIFERENCA", "_SUPLEMENTO"};
  // The suffix is chosen by offset mod 4, so this span must start with an _INGESTA row and cycle
  // without a break. For example, PB_DIFERENCA_5242 sits at offset 2 and gets "_DIFERENCA".
  for (std::size_t k = vr::PB_INGESTA_5240; k <= vr::VITAMINA_E_SUPLEMENTO_5319; ++k) {
    const auto& r = VariableCatalogue()[k];
    const std::string_view name = r.VarName;
    const std::string_view suffix = suffixes[(k - vr::PB_INGESTA_5240) % 4];
    EXPECT_TRUE(name.ends_with(suffix)) << name;
    EXPECT_EQ(r.VarType, static_cast<int>(VariableGroup::Nutricao)) << name;
  }
}

TEST(VariableCatalogue, GroupsOtherThanGeralOnlyInGrowingFinishingResults) {
  for (const auto& r : VariableCatalogue()) {
    // Only the upper bound is checked, so a negative VarType would pass this line.
    EXPECT_LE(r.VarType, 5) << r.VarName;
    if (r.Id < 5002 || r.Id > 5319) {
      EXPECT_EQ(r.VarType, 0) << r.Id << " " << r.VarName;
    }
  }
}

TEST(VariableCatalogue, EveryRowIsNamedAndOnlyDatesAndInputLackAUnit) {
  std::vector<int> unitless;
  for (const auto& r : VariableCatalogue()) {
    // These checks stop the test before strlen and string_view are given a null pointer.
    ASSERT_NE(r.VarName, nullptr);
    ASSERT_NE(r.PrintName, nullptr);
    ASSERT_NE(r.VarUnit, nullptr);
    EXPECT_GT(std::strlen(r.VarName), 0u) << r.Id;
    const std::string_view print = r.PrintName;
    ASSERT_FALSE(print.empty()) << r.Id << " " << r.VarName;
    EXPECT_NE(print.front(), ' ') << r.Id << " " << r.VarName;
    EXPECT_NE(print.back(), ' ') << r.Id << " " << r.VarName;
    if (*r.VarUnit == '\0') unitless.push_back(r.Id);
  }
  // The list is in catalogue order, not sorted, so 5200 and 5201 come before 7003. A new unitless
  // row has to be placed at its own catalogue position.
  EXPECT_EQ(unitless, (std::vector<int>{2001, 5200, 5201, 7003, 7011, 7015, 7016}));
}

// Units come from the vocabulary, spelled one way, and a print name means
// one thing: rows that share it share its unit.
TEST(VariableCatalogue, UnitsAreTheVocabularysAndAPrintNameHasOneUnit) {
  // The keys and values are views of the rows' own strings, not copies.
  std::map<std::string_view, std::string_view> unitOf;
  for (const auto& r : VariableCatalogue()) {
    const std::string_view unit = r.VarUnit;
    if (!unit.empty()) {
      EXPECT_TRUE(vocab::IsUnit(unit)) << r.Id << " " << r.PrintName << ": \"" << unit << "\"";
    }
    // first is true only for the first row with a given print name. Every later row with that name
    // must carry the same unit, and an empty unit counts as a unit here.
    const auto [it, first] = unitOf.try_emplace(r.PrintName, unit);
    EXPECT_TRUE(first || it->second == unit) << r.Id << " " << r.PrintName << ": " << unit << " and " << it->second;
  }
  // The spellings that were mended stay mended.
  for (const auto& r : VariableCatalogue()) {
    for (std::string_view old : {"% na ", "MCal", "% PV/dia", "ton de", "Indice", "Caules"}) {
      // Each fragment is searched for in both the unit and the print name of every row.
      EXPECT_EQ(std::string_view(r.VarUnit).find(old), std::string_view::npos) << r.Id;
      EXPECT_EQ(std::string_view(r.PrintName).find(old), std::string_view::npos) << r.Id;
    }
  }
}

TEST(VariableGroupCaption, NamesTheSixGroups) {
  EXPECT_STREQ(VariableGroupCaption(0), "Geral");
  EXPECT_STREQ(VariableGroupCaption(1), "Animal");
  EXPECT_STREQ(VariableGroupCaption(2), "Economia");
  EXPECT_STREQ(VariableGroupCaption(3), "Pastagem");
  EXPECT_STREQ(VariableGroupCaption(4), "Nutrição");
  EXPECT_STREQ(VariableGroupCaption(5), "Confinamento");
  // Numbers past the six groups, such as 6 and 255, give an empty caption.
  EXPECT_STREQ(VariableGroupCaption(6), "");
  EXPECT_STREQ(VariableGroupCaption(255), "");
}

}  // namespace
}  // namespace ostrelina
