#pragma once
// `ScenarioComparison`: compares the active scenario with others of
// the same type — their whole-run results side by side and one daily
// variable of all of them in one chart. Each scenario is simulated once per
// comparison; switching the chart variable reuses those runs.

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "workflow/stored_results.h"

namespace ostrelina {

class Connection;
class SimulationRun;

struct ComparedScenario {
  int ID_CENARIO = 0;
  QString NOME_CENARIO;
};

// A chart page: its caption and the variable it charts.
struct ComparedVariable {
  std::string_view Titulo;  // from the vocabulary's chart titles
  int ID_VARIAVEL;
};
// "Peso Vivo" 201 ... "IMS de Material Morto" 2203, in page order.
const std::vector<ComparedVariable>& VariaveisComparacao();

struct SummaryLine {
  int ID_VARIAVEL = 0;    // catalogue identifier, the key of the row across scenarios
  QString NOME_VARIAVEL;  // "print name (unit)"
  int ORDEM_IMPRESSAO = 0;
  int TIPO_VARIAVEL = 0;
  std::optional<double> VALOR;
  QString NOME_CENARIO;
};

struct ChartPointValue {
  int DIA = 0;
  double VALOR = 0;
  QString NOME_CENARIO;
};

class ScenarioComparison {
public:
  ScenarioComparison(Connection& conexao, SimulationRun& execucao);
  ~ScenarioComparison();

  // The scenarios of the active one's type, other than it, by name.
  void PrepararCandidatos(int cenarioAtivo);
  const std::vector<ComparedScenario>& Candidatos() const { return candidatos_; }
  const std::vector<ComparedScenario>& Selecionados() const { return selecionados_; }
  // "Incluir" / "Retirar": move one scenario between the lists.
  void Incluir(int codigo);
  void Retirar(int codigo);
  // A saved comparison group: its scenarios become the selection (the
  // earlier selection goes back to the candidates). Members that are not
  // candidates (the active scenario, another type, deleted) are passed
  // over. Returns how many were selected.
  int SelecionarGrupo(const std::vector<int>& cenarios);
  // What a comparison group keeps: the active scenario and the selection.
  std::vector<int> CenariosDoGrupo() const;
  // The saved group the selection is, or empty (reports name it).
  void SetNomeGrupo(const QString& nome) { group_name_ = nome; }
  const QString& NomeGrupo() const { return group_name_; }
  // "Confirmar": the active scenario heads the selected list. False (with
  // the message "Não existem cenários para serem comparados!") when there
  // is nothing to compare with.
  bool Confirmar();

  // Runs every selected scenario not yet run in this comparison and fills
  // the summary and the chart tables for `idVariavel`. A failing scenario
  // ends the comparison with its error.
  void PrepararComparacao(int idVariavel);
  const std::vector<SummaryLine>& Resumo() const { return resumo_; }
  const std::vector<ChartPointValue>& Grafico() const { return grafico_; }
  // Axis title of the chart: "name (unit)" of the variable.
  QString TituloEixo() const { return titulo_eixo_; }
  // How many simulations this comparison has run so far.
  int SimulacoesExecutadas() const { return simulacoes_; }

private:
  Connection& conexao_;
  SimulationRun& execucao_;
  int cenario_ativo_ = -1;
  QString nome_ativo_;
  QString group_name_;
  std::vector<ComparedScenario> candidatos_, selecionados_;
  std::map<int, std::unique_ptr<StoredResults>> execucoes_;
  std::vector<SummaryLine> resumo_;
  std::vector<ChartPointValue> grafico_;
  QString titulo_eixo_;
  int simulacoes_ = 0;
};

}  // namespace ostrelina
