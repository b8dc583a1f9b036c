// Named comparison groups: kept and read back, replaced under the same name
// (letter case aside), deleted, refused when they cannot be kept; and a
// group opened as the selection of a comparison.

#include "common/sim_exceptions.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_groups.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class ComparisonGroupsTest : public WorkflowDatabase {
protected:
  int Rows(const char* table) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
  }
};

TEST_F(ComparisonGroupsTest, AGroupIsKeptReplacedByNameAndDeleted) {
  ComparisonGroups groups(*conexao_);
  const int dry = groups.Save(QStringLiteral("Seca"), {kCenarioSeca, kCenarioDoisAnos, kCenarioSeca});
  const int feedlot = groups.Save(QStringLiteral("Confinamento"), {kCenarioConfinamento});
  ASSERT_NE(dry, feedlot);
  ASSERT_EQ(groups.List().size(), 2u);
  EXPECT_EQ(groups.List()[0].name, QStringLiteral("Confinamento")) << "by name";
  EXPECT_EQ(groups.Members(dry), (std::vector<int>{kCenarioSeca, kCenarioDoisAnos})) << "each scenario once";

  // The same name in other letters replaces the members, keeps the key.
  EXPECT_EQ(groups.Save(QStringLiteral("SECA"), {kCenarioConfinamento, kCenarioDoisAnos}), dry);
  EXPECT_EQ(groups.Members(dry), (std::vector<int>{kCenarioDoisAnos, kCenarioConfinamento}));
  EXPECT_EQ(groups.FindByName(QStringLiteral("seca"))->name, QStringLiteral("SECA"));
  EXPECT_EQ(Rows("GRUPO_COMPARACAO"), 2);

  // A deleted scenario drops out of its groups.
  Exec(QStringLiteral("DELETE FROM GRUPO_COMP_CENARIO WHERE ID_CENARIO = ?"), {kCenarioConfinamento});
  EXPECT_EQ(groups.Members(dry), std::vector<int>{kCenarioDoisAnos});

  groups.Remove(dry);
  EXPECT_FALSE(groups.FindByName(QStringLiteral("Seca")).has_value());
  EXPECT_EQ(Rows("GRUPO_COMPARACAO"), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPO_COMP_CENARIO WHERE ID_GRUPO_COMPARACAO = ?"), {dry}).toInt(), 0);
}

TEST_F(ComparisonGroupsTest, WhatCannotBeKeptIsRefusedAndNothingIsStored) {
  ComparisonGroups groups(*conexao_);
  const struct {
    QString name;
    std::vector<int> scenarios;
    const char* why;
  } refused[] = {
      {QStringLiteral("   "), {kCenarioSeca}, "no name"},
      {QString(ComparisonGroups::kMaxNameLength + 1, QLatin1Char('x')), {kCenarioSeca}, "a name too long"},
      {QStringLiteral("Vazio"), {}, "no scenario"},
      {QStringLiteral("Inexistente"), {kCenarioSeca, 999}, "a scenario that does not exist"},
  };
  for (const auto& r : refused) {
    EXPECT_THROW(groups.Save(r.name, r.scenarios), Exception) << r.why;
  }
  // All or nothing: the group row of the last one went with its members.
  EXPECT_EQ(Rows("GRUPO_COMPARACAO"), 0);
  EXPECT_EQ(Rows("GRUPO_COMP_CENARIO"), 0);
  // The longest name fits.
  EXPECT_NO_THROW(groups.Save(QString(ComparisonGroups::kMaxNameLength, QLatin1Char('x')), {kCenarioSeca}));
}

TEST_F(ComparisonGroupsTest, AnOpenedGroupIsTheSelectionWithTheActiveScenarioFirst) {
  StoredResults results;
  SimulationRun runner(*conexao_, results);
  ScenarioComparison comparison(*conexao_, runner);
  comparison.PrepararCandidatos(kCenarioDoisAnos);
  comparison.Incluir(kCenarioSeca);
  // The active scenario and a missing one are passed over.
  EXPECT_EQ(comparison.SelecionarGrupo({kCenarioDoisAnos, kCenarioConfinamento, 999}), 1);
  ASSERT_EQ(comparison.Selecionados().size(), 1u);
  EXPECT_EQ(comparison.Selecionados()[0].ID_CENARIO, kCenarioConfinamento);
  ASSERT_EQ(comparison.Candidatos().size(), 1u);
  EXPECT_EQ(comparison.Candidatos()[0].ID_CENARIO, kCenarioSeca) << "the earlier selection went back";
  EXPECT_EQ(comparison.CenariosDoGrupo(), (std::vector<int>{kCenarioDoisAnos, kCenarioConfinamento}));
  ASSERT_TRUE(comparison.Confirmar());
  EXPECT_EQ(comparison.Selecionados()[0].ID_CENARIO, kCenarioDoisAnos);
}

}  // namespace
}  // namespace ostrelina::testing
