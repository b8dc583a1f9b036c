/*
 * Holds the state of one comparison between the active scenario and others of its type.
 * PrepararCandidatos resets everything and lists the candidates. Incluir, Retirar and
 * SelecionarGrupo move scenarios between candidates and selection, and Confirmar puts the active
 * scenario first in the selection. PrepararComparacao then runs each selected scenario once, keeps
 * its results by key in execucoes_, and rebuilds the summary and chart tables from them on every
 * call. Changing the chart variable therefore reuses the runs until PrepararCandidatos clears
 * them.
 */
#include "workflow/scenario_comparison.h"

#include <algorithm>

#include "common/vocabulary.h"
#include "data/connection.h"
#include "common/user_interaction.h"
#include "workflow/simulation_run.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

const std::vector<ComparedVariable>& VariaveisComparacao() {
  namespace titulo = vocab::chart;
  // Built once on the first call. The number beside each title is the ID_VARIAVEL that
  // PrepararComparacao matches against the dynamic results.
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
    : conexao_(conexao), execucao_(execucao) {}

ScenarioComparison::~ScenarioComparison() = default;

void ScenarioComparison::PrepararCandidatos(int cenarioAtivo) {
  cenario_ativo_ = cenarioAtivo;
  candidatos_.clear();
  selecionados_.clear();
  group_name_.clear();
  execucoes_.clear();
  simulacoes_ = 0;
  QSqlQuery ativo = sql::Executar(conexao_.Conexao(),
                                  QStringLiteral("SELECT NOME_CENARIO, ID_TIPO_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"),
                                  {cenarioAtivo});
  // An unknown active scenario leaves both lists empty, so Confirmar then refuses.
  if (!ativo.next()) return;
  nome_ativo_ = ativo.value(0).toString();
  // Candidates share the active scenario's type and have positive scenario and farm keys.
  QSqlQuery q = sql::Executar(conexao_.Conexao(),
                              QStringLiteral("SELECT ID_CENARIO, NOME_CENARIO FROM CENARIO WHERE ID_TIPO_CENARIO = ? "
                                             "AND ID_CENARIO <> ? AND ID_CENARIO > 0 AND ID_FAZENDA > 0 "
                                             "ORDER BY NOME_CENARIO"),
                              {ativo.value(1), cenarioAtivo});
  while (q.next()) candidatos_.push_back({q.value(0).toInt(), q.value(1).toString()});
}

namespace {
// A key not in `de` is ignored. The moved entry goes to the end of `para`, so the selection keeps
// the order in which scenarios were included.
void Mover(std::vector<ComparedScenario>& de, std::vector<ComparedScenario>& para, int codigo) {
  auto it = std::find_if(de.begin(), de.end(), [&](const ComparedScenario& c) { return c.ID_CENARIO == codigo; });
  if (it == de.end()) return;
  para.push_back(*it);
  de.erase(it);
}
}  // namespace

void ScenarioComparison::Incluir(int codigo) { Mover(candidatos_, selecionados_, codigo); }
void ScenarioComparison::Retirar(int codigo) { Mover(selecionados_, candidatos_, codigo); }

int ScenarioComparison::SelecionarGrupo(const std::vector<int>& cenarios) {
  while (!selecionados_.empty()) Retirar(selecionados_.front().ID_CENARIO);
  std::sort(candidatos_.begin(), candidatos_.end(),
            [](const ComparedScenario& a, const ComparedScenario& b) { return a.NOME_CENARIO < b.NOME_CENARIO; });
  for (int codigo : cenarios) Incluir(codigo);
  // Only members found among the candidates are counted.
  return static_cast<int>(selecionados_.size());
}

std::vector<int> ScenarioComparison::CenariosDoGrupo() const {
  // The active scenario comes first; the loop skips it because Confirmar may already have inserted
  // it into the selection.
  std::vector<int> cenarios{cenario_ativo_};
  for (const ComparedScenario& c : selecionados_) {
    if (c.ID_CENARIO != cenario_ativo_) cenarios.push_back(c.ID_CENARIO);
  }
  return cenarios;
}

bool ScenarioComparison::Confirmar() {
  // The message appears only when both lists are empty. With candidates but nothing selected, the
  // result is true and the active scenario is compared alone.
  if (candidatos_.empty() && selecionados_.empty()) {
    CurrentUserInteraction().ShowMessage("Não existem cenários para serem comparados!");
    return false;
  }
  // Dropping any earlier copy of the active scenario before inserting it keeps it there once when
  // Confirmar is called again.
  selecionados_.erase(std::remove_if(selecionados_.begin(), selecionados_.end(),
                                     [&](const ComparedScenario& c) { return c.ID_CENARIO == cenario_ativo_; }),
                      selecionados_.end());
  selecionados_.insert(selecionados_.begin(), {cenario_ativo_, nome_ativo_});
  return true;
}

void ScenarioComparison::PrepararComparacao(int idVariavel) {
  resumo_.clear();
  grafico_.clear();
  titulo_eixo_.clear();
  for (const ComparedScenario& c : selecionados_) {
    // operator[] adds a null pointer for a new key, and a null pointer marks a scenario not yet
    // run in this comparison.
    auto& execucao = execucoes_[c.ID_CENARIO];
    if (!execucao) {
      // The pointer is set only after the run returns, so a run that throws leaves the entry null
      // and a later call runs it again.
      execucao_.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, c.ID_CENARIO, false);
      ++simulacoes_;
      execucao = std::make_unique<StoredResults>();
      *execucao = execucao_.Resultados();
    }
    for (const StaticResult& r : execucao->Estaticos()) {
      // Only rows with PERIODO 0 go into the summary.
      if (r.PERIODO != 0) continue;
      resumo_.push_back({r.ID_VARIAVEL, QString::fromStdString(vocab::VariableLabel(r.NOME_IMPRESSAO, r.UNIDADE)),
                         r.ORDER_IMPRESSAO, r.TIPO_VARIAVEL, r.VALOR, c.NOME_CENARIO});
    }
    for (const DynamicResult& p : execucao->Dinamicos()) {
      if (p.ID_VARIAVEL != idVariavel) continue;
      // TEMPO is truncated to a whole day.
      grafico_.push_back({static_cast<int>(p.TEMPO), p.VALOR, c.NOME_CENARIO});
      // The axis title is taken from the series of the first matching point found in this call.
      if (titulo_eixo_.isEmpty()) {
        const ResultSeries& s = execucao->SerieDe(p);
        titulo_eixo_ = QString::fromStdString(vocab::VariableLabel(s.NOME, s.UNIDADE));
      }
    }
  }
}

}  // namespace ostrelina
