#pragma once
// `StationRegistryWindow`: the weather stations with their monthly climate
// ("Dados Climáticos"). The search page finds the stations of a state and
// municipality; the edit page holds the station's name, place, coordinates
// and altitude and the grid of its twelve months. Shipped stations are
// shown but cannot be changed or deleted: "Copiar" starts a station of the
// user from one. "Mapa" opens the station's place in the browser.

#include "ui/forms/standard_master_detail_window.h"

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace ostrelina {

class ClimateRecords;
class CoordinateEdit;
class LookupCombo;
class StationRecords;
class Connection;

class StationRegistryWindow : public StandardMasterDetailWindow {
  Q_OBJECT
public:
  explicit StationRegistryWindow(Connection& conexao, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  StationRecords& Stations() const { return *stations_; }
  ClimateRecords& Climate() const { return *climate_; }
  // The search criteria of page "Pesquisa".
  LookupCombo* SearchState() const { return search_state_; }
  LookupCombo* SearchMunicipality() const { return search_municipality_; }
  QPushButton* SearchButton() const { return search_; }
  void Search();
  // The editors of page "Cadastro".
  QLineEdit* Name() const { return name_; }
  LookupCombo* State() const { return state_; }
  LookupCombo* Municipality() const { return municipality_; }
  CoordinateEdit* Latitude() const { return latitude_; }
  CoordinateEdit* Longitude() const { return longitude_; }
  QDoubleSpinBox* Altitude() const { return altitude_; }
  SearchGrid* ClimateGrid() const { return climate_grid_; }
  QAction* CopyAction() const { return copy_; }
  QAction* MapAction() const { return map_; }
  QWidget* EditorOf(const QString& field) const;

protected:
  QString PaginaAjuda() const override { return QStringLiteral("biblioteca.md"); }

private:
  void RefreshMunicipalities();
  void Copy();
  void ShowMap();

  Connection& conexao_;
  ClimateRecords* climate_ = nullptr;
  StationRecords* stations_ = nullptr;
  LookupCombo* search_state_ = nullptr;
  LookupCombo* search_municipality_ = nullptr;
  QPushButton* search_ = nullptr;
  QLineEdit* name_ = nullptr;
  LookupCombo* state_ = nullptr;
  LookupCombo* municipality_ = nullptr;
  CoordinateEdit* latitude_ = nullptr;
  CoordinateEdit* longitude_ = nullptr;
  QDoubleSpinBox* altitude_ = nullptr;
  SearchGrid* climate_grid_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* map_ = nullptr;
};

}  // namespace ostrelina
