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

  QListWidget* Candidatos() const { return FCandidatos; }
  QListWidget* Selecionados() const { return FSelecionados; }
  QPushButton* BotaoIncluir() const { return FIncluir; }
  QPushButton* BotaoRetirar() const { return FRetirar; }
  QPushButton* BotaoConfirmar() const { return FConfirmar; }
  QPushButton* BotaoCancelar() const { return FCancelar; }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  // Both lists as the module holds them; `linha` stays current in `foco`.
  void Preencher(QListWidget* foco, int linha);

  ScenarioComparison& FComparacao;
  QListWidget* FCandidatos;
  QListWidget* FSelecionados;
  QPushButton* FIncluir;
  QPushButton* FRetirar;
  QPushButton* FConfirmar;
  QPushButton* FCancelar;
};

}  // namespace ostrelina
