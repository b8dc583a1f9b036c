// The simulation workflow on a seeded embedded Firebird file: loading the
// two-year demonstration scenario from the database and running it, the
// same with the save of its results, and a comparison of five scenarios
// followed by a switch of chart variable.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include "data/connection.h"
#include "data/database_startup.h"
#include "common/user_interaction.h"
#include "silent_interaction.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_comparison.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"

namespace ostrelina {
namespace {

constexpr int kDoisAnos = 2;  // the demonstration's two-year cycle

// Copies a stored scenario with every row that configures it.
void CopiarCenario(Connection& conexao, int origem, int copia) {
  const char* const tabelas[] = {"CENARIO", "CENARIO_LOTE", "CONFIG_SIMULACAO", "TECNOLOGIA_USADA",
                                 "MANEJO_ALIMENTAR", "MA_DIETA", "MA_PASTEJO", "CENARIO_CULTIVO", "PASTAGEM",
                                 "CONFIG_AC_FORRAGEM"};
  for (const char* tabela : tabelas) {
    QSqlQuery campos(conexao.Conexao());
    campos.prepare(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                  "ORDER BY RDB$FIELD_POSITION"));
    campos.addBindValue(QString::fromLatin1(tabela));
    campos.exec();
    QStringList colunas, valores;
    while (campos.next()) {
      const QString coluna = campos.value(0).toString();
      colunas << coluna;
      valores << (coluna == QLatin1String("ID_CENARIO")      ? QString::number(copia)
                  : coluna == QLatin1String("NOME_CENARIO") ? QStringLiteral("'Cópia %1 - ' || SUBSTRING(NOME_CENARIO FROM 1 FOR 30)").arg(copia)
                                                            : coluna);
    }
    conexao.ExecutarComando(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ID_CENARIO = ?")
                                .arg(QLatin1String(tabela), colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                            {origem});
  }
}

// One seeded database for the whole program, connected once, with two
// more growing/finishing scenarios for the comparison.
class SeededDatabase {
public:
  SeededDatabase() {
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    qputenv("OSTRELINA_DB", folder_.filePath("bd/bench.fdb").toUtf8());
    QDir().mkpath(folder_.filePath("programa"));
    PrepararBanco(conexao_, folder_.filePath("programa"));
    CopiarCenario(conexao_, kDoisAnos, 101);
    CopiarCenario(conexao_, 1, 102);
  }
  Connection& Conexao() { return conexao_; }

private:
  QTemporaryDir folder_;
  Connection conexao_;
};

SeededDatabase& Database() {
  static SilentInteraction silent;
  static ScopedUserInteraction scoped(silent);
  static SeededDatabase database;
  return database;
}

void BM_LoadAndRunTwoYearScenario(benchmark::State& state) {
  StoredResults resultados;
  SimulationRun execucao(Database().Conexao(), resultados);
  for (auto _ : state) {
    execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kDoisAnos, false);
    benchmark::DoNotOptimize(resultados.Dinamicos().size());
  }
  state.counters["points"] = static_cast<double>(resultados.Dinamicos().size());
}
BENCHMARK(BM_LoadAndRunTwoYearScenario)->Unit(benchmark::kMillisecond);

void BM_LoadRunAndSaveTwoYearScenario(benchmark::State& state) {
  StoredResults resultados;
  SimulationRun execucao(Database().Conexao(), resultados);
  ActiveScenario cenarios(Database().Conexao());
  for (auto _ : state) {
    execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kDoisAnos, false);
    execucao.GravarResultadosSimulacao();
    state.PauseTiming();
    cenarios.Reeditar(kDoisAnos);  // the next save starts from no results
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadRunAndSaveTwoYearScenario)->Unit(benchmark::kMillisecond);

// A comparison of five scenarios for live weight, then the switch to
// herbage mass: the switch must simulate nothing again.
void BM_CompareFiveScenarios(benchmark::State& state) {
  StoredResults resultados;
  SimulationRun execucao(Database().Conexao(), resultados);
  int simulations = 0;
  for (auto _ : state) {
    ScenarioComparison comparacao(Database().Conexao(), execucao);
    comparacao.PrepararCandidatos(kDoisAnos);
    const auto candidatos = comparacao.Candidatos();  // Incluir moves them out of this list
    for (const ComparedScenario& c : candidatos) comparacao.Incluir(c.ID_CENARIO);
    comparacao.Confirmar();
    comparacao.PrepararComparacao(201);
    simulations = comparacao.SimulacoesExecutadas();
  }
  state.counters["scenarios"] = simulations;
}
BENCHMARK(BM_CompareFiveScenarios)->Unit(benchmark::kMillisecond);

void BM_SwitchComparisonVariable(benchmark::State& state) {
  StoredResults resultados;
  SimulationRun execucao(Database().Conexao(), resultados);
  ScenarioComparison comparacao(Database().Conexao(), execucao);
  comparacao.PrepararCandidatos(kDoisAnos);
  const auto candidatos = comparacao.Candidatos();  // Incluir moves them out of this list
  for (const ComparedScenario& c : candidatos) comparacao.Incluir(c.ID_CENARIO);
  comparacao.Confirmar();
  comparacao.PrepararComparacao(201);
  const int before = comparacao.SimulacoesExecutadas();
  bool flip = false;
  for (auto _ : state) {
    comparacao.PrepararComparacao((flip = !flip) ? 1813 : 201);
    benchmark::DoNotOptimize(comparacao.Grafico().size());
  }
  if (comparacao.SimulacoesExecutadas() != before) state.SkipWithError("a switch simulated again");
  state.counters["new_simulations"] = comparacao.SimulacoesExecutadas() - before;
}
BENCHMARK(BM_SwitchComparisonVariable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina

