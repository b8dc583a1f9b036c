#pragma once
// The read-only grid of a registry's search page: a filter row ("Clique aqui
// para definir um filtro", case-insensitive over every column), bold
// headers, and "<Não há dados para exibir>" when nothing is shown. Rows are
// reported in the underlying model's numbering, whatever the filter shows.

#include <functional>

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;

namespace ostrelina {

class SearchGrid : public QWidget {
  Q_OBJECT
public:
  static constexpr const char* kSemDados = "<Não há dados para exibir>";
  static constexpr const char* kPromptFiltro = "Clique aqui para definir um filtro";

  explicit SearchGrid(QWidget* parent = nullptr);

  void SetModelo(QAbstractItemModel* model);
  QTableView* Visao() const { return visao_; }
  QLineEdit* Filtro() const { return filtro_; }
  QLabel* AvisoSemDados() const { return sem_dados_; }
  int LinhasVisiveis() const;

  // Marks a row of the model as the current one (when the filter shows it).
  void SelecionarLinha(int sourceRow);
  // The model row shown at a view row, -1 when there is none.
  int LinhaDoModelo(int viewRow) const;

  // Cells can be edited in place when this answers true for the model row
  // (the detail grid of a master-detail registry). Read-only without it.
  void SetEdicaoNaGrade(std::function<bool(int sourceRow)> startEdit);

signals:
  void LinhaAtualMudou(int sourceRow);
  void LinhaClicadaDuasVezes(int sourceRow);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void AtualizarAvisoSemDados();

  QLineEdit* filtro_;
  QTableView* visao_;
  QLabel* sem_dados_;
  QSortFilterProxyModel* filtro_modelo_;
};

}  // namespace ostrelina
