#pragma once
// `MainWindow`: the main window "Calvora Ostrelina", the hub from which
// the person selects, runs, saves and re-edits scenarios and opens the
// library. It holds no business logic: it calls the active farm and
// scenario modules and the simulation runner, and keeps its own view (the
// information grid of the active scenario, the result panel, the status bar
// and which actions are offered) in step with the scenario's status.

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDate;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

namespace ostrelina {

class ActiveScenario;
class Connection;
class ActiveFarm;
class StoredResults;
class SimulationRun;
class Ribbon;
class ComparisonPanel;
class ResultsPanel;
class ProgressWindow;
class GrowingFinishingScenario;

// A date written out in Portuguese as the status bar shows it:
// "Domingo, 13 de dezembro de 2026".
QString DataPorExtenso(const QDate& data);

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char* kMensagemIndisponivel = "Esta função ainda não está disponível nesta versão.";

  MainWindow(Connection& conexao, ActiveFarm& fazendas, ActiveScenario& cenarios,
                StoredResults& resultados, QWidget* parent = nullptr);
  ~MainWindow() override;

  // What the window does once it is showing: the farm and scenario of the
  // last session become active again; without one, the scenario search
  // opens (when there is any scenario to choose).
  void Iniciar();
  // Makes a scenario active and refreshes the view; a saved scenario (4) is
  // run again so that its results are in memory, one whose library records
  // changed (5) is re-edited, run and saved again.
  void SelecionarCenario(int codigo);
  // Information grid, result panel, status text and action states.
  void AtualizarInfoCenario();
  // A later start of the program asked for this window.
  void TrazerParaFrente();

  // An action by its name ("actnIniciaSimulacao", "actnGravar", ...).
  QAction* Acao(const QString& nome) const;
  Ribbon* Faixa() const { return faixa_; }
  QMenu* MenuAplicacao() const { return menu_aplicacao_; }
  QMenu* MenuRecentes() const { return menu_recentes_; }
  QTableWidget* InfoCenario() const { return info_cenario_; }
  QComboBox* Tema() const { return tema_; }
  ResultsPanel* PainelResultados() const { return painel_; }
  // The status bar's parts: 0 program version, 1 scenario status, 2 today's
  // date written out.
  QLabel* PainelStatus(int parte) const;
  // The runner of the last run, or null before the first.
  SimulationRun* Execucao() const { return execucao_.get(); }
  bool Executando() const { return executando_; }
  // The guide's page for what the window shows now (F1 and "?").
  QString PaginaDeAjuda() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QAction* NovaAcao(const char* nome, const QString& texto, void (MainWindow::*efeito)());
  void CriarAcoes();
  // Every action's icon from one set (see AplicarIcones in the source).
  void AplicarIcones();
  void CriarFaixa();
  QWidget* CriarNavegacao();
  void CriarBarraStatus();

  // Action handlers.
  void Executar();
  void Gravar();
  // The save itself, without the question "Gravar" asks first.
  void GravarResultados();
  // Whether the active scenario has a run on screen that is not saved.
  bool ResultadosNaoGravados() const;
  // Asks, when there are unsaved results, whether to save them (Sim), lose
  // them (Não) or stay (Cancelar). True when nothing unsaved is left to lose.
  bool PodeDescartarResultados();
  void Reeditar();
  void ConsultarCenarios();
  void Relatorio();
  void Grafico();
  void CompararCenarios();
  void AnaliseSensibilidade();
  void Formulacao();
  void Ajuda();
  void Sobre();
  void CopiaSeguranca();
  void Restaurar();
  // The data package assistants (export and import of .ost files).
  void ExportPackage();
  void ImportPackage();
  void Indisponivel();
  void TrocarTema(int indice);
  // The skin of the last session, from the configuration row.
  void AplicarTemaGuardado();
  // Keeps the chosen skin in the configuration row for the next start.
  void GuardarTema(int indice);

  // Runs long work with the progress window (cancel reaches the running
  // scenario); errors are shown. True when the work ended without error.
  bool ComProgresso(const std::function<void()>& trabalho);
  SimulationRun& Runner();

  void AtualizarGradeInfo();
  void AtualizarPainelResultados();
  void AtualizarStatus();
  void AtualizarAcoes();
  void AtualizarRecentes();

  Connection& conexao_;
  ActiveFarm& fazendas_;
  ActiveScenario& cenarios_;
  StoredResults& resultados_;
  std::unique_ptr<SimulationRun> execucao_;
  bool executando_ = false;
  bool cancelado_ = false;
  // The run whose results the panel shows.
  GrowingFinishingScenario* mostrado_ = nullptr;

  Ribbon* faixa_ = nullptr;
  QMenu* menu_aplicacao_ = nullptr;
  QMenu* menu_recentes_ = nullptr;
  QComboBox* tema_ = nullptr;
  QTableWidget* info_cenario_ = nullptr;
  ResultsPanel* painel_ = nullptr;
  // Created on the first comparison, shown in the result panel.
  ComparisonPanel* comparacao_ = nullptr;
  QLabel* status_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace ostrelina
