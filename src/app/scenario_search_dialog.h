#pragma once
// "Consulta de Cenários": the search window from which the person picks the
// scenario to work on, one of the search windows: its result can be
// grouped by a column, filtered, printed and exported like theirs. It opens
// on the 20 scenarios accessed last. Four pages search by "Nome/Descrição"
// (names or descriptions that begin with the text), "Cliente", "Fazenda" and
// "Período" (creation, start or last access between two dates, the whole
// last day included); "Pesquisar - [F5]" runs the page shown, and a page
// without its input keeps the result as it is. Below the result,
// "Informações Gerais", "Alimentação" and "Tecnologia" show the current
// scenario. "Selecionar - [F2]" or a double click chooses it; "&Excluir"
// deletes it after confirmation and searches again.

#include "ui/forms/standard_search_window.h"

#include <functional>
#include <vector>

#include "workflow/active_scenario.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableWidget;

namespace ostrelina {

class ScenarioSearchDialog : public StandardSearchWindow {
  Q_OBJECT
public:
  enum Page { pgTexto = 0, pgCliente = 1, pgFazenda = 2, pgPeriodo = 3 };
  // The result's columns.
  enum Column { colNome = 0, colLote = 6, colFazenda = 10, colTipo = 11 };

  explicit ScenarioSearchDialog(ActiveScenario& cenarios, QWidget* parent = nullptr);

  void Pesquisar() override;
  // "Selecionar - [F2]": the family's action on the current row.
  void Alterar() override;
  // The chosen scenario once the window closed with OK, else -1.
  int CenarioEscolhido() const { return escolhido_; }

  QTabWidget* Paginas() const { return Criterios(); }
  QLineEdit* Texto() const { return texto_; }
  QComboBox* Opcao() const { return opcao_; }
  QComboBox* Cliente() const { return cliente_; }
  QComboBox* Fazenda() const { return fazenda_; }
  QCheckBox* UsarInicio() const { return usar_inicio_; }
  QDateEdit* De() const { return de_; }
  QDateEdit* Ate() const { return ate_; }
  QComboBox* OpcaoData() const { return opcao_data_; }
  // The filter row (shown by "Filtrar").
  QLineEdit* LinhaFiltro() const;
  QTabWidget* Detalhes() const { return detalhes_; }
  QTableWidget* Alimentacao() const { return alimentacao_; }
  QTableWidget* Tecnologia() const { return tecnologia_; }
  QPushButton* BotaoSelecionar() const { return selecionar_; }
  QPushButton* BotaoExcluir() const { return excluir_; }
  const std::vector<ScenarioQueryRow>& Linhas() const { return linhas_; }
  // Makes the row of `codigo` current; false when it is not listed.
  bool IrPara(int codigo);

private:
  void Preencher(std::vector<ScenarioQueryRow> linhas);
  void Selecionar();
  void Excluir();
  void MostrarDetalhes();
  const ScenarioQueryRow* Atual() const;

  ActiveScenario& cenarios_;
  QLineEdit* texto_;
  QComboBox* opcao_;
  QComboBox* cliente_;
  QComboBox* fazenda_;
  QCheckBox* usar_inicio_;
  QDateEdit* de_;
  QDateEdit* ate_;
  QComboBox* opcao_data_;
  QStandardItemModel* resultado_;
  QTabWidget* detalhes_;
  QTableWidget* gerais_;
  QTableWidget* alimentacao_;
  QTableWidget* tecnologia_;
  QPushButton* selecionar_;
  QPushButton* excluir_;
  std::vector<ScenarioQueryRow> linhas_;
  // The last search run, repeated after a deletion.
  std::function<std::vector<ScenarioQueryRow>()> ultima_pesquisa_;
  int escolhido_ = -1;
};

}  // namespace ostrelina
