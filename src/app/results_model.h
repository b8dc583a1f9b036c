#pragma once
// The static results of the last run as one table: a row per result
// variable (by type, then print order) with its type, name and unit, the
// value of the whole run and one column per feeding period. A value that
// does not apply stays empty.

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <vector>

namespace ostrelina {

class StoredResults;

class ResultsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int kColunasFixas = 4;  // Tipo, Variável, Unidade, Ciclo

  explicit ResultsModel(QObject* parent = nullptr);

  // Rebuilds the table from the result tables (empty tables: no rows).
  void Carregar(const StoredResults& resultados);
  void Limpar();

  int Periodos() const { return periodos_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  struct TableLine {
    int IdVariavel = 0;
    int Tipo = 0;
    int Ordem = 0;
    QString Nome, Unidade;
    std::vector<std::optional<double>> Valores;  // [0] whole run, [k] period k
  };
  std::vector<TableLine> linhas_;
  int periodos_ = 0;
};

}  // namespace ostrelina
