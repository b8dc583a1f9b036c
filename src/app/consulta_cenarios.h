#pragma once
// "Consulta de Cenários": the search window from which the person picks the
// scenario to work on. It opens on the 20 scenarios accessed last; "Pesquisar
// - [F5]" finds the scenarios whose name (or description) begins with the
// typed text; "Selecionar - [F2]" or a double click chooses the current row.

#include <QDialog>

#include <vector>

#include "workflow/cenario_ativo.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ostrelina {

class TfrmConsultaCenarios : public QDialog {
  Q_OBJECT
public:
  explicit TfrmConsultaCenarios(const TdtmdlCenarioAtivo& cenarios, QWidget* parent = nullptr);

  void Pesquisar();
  // The chosen scenario once the window closed with OK, else -1.
  int CenarioEscolhido() const { return FEscolhido; }

  QLineEdit* Texto() const { return FTexto; }
  QComboBox* Opcao() const { return FOpcao; }
  QTableWidget* Grade() const { return FGrade; }
  QPushButton* BotaoSelecionar() const { return FSelecionar; }
  const std::vector<TCenarioConsulta>& Linhas() const { return FLinhas; }
  // Makes the row of `codigo` current; false when it is not listed.
  bool IrPara(int codigo);

private:
  void Preencher(std::vector<TCenarioConsulta> linhas);
  void Selecionar();

  const TdtmdlCenarioAtivo& FCenarios;
  QLineEdit* FTexto;
  QComboBox* FOpcao;
  QTableWidget* FGrade;
  QPushButton* FSelecionar;
  std::vector<TCenarioConsulta> FLinhas;
  int FEscolhido = -1;
};

}  // namespace ostrelina
