#include "workflow/comparacao_cenario.h"

#include <algorithm>

#include "common/vocabulary.h"
#include "data/data_conexao.h"
#include "common/user_interaction.h"
#include "workflow/executa_simulacao.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

const std::vector<ComparedVariable>& VariaveisComparacao() {
  namespace titulo = vocab::chart;
  static const std::vector<ComparedVariable> variaveis = {
      {titulo::kLiveWeight, 201},
      {titulo::kIntake, 204},
      {titulo::kIntakeOfLiveWeight, 205},
      {titulo::kFatPercent, 210},
      {titulo::kAverageGain, 212},
      // The daily rate of gain, beside the running average above.
      {titulo::kGainRate, 211},
      {titulo::kDietTdn, 2215},
      {titulo::kDietCp, 2206},
      {titulo::kDietDip, 2207},
      {titulo::kDietCa, 2219},
      {titulo::kDietP, 2220},
      {titulo::kHerbageMass, 1813},
      {titulo::kLeafMass, 1801},
      {titulo::kStemMass, 1802},
      {titulo::kDeadMass, 1803},
      {titulo::kAccumulationRate, 7200},
      {titulo::kDailyIntake, 2204},
      {titulo::kLeafIntake, 2201},
      {titulo::kStemIntake, 2202},
      {titulo::kDeadIntake, 2203},
  };
  return variaveis;
}

ScenarioComparison::ScenarioComparison(Connection& conexao, SimulationRun& execucao)
    : FConexao(conexao), FExecucao(execucao) {}

ScenarioComparison::~ScenarioComparison() = default;

void ScenarioComparison::PrepararCandidatos(int cenarioAtivo) {
  FCenarioAtivo = cenarioAtivo;
  FCandidatos.clear();
  FSelecionados.clear();
  FExecucoes.clear();
  FSimulacoes = 0;
  QSqlQuery ativo = sql::Executar(FConexao.Conexao(),
                                  QStringLiteral("SELECT NOME_CENARIO, ID_TIPO_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"),
                                  {cenarioAtivo});
  if (!ativo.next()) return;
  FNomeAtivo = ativo.value(0).toString();
  QSqlQuery q = sql::Executar(FConexao.Conexao(),
                              QStringLiteral("SELECT ID_CENARIO, NOME_CENARIO FROM CENARIO WHERE ID_TIPO_CENARIO = ? "
                                             "AND ID_CENARIO <> ? AND ID_CENARIO > 0 AND ID_FAZENDA > 0 "
                                             "ORDER BY NOME_CENARIO"),
                              {ativo.value(1), cenarioAtivo});
  while (q.next()) FCandidatos.push_back({q.value(0).toInt(), q.value(1).toString()});
}

namespace {
void Mover(std::vector<ComparedScenario>& de, std::vector<ComparedScenario>& para, int codigo) {
  auto it = std::find_if(de.begin(), de.end(), [&](const ComparedScenario& c) { return c.ID_CENARIO == codigo; });
  if (it == de.end()) return;
  para.push_back(*it);
  de.erase(it);
}
}  // namespace

void ScenarioComparison::Incluir(int codigo) { Mover(FCandidatos, FSelecionados, codigo); }
void ScenarioComparison::Retirar(int codigo) { Mover(FSelecionados, FCandidatos, codigo); }

bool ScenarioComparison::Confirmar() {
  if (FCandidatos.empty() && FSelecionados.empty()) {
    CurrentUserInteraction().ShowMessage("Não existem cenários para serem comparados!");
    return false;
  }
  FSelecionados.erase(std::remove_if(FSelecionados.begin(), FSelecionados.end(),
                                     [&](const ComparedScenario& c) { return c.ID_CENARIO == FCenarioAtivo; }),
                      FSelecionados.end());
  FSelecionados.insert(FSelecionados.begin(), {FCenarioAtivo, FNomeAtivo});
  return true;
}

void ScenarioComparison::PrepararComparacao(int idVariavel) {
  FResumo.clear();
  FGrafico.clear();
  FTituloEixo.clear();
  for (const ComparedScenario& c : FSelecionados) {
    auto& execucao = FExecucoes[c.ID_CENARIO];
    if (!execucao) {
      FExecucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, c.ID_CENARIO, false);
      ++FSimulacoes;
      execucao = std::make_unique<StoredResults>();
      *execucao = FExecucao.Resultados();
    }
    for (const StaticResult& r : execucao->Estaticos()) {
      if (r.PERIODO != 0) continue;
      FResumo.push_back({r.ID_VARIAVEL, QString::fromStdString(vocab::VariableLabel(r.NOME_IMPRESSAO, r.UNIDADE)),
                         r.ORDER_IMPRESSAO, r.TIPO_VARIAVEL, r.VALOR, c.NOME_CENARIO});
    }
    for (const DynamicResult& p : execucao->Dinamicos()) {
      if (p.ID_VARIAVEL != idVariavel) continue;
      FGrafico.push_back({static_cast<int>(p.TEMPO), p.VALOR, c.NOME_CENARIO});
      if (FTituloEixo.isEmpty()) {
        const ResultSeries& s = execucao->SerieDe(p);
        FTituloEixo = QString::fromStdString(vocab::VariableLabel(s.NOME, s.UNIDADE));
      }
    }
  }
}

}  // namespace ostrelina
