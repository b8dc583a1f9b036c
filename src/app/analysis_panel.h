#pragma once
// "Análise": the pivot of the last run's results (by variable type, whole
// run and feeding periods) with its layout pages ("Desempenho", "Animal",
// ..., "Geral", each restoring the rows of its saved layout), a choice of
// variable type, and the actions "Copiar"
// (the selected cells), "Copiar Tudo", "Exportar" and "Imprimir", on the
// toolbar and on the table's context menu.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "app/analysis_model.h"

class QComboBox;
class QTabBar;
class QTableView;

namespace ostrelina {

class StoredResults;

// The whole table as tab-separated text: a line of a tab and every column
// caption followed by a tab, then per row its variable, a tab and every
// cell's text followed by a tab. Line breaks inside captions become blanks.
QString TextoAnaliseCompleta(const QAbstractItemModel& modelo);

class AnalysisPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr const char* kTitulo = "Análise dos Resultados";

  explicit AnalysisPanel(QWidget* parent = nullptr);

  void Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos);
  void Limpar();

  // Where the layout of a page comes from (the database, in the program).
  // Without it, or when a page has no stored layout, the pivot stays as it was.
  using LayoutReader = std::function<std::optional<AnalysisLayout>(int modelo)>;
  void SetLeitorLeiaute(LayoutReader leitor) { leitor_leiaute_ = std::move(leitor); }
  // Selects a layout page (an index of kPaginasAnalise) and restores its layout.
  void MostrarPagina(int pagina);

  void Copiar();
  void CopiarTudo();
  void Exportar();
  void Imprimir();

  AnalysisModel* Modelo() const { return modelo_; }
  QTableView* Tabela() const { return tabela_; }
  // The variable column laid over the table's first column: it stays in
  // place while the period columns scroll sideways.
  QTableView* ColunaFixa() const { return coluna_fixa_; }
  // "Todos os tipos", then the six variable types.
  QComboBox* Tipo() const { return tipo_; }
  QTabBar* Paginas() const { return paginas_; }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  void AjustarGrupos();
  // Columns as wide as their contents; the fixed column follows the first.
  void AjustarColunas();
  void PosicionarColunaFixa();
  void RestaurarLeiaute();

  AnalysisModel* modelo_;
  QTableView* tabela_;
  QTableView* coluna_fixa_;
  QComboBox* tipo_;
  QTabBar* paginas_;
  LayoutReader leitor_leiaute_;
};

}  // namespace ostrelina
