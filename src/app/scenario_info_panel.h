#pragma once
// `ScenarioInfoPanel`: the inputs of the active scenario, read only,
// one page each: "Lote" (the lot: breed, category, animals, weights, body
// condition, dressing and costs), "Dietas" (the feeding plan's diets, their
// ingredients and composition), "Tecnologias", "Pastagens" (each grazed
// pasture with its paddock, crop, initial masses, monthly accumulation
// rates, and the leaf, stem and dead fractions with the feeds that describe
// them and the whole plant) and "Alimentação" (the feeding plan). A page is
// offered only when the scenario has rows for it.

#include <QTabWidget>

#include <memory>
#include <vector>

#include "app/scenario_info.h"
#include "app/analysis_model.h"
#include "workflow/active_scenario.h"

class QTableWidget;
class QTreeWidget;

namespace ostrelina {

class Connection;

class ScenarioInfoPanel : public QTabWidget {
  Q_OBJECT
public:
  enum Tab { abLote = 0, abDietas, abTecnologias, abPastagens, abAlimentacao };

  explicit ScenarioInfoPanel(QWidget* parent = nullptr);
  ~ScenarioInfoPanel() override;

  // Rereads the pages for the active scenario (none: every page empty).
  void AtualizarInfoCenario(Connection& conexao, const ActiveScenario& cenarios);
  void Limpar();

  int Cenario() const { return cenario_; }
  // Whether some page has rows.
  bool TemInformacoes() const;
  // The feeding periods as the analysis of the results names them.
  std::vector<AnalysisPeriod> PeriodosAnalise() const;

  // Shows the fractions of the pasture in row `linha` of the pasture grid.
  void MostrarFracoes(int linha);

  QTableWidget* Lotes() const { return lotes_; }
  QTreeWidget* Ingredientes() const { return ingredientes_; }
  QTableWidget* Composicao() const { return composicao_; }
  QTableWidget* Tecnologias() const { return tecnologias_; }
  QTableWidget* Pastagens() const { return pastagens_; }
  QTableWidget* Taxas() const { return taxas_; }
  QTableWidget* Fracoes() const { return fracoes_; }
  QTableWidget* Alimentacao() const { return alimentacao_; }

private:
  void PreencherLotes(const std::vector<LotInfo>& lotes);
  void PreencherDietas(const std::vector<DietInfo>& dietas);
  void PreencherTecnologias(const std::vector<ScenarioTechnology>& tecnologias, const ScenarioListItem* cenario);
  void PreencherPastagens();
  void PreencherAlimentacao(const std::vector<FeedingPeriod>& periodos);
  void MostrarAbas();

  std::unique_ptr<ScenarioInfo> dados_;
  int cenario_ = -1;
  std::vector<PastureInfo> lista_pastagens_;
  std::vector<FeedingPeriod> periodos_;

  QTableWidget* lotes_;
  QTreeWidget* ingredientes_;
  QTableWidget* composicao_;
  QTableWidget* tecnologias_;
  QTableWidget* pastagens_;
  QTableWidget* taxas_;
  QTableWidget* fracoes_;
  QTableWidget* alimentacao_;
};

}  // namespace ostrelina
