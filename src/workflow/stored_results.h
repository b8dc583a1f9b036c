#pragma once
// `StoredResults`: the results of the last run in two in-memory tables
// that result panels, charts, reports and the command-line program read.
// Static results hold one row per result variable for the whole run
// (period 0) or per feeding period; dynamic results one row per stored
// point of a daily series. Both are emptied and refilled after every run.

#include <optional>
#include <string>
#include <vector>

namespace ostrelina {

class BaseScenario;
class DynDataStore;

struct StaticResult {
  int ID_VARIAVEL = 0;
  std::string NOME_VARIAVEL;
  std::string NOME_IMPRESSAO;
  std::string UNIDADE;
  std::optional<double> VALOR;  // empty when the value is NaN or -1 (not given)
  int ORDER_IMPRESSAO = 0;
  int TIPO_VARIAVEL = 0;  // 0 Geral, 1 Animal, 2 Economia, 3 Pastagem, 4 Nutrição, 5 Confinamento
  int PERIODO = 0;        // 0: whole run; k: the k-th feeding period
};

// One stored point. Name and unit are those of its series (`Serie`).
struct DynamicResult {
  int ID_VARIAVEL = 0;
  double TEMPO = 0;
  double VALOR = 0;
  int Serie = 0;
};

struct ResultSeries {
  int ID_VARIAVEL = 0;
  std::string NOME;     // print name
  std::string UNIDADE;
};

class StoredResults {
public:
  // Refills the static table from the scenario's result variables, then the
  // dynamic table from the store's series (points of -1 are left out).
  void ObterResultados(const BaseScenario& cenarioAtivo, const DynDataStore& dynDataStore);
  void Limpar();

  const std::vector<StaticResult>& Estaticos() const { return estaticos_; }
  const std::vector<DynamicResult>& Dinamicos() const { return dinamicos_; }
  const std::vector<ResultSeries>& Series() const { return series_; }
  const ResultSeries& SerieDe(const DynamicResult& ponto) const { return series_[ponto.Serie]; }

  // The name of a variable type ("Geral", "Animal", ...).
  static const char* NomeTipoVariavel(int tipo);

private:
  std::vector<StaticResult> estaticos_;
  std::vector<DynamicResult> dinamicos_;
  std::vector<ResultSeries> series_;
};

}  // namespace ostrelina
