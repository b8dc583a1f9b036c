#pragma once
// `ScenarioResultsWriter`: keeps the results of a growing/finishing run
// in the database — one `OBJETO` row for the scenario's whole-run values
// and one per simulation object whose series were stored, and one
// `RESULTADO` row per value — stamps the run's moment and marks the
// scenario "Gravado" (status 4), all in one transaction: a save that fails
// half-way leaves nothing of itself behind and the status as it was.

#include <functional>
#include <string>

namespace ostrelina {

class Connection;
class DynModelScenario;

class ScenarioResultsWriter {
public:
  // Message, values written so far, values to write.
  using ProgressCallback = std::function<void(const std::string& mensagem, int atual, int total)>;

  explicit ScenarioResultsWriter(Connection& conexao) : conexao_(conexao) {}
  void SetProgresso(ProgressCallback progresso) { progresso_ = std::move(progresso); }

  // Saves the last run of `cenario` as the results of scenario `codigoCenario`.
  // Only growing/finishing runs (type 1) have results to keep: any other
  // type is refused (EDatabaseError with a message), nothing written.
  // Throws EDatabaseError when the database refuses a row; the transaction
  // is then rolled back.
  void GravarResultadoSimulacao(const DynModelScenario& cenario, int codigoCenario, int idTipoCenario);

  int QtdeResultados() const { return qtde_resultados_; }

private:
  Connection& conexao_;
  ProgressCallback progresso_;
  int qtde_resultados_ = 0;
};

}  // namespace ostrelina
