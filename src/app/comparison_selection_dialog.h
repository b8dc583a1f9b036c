#pragma once
// "Comparação de Cenários": the person picks the scenarios of the active
// one's type to compare with it. "Incluir" moves the current scenario of
// the left list to the selected ones, "Retirar" moves it back; a double
// click or Enter on a list does the same for that list. "Confirmar" puts
// the active scenario at the head of the selection and closes with OK.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace ostrelina {

class ScenarioComparison;

class ComparisonSelectionDialog : public QDialog {
  Q_OBJECT
public:
  // `comparacao` has its candidates prepared for the active scenario.
  explicit ComparisonSelectionDialog(ScenarioComparison& comparacao, QWidget* parent = nullptr);

  void Incluir();
  void Retirar();
  void Confirmar();

  QListWidget* Candidatos() const { return candidatos_; }
  QListWidget* Selecionados() const { return selecionados_; }
  QPushButton* BotaoIncluir() const { return incluir_; }
  QPushButton* BotaoRetirar() const { return retirar_; }
  QPushButton* BotaoConfirmar() const { return confirmar_; }
  QPushButton* BotaoCancelar() const { return cancelar_; }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  // Both lists as the module holds them; `linha` stays current in `foco`.
  void Preencher(QListWidget* foco, int linha);

  ScenarioComparison& comparacao_;
  QListWidget* candidatos_;
  QListWidget* selecionados_;
  QPushButton* incluir_;
  QPushButton* retirar_;
  QPushButton* confirmar_;
  QPushButton* cancelar_;
};

}  // namespace ostrelina
