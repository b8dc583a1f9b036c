#pragma once
// "Análise": the pivot of the last run's results (by variable type, whole
// run and feeding periods) with a choice of type, and the actions "Copiar"
// (the selected cells), "Copiar Tudo", "Exportar" and "Imprimir", on the
// toolbar and on the table's context menu.

#include <QWidget>

#include <vector>

#include "app/modelo_analise.h"

class QComboBox;
class QTableView;

namespace ostrelina {

class TdtmdlResultados;

// The whole table as tab-separated text: a line of a tab and every column
// caption followed by a tab, then per row its variable, a tab and every
// cell's text followed by a tab. Line breaks inside captions become blanks.
QString TextoAnaliseCompleta(const QAbstractItemModel& modelo);

class TframAnalise : public QWidget {
  Q_OBJECT
public:
  static constexpr const char* kTitulo = "Análise dos Resultados";

  explicit TframAnalise(QWidget* parent = nullptr);

  void Carregar(const TdtmdlResultados& resultados, std::vector<TPeriodoAnalise> periodos);
  void Limpar();

  void Copiar();
  void CopiarTudo();
  void Exportar();
  void Imprimir();

  TModeloAnalise* Modelo() const { return FModelo; }
  QTableView* Tabela() const { return FTabela; }
  // "Todos os tipos", then the six variable types.
  QComboBox* Tipo() const { return FTipo; }

private:
  void AjustarGrupos();

  TModeloAnalise* FModelo;
  QTableView* FTabela;
  QComboBox* FTipo;
};

}  // namespace ostrelina
