#pragma once
// `StandardWizard`: the base of the modal wizards (scenario configuration,
// diet). The derived form's pages come first; the last two pages are
// "Processar", where `OnProcessar` does the work while a busy indicator runs,
// and "Fim". The result is OK only through "Concluir" on "Fim".

#include <functional>

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QProgressBar;
class QTabWidget;

namespace ostrelina {

class StandardWizard : public QDialog {
  Q_OBJECT
public:
  static constexpr const char* kPerguntaCancelar = "Deseja realmente cancelar a configuração?";

  explicit StandardWizard(QWidget* parent = nullptr);

  // Adds a page of the derived form before "Processar"; returns its index.
  int InserirPagina(QWidget* page, const QString& caption);

  // The work of the "Processar" page.
  std::function<void()> OnProcessar;

  // Shows the next page; on "Processar" runs `OnProcessar` and goes on to
  // "Fim", or back to the page before "Processar" when it throws (the error
  // propagates).
  void Avancar();
  void Voltar();
  void Concluir();
  // Asks first; closes with the result Cancel on "Sim".
  void Cancelar();
  // The enabled state of the four actions for the active page.
  void AtualizarAcoes();

  int PaginaAtiva() const;
  void SelecionarPagina(int index);
  int IndiceProcessar() const;
  int IndiceFim() const;
  bool AnimacaoAtiva() const;

  QTabWidget* Paginas() const { return paginas_; }
  QWidget* PaginaFim() const { return fim_; }
  QFrame* Cabecalho() const { return cabecalho_; }
  QLabel* SecaoCabecalho() const { return secao_; }
  QWidget* PainelProcessamento() const { return painel_processamento_; }
  QWidget* PainelAguarde() const { return painel_aguarde_; }
  QAction* BackAction() const { return voltar_; }
  QAction* NextAction() const { return avancar_; }
  QAction* FinishAction() const { return concluir_; }
  QAction* CancelAction() const { return cancelar_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void AoMudarPagina();
  void IniciarAnimacao();
  void PararAnimacao();

  QFrame* cabecalho_;
  QLabel* secao_;
  QTabWidget* paginas_;
  QWidget* painel_processamento_;
  QWidget* painel_aguarde_;
  QProgressBar* animacao_;
  QWidget* fim_;
  QAction* voltar_;
  QAction* avancar_;
  QAction* concluir_;
  QAction* cancelar_;
};

}  // namespace ostrelina
