#pragma once
// "Consulta de Cenários": the search window from which the person picks the
// scenario to work on. It opens on the 20 scenarios accessed last. Four
// pages search by "Nome/Descrição" (names or descriptions that begin with
// the text), "Cliente", "Fazenda" and "Período" (creation, start or last
// access between two dates, the whole last day included); "Pesquisar - [F5]"
// runs the page shown, and a page without its input keeps the result as it
// is. Below the result, "Informações Gerais", "Alimentação" and "Tecnologia"
// show the current scenario. "Selecionar - [F2]" or a double click chooses
// it; "&Excluir" deletes it after confirmation and searches again.

#include <QDialog>

#include <functional>
#include <vector>

#include "workflow/cenario_ativo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ostrelina {

class ScenarioSearchDialog : public QDialog {
  Q_OBJECT
public:
  enum Page { pgTexto = 0, pgCliente = 1, pgFazenda = 2, pgPeriodo = 3 };

  explicit ScenarioSearchDialog(ActiveScenario& cenarios, QWidget* parent = nullptr);

  void Pesquisar();
  // The chosen scenario once the window closed with OK, else -1.
  int CenarioEscolhido() const { return FEscolhido; }

  QTabWidget* Paginas() const { return FPaginas; }
  QLineEdit* Texto() const { return FTexto; }
  QComboBox* Opcao() const { return FOpcao; }
  QComboBox* Cliente() const { return FCliente; }
  QComboBox* Fazenda() const { return FFazenda; }
  QCheckBox* UsarInicio() const { return FUsarInicio; }
  QDateEdit* De() const { return FDe; }
  QDateEdit* Ate() const { return FAte; }
  QComboBox* OpcaoData() const { return FOpcaoData; }
  QTableWidget* Grade() const { return FGrade; }
  QTabWidget* Detalhes() const { return FDetalhes; }
  QTableWidget* Alimentacao() const { return FAlimentacao; }
  QTableWidget* Tecnologia() const { return FTecnologia; }
  QPushButton* BotaoSelecionar() const { return FSelecionar; }
  QPushButton* BotaoExcluir() const { return FExcluir; }
  const std::vector<ScenarioQueryRow>& Linhas() const { return FLinhas; }
  // Makes the row of `codigo` current; false when it is not listed.
  bool IrPara(int codigo);

private:
  void Preencher(std::vector<ScenarioQueryRow> linhas);
  void Selecionar();
  void Excluir();
  void MostrarDetalhes();
  const ScenarioQueryRow* Atual() const;

  ActiveScenario& FCenarios;
  QTabWidget* FPaginas;
  QLineEdit* FTexto;
  QComboBox* FOpcao;
  QComboBox* FCliente;
  QComboBox* FFazenda;
  QCheckBox* FUsarInicio;
  QDateEdit* FDe;
  QDateEdit* FAte;
  QComboBox* FOpcaoData;
  QTableWidget* FGrade;
  QTabWidget* FDetalhes;
  QTableWidget* FGerais;
  QTableWidget* FAlimentacao;
  QTableWidget* FTecnologia;
  QPushButton* FSelecionar;
  QPushButton* FExcluir;
  std::vector<ScenarioQueryRow> FLinhas;
  // The last search run, repeated after a deletion.
  std::function<std::vector<ScenarioQueryRow>()> FUltimaPesquisa;
  int FEscolhido = -1;
};

}  // namespace ostrelina
