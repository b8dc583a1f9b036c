// Comparing scenarios: candidates, the selected list with the active
// scenario first, the summary and one chart variable, and switching the
// variable without simulating again.

#include <set>

#include "workflow/scenario_comparison.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// Fixture that builds a simulation run over the connection and stored results, and a comparison
// over the run, so the comparison can count how many simulations it had to run.
class Comparison : public WorkflowDatabase {
protected:
  void SetUp() override {
    WorkflowDatabase::SetUp();
    execucao_ = std::make_unique<SimulationRun>(*conexao_, resultados_);
    comparacao_ = std::make_unique<ScenarioComparison>(*conexao_, *execucao_);
  }
  // Torn down in reverse order of construction: the comparison refers to the run, and both refer
  // to the connection, which the base teardown releases.
  void TearDown() override {
    comparacao_.reset();
    execucao_.reset();
    WorkflowDatabase::TearDown();
  }
  // Declared before the pointers so that it is also destroyed after them.
  StoredResults resultados_;
  std::unique_ptr<SimulationRun> execucao_;
  std::unique_ptr<ScenarioComparison> comparacao_;
};

TEST_F(Comparison, TheActiveScenarioComesFirstAndASwitchOfVariableRunsNothingAgain) {
  // Scenario 3 is active; the other two demonstration scenarios share its type and become the
  // candidates.
  comparacao_->PrepararCandidatos(kCenarioConfinamento);
  ASSERT_EQ(comparacao_->Candidatos().size(), 2u);
  comparacao_->Incluir(kCenarioSeca);
  comparacao_->Incluir(kCenarioDoisAnos);
  ASSERT_TRUE(comparacao_->Confirmar());
  ASSERT_EQ(comparacao_->Selecionados().size(), 3u);
  // The active scenario is placed first although it was never included explicitly.
  EXPECT_EQ(comparacao_->Selecionados()[0].ID_CENARIO, kCenarioConfinamento);

  comparacao_->PrepararComparacao(201);
  // Variable 201 runs each selected scenario once.
  EXPECT_EQ(comparacao_->SimulacoesExecutadas(), 3);
  ASSERT_FALSE(comparacao_->Grafico().empty());
  EXPECT_EQ(comparacao_->Grafico().front().NOME_CENARIO, QStringLiteral("Terminação em confinamento (100 dias)"));
  EXPECT_EQ(comparacao_->Resumo().front().NOME_CENARIO, QStringLiteral("Terminação em confinamento (100 dias)"));
  EXPECT_TRUE(comparacao_->TituloEixo().startsWith(QStringLiteral("Peso")));
  std::set<QString> charted;
  for (const ChartPointValue& p : comparacao_->Grafico()) charted.insert(p.NOME_CENARIO);
  EXPECT_EQ(charted.size(), 3u);
  // Only whole-run values in the summary: as many rows per scenario.
  std::map<QString, int> rows;
  for (const SummaryLine& r : comparacao_->Resumo()) ++rows[r.NOME_CENARIO];
  EXPECT_EQ(rows.size(), 3u);
  // Comparing the scenarios with the fewest and most rows checks that every scenario has the same
  // count.
  EXPECT_EQ(rows.begin()->second, rows.rbegin()->second);

  const auto weights = comparacao_->Grafico();
  comparacao_->PrepararComparacao(1813);  // herbage mass
  // Still 3: switching variables reuses the stored results instead of simulating again.
  EXPECT_EQ(comparacao_->SimulacoesExecutadas(), 3);
  std::set<QString> withHerbage;
  for (const ChartPointValue& p : comparacao_->Grafico()) withHerbage.insert(p.NOME_CENARIO);
  EXPECT_TRUE(withHerbage.count(QStringLiteral("Recria a pasto com proteinado na seca")));
  comparacao_->PrepararComparacao(201);
  // Returning to 201 reproduces the same number of points as the first time.
  EXPECT_EQ(comparacao_->Grafico().size(), weights.size());
}

TEST_F(Comparison, AScenarioWithoutOthersOfItsTypeIsRefusedOrComparedAlone) {
  // With scenarios 1 and 2 moved to type 3, scenario 3 has no candidates of its own type, so
  // confirming fails with one message.
  Exec(QStringLiteral("UPDATE CENARIO SET ID_TIPO_CENARIO = 3 WHERE ID_CENARIO IN (1, 2)"));
  comparacao_->PrepararCandidatos(kCenarioConfinamento);
  EXPECT_FALSE(comparacao_->Confirmar());
  ASSERT_EQ(interaction_.shown.size(), 1u);
  EXPECT_EQ(interaction_.shown[0], "Não existem cenários para serem comparados!");

  Exec(QStringLiteral("UPDATE CENARIO SET ID_TIPO_CENARIO = 1 WHERE ID_CENARIO = 1"));
  comparacao_->PrepararCandidatos(kCenarioConfinamento);
  ASSERT_TRUE(comparacao_->Confirmar());
  // With one candidate back but none included, only the active scenario is selected, and it is
  // simulated alone.
  ASSERT_EQ(comparacao_->Selecionados().size(), 1u);
  comparacao_->PrepararComparacao(201);
  EXPECT_EQ(comparacao_->SimulacoesExecutadas(), 1);
}

}  // namespace
}  // namespace ostrelina::testing
