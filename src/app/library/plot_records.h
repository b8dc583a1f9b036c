#pragma once
// `PlotRecords`: the plots (GLEBA, "piquetes") of the farm being shown or
// edited: name unique within the farm, an area above zero (1 ha for a new
// plot), the soil from the soils list.

#include "app/library/sql_records.h"

namespace ostrelina {

class PlotRecords : public SqlRecords {
  Q_OBJECT
public:
  explicit PlotRecords(Connection& conexao, QObject* parent = nullptr);

protected:
  void Check(int row) override;
};

}  // namespace ostrelina
