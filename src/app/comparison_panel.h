#pragma once
// `ComparisonPanel`: the comparison of the active scenario with
// others of its type, shown in the main window's result panel. Tab
// "Resultados" holds the whole-run results side by side (a row per result
// variable, a column per scenario, the active scenario first); tab
// "Gráficos" charts one daily variable of every scenario, one line each,
// with a page per variable and the chart's data below it.
//
// The frame owns the comparison and a runner of its own, so comparing
// never disturbs the run of the active scenario that the main window
// shows and may still save.

#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QAction;
class QChartView;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;

namespace ostrelina {

class ScenarioComparison;
class Connection;
class StoredResults;
class SimulationRun;
class ComparisonTable;

class ComparisonPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr const char* kPerguntaSair = "Deseja realmente sair da comparação de cenários";
  enum Tab { abResultados = 0, abGraficos = 1 };

  explicit ComparisonPanel(Connection& conexao, QWidget* parent = nullptr);
  ~ComparisonPanel() override;

  // A new comparison for `cenarioAtivo`, its candidates prepared; any
  // earlier one is dropped.
  ScenarioComparison& NovaComparacao(int cenarioAtivo);
  // The comparison in progress, or null.
  ScenarioComparison* Comparacao() const { return comparacao_.get(); }
  // Fills both tabs for the variable of the current chart page, with the
  // busy cursor. A failure is shown and ends the comparison (`Encerrada`).
  bool Preencher();
  // Drops the comparison and its runs.
  void Encerrar();
  // Asks whether to leave; on "Sim" the comparison ends (`Encerrada`).
  void Sair();

  QTabWidget* Abas() const { return abas_; }
  QTableView* TabelaResumo() const { return tabela_resumo_; }
  const QAbstractItemModel* Resumo() const;
  QTabBar* Paginas() const { return paginas_; }
  QChartView* Grafico() const { return grafico_; }
  QTableView* TabelaDados() const { return tabela_dados_; }
  const QAbstractItemModel* Dados() const;
  QAction* AcaoGrafico() const { return acao_grafico_; }
  QAction* AcaoDados() const { return acao_dados_; }
  // "Relatório": the comparison's printed report, in a preview.
  QAction* AcaoRelatorio() const { return report_action_; }
  QToolButton* BotaoSair() const { return sair_; }

signals:
  // The person left the comparison or a scenario failed to run: the main
  // window returns to the active scenario's own view.
  void Encerrada();

private:
  QWidget* CriarResultados();
  QWidget* CriarGraficos();
  void PreencherResumo();
  void PreencherGrafico(const QString& titulo);
  QString TituloPagina() const;

  Connection& conexao_;
  // Declared so that the comparison goes before the runner it uses.
  std::unique_ptr<StoredResults> resultados_;
  std::unique_ptr<SimulationRun> execucao_;
  std::unique_ptr<ScenarioComparison> comparacao_;

  QTabWidget* abas_ = nullptr;
  ComparisonTable* resumo_ = nullptr;
  QTableView* tabela_resumo_ = nullptr;
  QTabBar* paginas_ = nullptr;
  QChartView* grafico_ = nullptr;
  ComparisonTable* dados_ = nullptr;
  QTableView* tabela_dados_ = nullptr;
  QAction* acao_grafico_ = nullptr;
  QAction* acao_dados_ = nullptr;
  QAction* report_action_ = nullptr;
  QToolButton* sair_ = nullptr;
};

}  // namespace ostrelina
