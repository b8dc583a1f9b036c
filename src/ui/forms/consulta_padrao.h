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
  void SetExportarGrade(GridExporter exporter) { FExportarGrade = std::move(exporter); }

  // Whether the form offers "Pesquisar", "Alterar", "Novo", "Imprimir" or
  // "Exportar" (all offered in the base); a derived form withdraws one for good.
  // Every way of closing passes here and closes the result.
  void done(int result) override;

  void SetAcaoOferecida(QAction* action, bool offered);
  bool AcaoOferecida(QAction* action) const { return !FRetiradas.contains(action); }

  // Enables "Imprimir" and "Alterar" by what is offered and the result rows.
  void AtualizarAcoes();

  bool GruposVisiveis() const;
  bool RodapeVisivel() const;
  bool LinhaFiltroVisivel() const;
  bool LinhasDeGrade() const;
  bool LarguraAutomatica() const;
  bool ColunaMesclada(int column) const { return FColunasMescladas.contains(column); }

  QTabWidget* Criterios() const { return FCriterios; }
  QWidget* PaginaDadosPesquisa() const { return FDadosPesquisa; }
  QTreeView* Grade() const { return FGrade; }
  QWidget* CaixaAgrupamento() const { return FCaixaAgrupamento; }
  QLabel* Rodape() const { return FRodape; }

  QAction* actnPesquisar() const { return FPesquisar; }
  QAction* actnAlterar() const { return FAlterar; }
  QAction* actnNovo() const { return FNovo; }
  QAction* actnImprimir() const { return FImprimir; }
  QAction* actnExportar() const { return FExportar; }
  QAction* actnSair() const { return FSair; }
  QAction* actnExpand() const { return FExpand; }
  QAction* actnCollapse() const { return FCollapse; }
  QAction* actnagrupamento() const { return FAgrupamento; }
  QAction* actnAutoLargura() const { return FAutoLargura; }
  QAction* actnGridLines() const { return FGridLines; }
  QAction* actnRodape() const { return FRodapeAcao; }
  QAction* actnMerge() const { return FMerge; }
  QAction* actnConfigurarRelatorio() const { return FConfigurarRelatorio; }
  QAction* actnFiltrar() const { return FFiltrar; }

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

  QTabWidget* FCriterios;
  QWidget* FDadosPesquisa;
  QWidget* FCaixaAgrupamento;
  QLabel* FDicaAgrupamento;
  QWidget* FFichaAgrupamento;
  QLabel* FColunaDaFicha;
  // A press on a header section that may become a drag of that column.
  int FColunaPressionada = -1;
  QPoint FInicioArrasto;
  QLineEdit* FLinhaFiltro;
  QTreeView* FGrade;
  QLabel* FRodape;
  QAbstractItemModel* FResultado = nullptr;
  bool FLarguraAutomatica = false;
  QSet<int> FColunasMescladas;
  QSet<QAction*> FRetiradas;
  QSortFilterProxyModel* FFiltroModelo;
  GroupingModel* FAgrupamentoModelo;
  SearchDelegate* FDelegado;
  QPrinter* FImpressora = nullptr;
  GridExporter FExportarGrade;
  QAction* FPesquisar;
  QAction* FAlterar;
  QAction* FNovo;
  QAction* FImprimir;
  QAction* FExportar;
  QAction* FSair;
  QAction* FExpand;
  QAction* FCollapse;
  QAction* FAgrupamento;
  QAction* FAutoLargura;
  QAction* FGridLines;
  QAction* FRodapeAcao;
  QAction* FMerge;
  QAction* FConfigurarRelatorio;
  QAction* FFiltrar;
};

}  // namespace ostrelina
