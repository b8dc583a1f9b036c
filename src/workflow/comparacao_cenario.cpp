#include "workflow/comparacao_cenario.h"

#include <algorithm>

#include "data/data_conexao.h"
#include "kernel/user_interaction.h"
#include "workflow/executa_simulacao.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

const std::vector<TVariavelComparacao>& VariaveisComparacao() {
  static const std::vector<TVariavelComparacao> variaveis = {
      {"Peso Vivo", 201},
      {"IMS", 204},
      {"% de IMS", 205},
      {"% de Gordura", 210},
      {"Ganho de Peso Médio", 212},
      // The daily rate of gain, beside the running average above.
      {"Taxa de Ganho de Peso", 211},
      {"NDT da Dieta", 2215},
      {"PB da Dieta", 2206},
      {"PDR da Dieta", 2207},
      {"Ca da Dieta", 2219},
      {"P da Dieta", 2220},
      {"Massa de Forragem", 1813},
      {"Massa de Folhas", 1801},
      {"Massa de Hastes", 1802},
      {"Massa de Material Morto", 1803},
      {"Taxa de Acúmulo de Forragem", 7200},
      {"IMS Total", 2204},
      {"IMS de Folhas", 2201},
      {"IMS de Hastes", 2202},
      {"IMS de Material Morto", 2203},
  };
  return variaveis;
}

TdtmdlComparacaoCenario::TdtmdlComparacaoCenario(TdtmdlConexao& conexao, TExecutaSimulacao& execucao)
    : FConexao(conexao), FExecucao(execucao) {}

TdtmdlComparacaoCenario::~TdtmdlComparacaoCenario() = default;

void TdtmdlComparacaoCenario::PrepararCandidatos(int cenarioAtivo) {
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
void Mover(std::vector<TCenarioComparado>& de, std::vector<TCenarioComparado>& para, int codigo) {
  auto it = std::find_if(de.begin(), de.end(), [&](const TCenarioComparado& c) { return c.ID_CENARIO == codigo; });
  if (it == de.end()) return;
  para.push_back(*it);
  de.erase(it);
}
}  // namespace

void TdtmdlComparacaoCenario::Incluir(int codigo) { Mover(FCandidatos, FSelecionados, codigo); }
void TdtmdlComparacaoCenario::Retirar(int codigo) { Mover(FSelecionados, FCandidatos, codigo); }

bool TdtmdlComparacaoCenario::Confirmar() {
  if (FCandidatos.empty() && FSelecionados.empty()) {
    CurrentUserInteraction().ShowMessage("Não existem cenários para serem comparados!");
    return false;
  }
  FSelecionados.erase(std::remove_if(FSelecionados.begin(), FSelecionados.end(),
                                     [&](const TCenarioComparado& c) { return c.ID_CENARIO == FCenarioAtivo; }),
                      FSelecionados.end());
  FSelecionados.insert(FSelecionados.begin(), {FCenarioAtivo, FNomeAtivo});
  return true;
}

void TdtmdlComparacaoCenario::PrepararComparacao(int idVariavel) {
  FResumo.clear();
  FGrafico.clear();
  FTituloEixo.clear();
  for (const TCenarioComparado& c : FSelecionados) {
    auto& execucao = FExecucoes[c.ID_CENARIO];
    if (!execucao) {
      FExecucao.ExecutarSimulacao(TTipoCenario::tcRecriaEngorda, c.ID_CENARIO, false);
      ++FSimulacoes;
      execucao = std::make_unique<TdtmdlResultados>();
      *execucao = FExecucao.Resultados();
    }
    for (const TResultadoEstatico& r : execucao->Estaticos()) {
      if (r.PERIODO != 0) continue;
      FResumo.push_back({r.ID_VARIAVEL, QStringLiteral("%1 (%2)").arg(QString::fromStdString(r.NOME_IMPRESSAO),
                                                      QString::fromStdString(r.UNIDADE)),
                         r.ORDER_IMPRESSAO, r.TIPO_VARIAVEL, r.VALOR, c.NOME_CENARIO});
    }
    for (const TResultadoDinamico& p : execucao->Dinamicos()) {
      if (p.ID_VARIAVEL != idVariavel) continue;
      FGrafico.push_back({static_cast<int>(p.TEMPO), p.VALOR, c.NOME_CENARIO});
      if (FTituloEixo.isEmpty()) {
        const TSerieResultado& s = execucao->SerieDe(p);
        FTituloEixo = QStringLiteral("%1 (%2)").arg(QString::fromStdString(s.NOME), QString::fromStdString(s.UNIDADE));
      }
    }
  }
}

}  // namespace ostrelina
