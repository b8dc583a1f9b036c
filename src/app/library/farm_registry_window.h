#pragma once
// `FarmRegistryWindow`: the farms with their plots ("Fazendas"). The edit
// page holds the farm's name, state and municipality, its coordinates in
// degrees, minutes and seconds with the hemisphere, its weather station
// (the municipality's own listed first, then the state's), the default
// starts of the dry and the wet season, and the grid of its plots. "Mapa"
// opens the farm's place in the browser. After a save the active farm is
// read again.

#include "ui/forms/standard_master_detail_window.h"

class QLineEdit;
class QSpinBox;

namespace ostrelina {

class CoordinateEdit;
class FarmRecords;
class LookupCombo;
class PlotRecords;
class Connection;
class ActiveFarm;

class FarmRegistryWindow : public StandardMasterDetailWindow {
  Q_OBJECT
public:
  // `activeFarm` may be null (no active farm to protect or refresh).
  FarmRegistryWindow(Connection& conexao, ActiveFarm* activeFarm, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  FarmRecords& Farms() const { return *farms_; }
  PlotRecords& Plots() const { return *plots_; }
  QLineEdit* Name() const { return name_; }
  LookupCombo* State() const { return state_; }
  LookupCombo* Municipality() const { return municipality_; }
  LookupCombo* Station() const { return station_; }
  CoordinateEdit* Latitude() const { return latitude_; }
  CoordinateEdit* Longitude() const { return longitude_; }
  QSpinBox* DryDay() const { return dry_day_; }
  LookupCombo* DryMonth() const { return dry_month_; }
  QSpinBox* WetDay() const { return wet_day_; }
  LookupCombo* WetMonth() const { return wet_month_; }
  SearchGrid* PlotGrid() const { return plot_grid_; }
  QAction* MapAction() const { return map_; }
  // The editor of a field named by a refusal.
  QWidget* EditorOf(const QString& field) const;

protected:
  QString PaginaAjuda() const override { return QStringLiteral("biblioteca.md"); }

private:
  void RefreshLists();
  void FillStations();
  void ShowMap();

  Connection& conexao_;
  PlotRecords* plots_ = nullptr;
  FarmRecords* farms_ = nullptr;
  QLineEdit* name_ = nullptr;
  LookupCombo* state_ = nullptr;
  LookupCombo* municipality_ = nullptr;
  LookupCombo* station_ = nullptr;
  CoordinateEdit* latitude_ = nullptr;
  CoordinateEdit* longitude_ = nullptr;
  QSpinBox* dry_day_ = nullptr;
  LookupCombo* dry_month_ = nullptr;
  QSpinBox* wet_day_ = nullptr;
  LookupCombo* wet_month_ = nullptr;
  SearchGrid* plot_grid_ = nullptr;
  QAction* map_ = nullptr;
};

}  // namespace ostrelina
