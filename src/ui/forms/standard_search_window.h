#pragma once
// `StandardSearchWindow`: the base of the search windows. Search criteria sit
// in pages at the top ("Dados Da Pesquisa" and the derived form's pages), the
// result grid below; the actions search (F5), act on the current row (F2),
// print, export and arrange the grid. An action that is unchecked is not
// offered by the derived form and stays disabled.
//
// The grid can be grouped by one of its columns: a column's header dragged
// onto the box above the grid (shown by "Agrupamento"), or "Agrupar por esta
// coluna" in the header's menu, gathers the rows under one heading per value
// of that column; the box then names the column and offers to undo it.

#include <functional>

#include <QDialog>
#include <QSet>

class QAbstractItemModel;
class QAction;
class QDropEvent;
class QLabel;
class QPrinter;
class QLineEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTreeView;
class QWidget;

namespace ostrelina {

class GroupingModel;
class SearchDelegate;

class StandardSearchWindow : public QDialog {
  Q_OBJECT
public:
  explicit StandardSearchWindow(QWidget* parent = nullptr);
  ~StandardSearchWindow() override;

  // The result rows; the derived form's search refills it. Not owned.
  void SetResultado(QAbstractItemModel* model);
  QAbstractItemModel* Resultado() const;

  // The row of `Resultado()` under the grid's current row, whatever the
  // grouping; -1 on a heading or with no current row.
  int LinhaAtual() const;

  // Groups the grid by a column of the result; -1 shows the rows flat again.
  void Agrupar(int column);
  int ColunaAgrupada() const;

  // What a column header dragged from the grid carries: the logical column.
  static constexpr char kMimeColuna[] = "application/x-ostrelina-coluna-consulta";

  // Runs the search: derived forms fill the result first, then the base
  // expands every group.
  virtual void Pesquisar();
  virtual void Alterar() {}
  virtual void Novo() {}
  void Imprimir();
  void ConfigurarRelatorio();
  void Exportar();

  // Replaces what "Exportar" does; by default a save dialog "Exportar", the
  // grid written in the chosen format and the file opened.
  using GridExporter = std::function<void(QWidget* parent, QTreeView* grid)>;
  void SetExportarGrade(GridExporter exporter) { exportar_grade_ = std::move(exporter); }

  // Whether the form offers "Pesquisar", "Alterar", "Novo", "Imprimir" or
  // "Exportar" (all offered in the base); a derived form withdraws one for good.
  // Every way of closing passes here and closes the result.
  void done(int result) override;

  void SetAcaoOferecida(QAction* action, bool offered);
  bool AcaoOferecida(QAction* action) const { return !retiradas_.contains(action); }

  // Enables "Imprimir" and "Alterar" by what is offered and the result rows.
  void AtualizarAcoes();

  bool GruposVisiveis() const;
  bool RodapeVisivel() const;
  bool LinhaFiltroVisivel() const;
  bool LinhasDeGrade() const;
  bool LarguraAutomatica() const;
  bool ColunaMesclada(int column) const { return colunas_mescladas_.contains(column); }

  QTabWidget* Criterios() const { return criterios_; }
  QWidget* PaginaDadosPesquisa() const { return dados_pesquisa_; }
  QTreeView* Grade() const { return grade_; }
  QWidget* CaixaAgrupamento() const { return caixa_agrupamento_; }
  QLabel* Rodape() const { return rodape_; }

  QAction* SearchAction() const { return pesquisar_; }
  QAction* EditAction() const { return alterar_; }
  QAction* NewAction() const { return novo_; }
  QAction* PrintAction() const { return imprimir_; }
  QAction* ExportAction() const { return exportar_; }
  QAction* CloseAction() const { return sair_; }
  QAction* ExpandAction() const { return expand_; }
  QAction* CollapseAction() const { return collapse_; }
  QAction* GroupingAction() const { return agrupamento_; }
  QAction* AutoWidthAction() const { return auto_largura_; }
  QAction* GridLinesAction() const { return grid_lines_; }
  QAction* FooterAction() const { return rodape_acao_; }
  QAction* MergeAction() const { return merge_; }
  QAction* ReportSetupAction() const { return configurar_relatorio_; }
  QAction* FilterAction() const { return filtrar_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the window closes the result: derived forms drop their rows here.
  virtual void FecharResultado() {}

private:
  void CriarAcoes();
  void ImprimirEm(QPrinter* printer);
  void AtualizarRodape();
  void AplicarEstiloGrade();
  void CriarCaixaAgrupamento();
  void AtualizarCaixaAgrupamento();
  void MarcarGrupos(int first, int last);
  void MenuCabecalho(const QPoint& pos);
  void ArrastarColuna(int column);
  bool NaBordaDaColuna(const QPoint& pos) const;
  int ColunaArrastada(const QDropEvent* event) const;

  QTabWidget* criterios_;
  QWidget* dados_pesquisa_;
  QWidget* caixa_agrupamento_;
  QLabel* dica_agrupamento_;
  QWidget* ficha_agrupamento_;
  QLabel* coluna_da_ficha_;
  // A press on a header section that may become a drag of that column.
  int coluna_pressionada_ = -1;
  QPoint inicio_arrasto_;
  QLineEdit* linha_filtro_;
  QTreeView* grade_;
  QLabel* rodape_;
  QAbstractItemModel* resultado_ = nullptr;
  bool largura_automatica_ = false;
  QSet<int> colunas_mescladas_;
  QSet<QAction*> retiradas_;
  QSortFilterProxyModel* filtro_modelo_;
  GroupingModel* agrupamento_modelo_;
  SearchDelegate* delegado_;
  QPrinter* impressora_ = nullptr;
  GridExporter exportar_grade_;
  QAction* pesquisar_;
  QAction* alterar_;
  QAction* novo_;
  QAction* imprimir_;
  QAction* exportar_;
  QAction* sair_;
  QAction* expand_;
  QAction* collapse_;
  QAction* agrupamento_;
  QAction* auto_largura_;
  QAction* grid_lines_;
  QAction* rodape_acao_;
  QAction* merge_;
  QAction* configurar_relatorio_;
  QAction* filtrar_;
};

}  // namespace ostrelina
