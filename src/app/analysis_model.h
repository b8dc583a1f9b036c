#pragma once
// The analysis of the last run's static results as a pivot: a group row per
// variable type ("Geral", "Animal", "Economia", "Pastagem", "Nutrição",
// "Confinamento"), under it the type's variables in print order, labelled
// "name (unit)"; a column for the whole run ("Ciclo") and one per feeding
// period, its header naming the period's dates and kind of feeding. A value
// not given stays empty. The run's start and end dates are left out.

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "workflow/analysis_layout.h"

namespace ostrelina {

class StoredResults;

// A feeding period of the scenario as the analysis names it.
struct AnalysisPeriod {
  QDate Inicio, Fim;
  QString Manejo;  // "Confinamento", "Pastejo", "Pastejo/Suplemento"
};

class AnalysisModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int kColunaCiclo = 1;  // column 0: the variable

  explicit AnalysisModel(QObject* parent = nullptr);

  // Rebuilds the pivot; `periodos` names the k-th period's column.
  void Carregar(const StoredResults& resultados, std::vector<AnalysisPeriod> periodos);
  void Limpar();
  // Shows one variable type only; -1 shows all.
  void FiltrarTipo(int tipo);
  int FiltroTipo() const { return filtro_; }
  // Shows the rows of a saved layout (within the type filter); none shows
  // every row.
  void AplicarLeiaute(std::optional<AnalysisLayout> leiaute);
  const std::optional<AnalysisLayout>& Leiaute() const { return leiaute_; }

  int Periodos() const { return periodos_; }
  bool LinhaDeGrupo(int linha) const;
  // The variable type of a row (group or variable).
  int TipoDaLinha(int linha) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  struct TableLine {
    bool Grupo = false;
    int Id = 0;
    int Tipo = 0;
    int Ordem = 0;
    QString Nome;
    std::vector<std::optional<double>> Valores;  // [0] whole run, [k] period k
  };
  void Montar();

  std::vector<TableLine> variaveis_;  // every variable, sorted by type and print order
  std::vector<TableLine> linhas_;     // what is shown: group rows and variables
  std::vector<AnalysisPeriod> nomes_periodos_;
  int periodos_ = 0;
  int filtro_ = -1;
  std::optional<AnalysisLayout> leiaute_;
};

}  // namespace ostrelina
