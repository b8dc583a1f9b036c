#pragma once
// The result panel of the main window: a notice page until the active
// scenario has run, then the run's results in tabs, "Resultados" (the
// economic summary over the static results table), "Gráficos" (the run's chart set with its data
// grids), "Análise" (the results pivoted by variable type and period) and
// "Informações" (the scenario's inputs). Before a run the inputs show under
// the notice. The chart set refers to the run's scenario object, so it is
// dropped (`Limpar`) before that object goes, that is before every run.

#include <QStackedWidget>
#include <memory>
#include <QString>

#include "workflow/economic_summary.h"

class QLabel;
class QTableView;
class QTabWidget;
class QLineEdit;
class QSortFilterProxyModel;

namespace ostrelina {

class EconomicSummaryPanel;
class StoredResults;
class AnalysisPanel;
class ChartFrame;
class ChartList;
class ScenarioInfoPanel;
class ResultsModel;
class GrowingFinishingScenario;

// What the panel shows about the run beside its results: the scenario and
// the farm (named on exported and printed charts) and the scenario's targets
// (the summary warns of the ones the run missed).
struct ResultsContext {
  QString scenarioName;
  QString farmName;
  RunTargets targets;
};

class ResultsPanel : public QStackedWidget {
  Q_OBJECT
public:
  enum Page { pgVazia = 0, pgResultados = 1 };
  enum Tab { abResultados = 0, abGraficos = 1, abAnalise = 2, abInformacoes = 3 };

  explicit ResultsPanel(QWidget* parent = nullptr);
  ~ResultsPanel() override;

  // The empty page with `aviso`; the chart set is destroyed.
  void Limpar(const QString& aviso);
  // Shows the results of `cenario`'s run (kept by the caller until the next
  // Limpar), with the economic summary above the results table.
  void Mostrar(const StoredResults& resultados, GrowingFinishingScenario& cenario,
               const ResultsContext& contexto = {});
  void MostrarAba(Tab aba);
  bool TemResultados() const { return currentIndex() == pgResultados; }

  QLabel* Aviso() const { return aviso_; }
  QTabWidget* Abas() const { return abas_; }
  QTableView* Tabela() const { return tabela_; }
  // The filter of the results table, and the table's rows as copied (the
  // selected ones, else all shown).
  QLineEdit* Filtro() const { return filtro_; }
  QString TextoTabela() const;
  void CopiarTabela();
  ResultsModel* Modelo() const { return modelo_; }
  // The economic summary of the shown run, and its figures.
  EconomicSummaryPanel* Resumo() const { return resumo_; }
  const EconomicSummary& ResumoEconomico() const { return resumo_economico_; }
  // The chart set of the shown run, or null.
  ChartFrame* Graficos() const { return graficos_; }
  AnalysisPanel* Analise() const { return analise_; }
  // The inputs of the active scenario; the main window refreshes them.
  ScenarioInfoPanel* Informacoes() const { return informacoes_; }

private:
  // Puts the inputs under the notice or on their tab.
  void PosicionarInformacoes(QWidget* pagina);

  QLabel* aviso_;
  QWidget* pagina_aviso_;
  AnalysisPanel* analise_;
  ScenarioInfoPanel* informacoes_;
  QWidget* pagina_informacoes_;
  QTabWidget* abas_;
  QTableView* tabela_;
  QLineEdit* filtro_;
  EconomicSummaryPanel* resumo_;
  EconomicSummary resumo_economico_;
  QSortFilterProxyModel* filtrado_;
  ResultsModel* modelo_;
  QWidget* pagina_graficos_;
  ChartFrame* graficos_ = nullptr;
  // The run's charts, built here from the charts the scenario offers; the
  // chart page shows them (it goes before them).
  std::unique_ptr<ChartList> conjunto_graficos_;
};

}  // namespace ostrelina
