#pragma once
// `FarmRecords`: the farms of the library (farm 0, the formulation
// workbench's, is never listed) with their municipality, weather station,
// coordinates and default season starts; the plots are its detail. Rules:
// the fields required in the order the form shows them, a name unique
// without regard to case, at least one plot, and neither the only farm nor
// the active farm can be deleted.

#include <functional>

#include "app/library/sql_records.h"

namespace ostrelina {

class PlotRecords;

class FarmRecords : public SqlRecords {
  Q_OBJECT
public:
  // `activeFarm` answers the farm the person works on (-1 for none).
  FarmRecords(Connection& conexao, PlotRecords& plots, std::function<int()> activeFarm,
              QObject* parent = nullptr);

protected:
  void Check(int row) override;
  void CheckDeletion(int row) override;
  void AfterLoadRow(int row) override;
  void AfterNewRow(int row) override;

private:
  std::function<int()> active_farm_;
};

}  // namespace ostrelina
