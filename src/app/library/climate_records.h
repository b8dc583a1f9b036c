#pragma once
// `ClimateRecords`: the twelve monthly climate rows (CLIMA) of the station
// being shown or edited, one per month of the typical year, every value
// required. Only the month of a row's date counts (the simulation reads it
// so); a new station's months are dated the 15th of each month of 1900.

#include "app/library/sql_records.h"

namespace ostrelina {

class ClimateRecords : public SqlRecords {
  Q_OBJECT
public:
  explicit ClimateRecords(Connection& conexao, QObject* parent = nullptr);

  // The climate values, in the order of the grid.
  static const QStringList& ValueColumns();
  // Appends the twelve months with every value 0 (a new station).
  void AppendTwelveMonths();

protected:
  void Check(int row) override;
  void AfterLoadRow(int row) override;
};

}  // namespace ostrelina
