#pragma once
// `PastureRegistryWindow` ("Pastagem"): the pastures of the active
// scenario. The edit page holds the pasture's name, forage species, plot
// and magnitude adjustment; its initial herbage by total, mass class and
// quality class, split into leaf, stem and dead material with the feed of
// each fraction; the twelve monthly nitrogen doses and accumulation rates;
// and the chart of the rates beside their estimates. "Estimar" computes the
// rates from the farm's weather station, the plot's soil, the species and
// the nitrogen plan, and shows them beside the current ones before the
// person accepts them ("Utilizar Estimativa": "Sequeiro", "Irrigado" or
// "Manter", which only shows the estimates).

#include <array>
#include <functional>

#include "ui/forms/registry_data.h"
#include "ui/forms/standard_window.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace ostrelina {

class Connection;
class LookupCombo;
class PastureMonthChart;
class PastureRateChart;
class PastureRecords;

class PastureRegistryWindow : public StandardWindow {
  Q_OBJECT
public:
  PastureRegistryWindow(Connection& conexao, int scenario, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  PastureRecords& Pastures() const { return *pastures_; }
  QLineEdit* Name() const { return name_; }
  LookupCombo* Species() const { return species_; }
  LookupCombo* Plot() const { return plot_; }
  QSpinBox* Magnitude() const { return magnitude_; }
  QDoubleSpinBox* TotalMass() const { return total_; }
  LookupCombo* MassClass() const { return mass_class_; }
  LookupCombo* Quality() const { return quality_; }
  QCheckBox* CalculateShares() const { return calculate_shares_; }
  QDoubleSpinBox* FractionMass(int fraction) const { return masses_[fraction]; }
  QDoubleSpinBox* FractionShare(int fraction) const { return shares_[fraction]; }
  LookupCombo* FractionFeed(int fraction) const { return feeds_[fraction]; }
  QTableView* MonthsGrid() const { return months_; }
  PastureRateChart* Chart() const { return chart_; }
  // The fraction feeds' contents and the whole plant ("Planta Inteira").
  QTableView* FractionGrid() const { return fraction_grid_; }
  PastureMonthChart* WaterBalanceChart() const { return water_chart_; }
  PastureMonthChart* TemperatureChart() const { return temperature_chart_; }
  PastureMonthChart* RainChart() const { return rain_chart_; }
  QTabWidget* Charts() const { return charts_; }
  // "Utilizar Estimativa": 0 "Sequeiro", 1 "Irrigado", 2 "Manter".
  QRadioButton* EstimateMode(int mode) const { return modes_[mode]; }
  QPushButton* EstimateButton() const { return estimate_; }
  QAction* EstimateAction() const { return estimate_action_; }
  // "Importar": a pasture of another scenario, of this farm or another.
  QAction* ImportAction() const { return import_action_; }
  // Opens the importer; after an import the list is read again and the new
  // pasture becomes the current one.
  void Import();
  QWidget* EditorOf(const QString& field) const;

protected:
  QString PaginaAjuda() const override { return QStringLiteral("alimentos-e-pastagens.md"); }

private:
  void Estimate();
  void ShowFractions();
  // Runs an edit of the herbage split, then shows its consequences.
  void EditFractions(const std::function<void(int row)>& edit);
  void RefreshChart();
  void DrawStationCharts();
  void FillFeedLists();
  // The estimates of the current pasture for the chart, when its inputs
  // allow one; nothing is said when they do not.
  void QuietEstimate();

  Connection& conexao_;
  PastureRecords* pastures_ = nullptr;
  QLineEdit* name_ = nullptr;
  LookupCombo* species_ = nullptr;
  LookupCombo* plot_ = nullptr;
  QSpinBox* magnitude_ = nullptr;
  QDoubleSpinBox* total_ = nullptr;
  LookupCombo* mass_class_ = nullptr;
  LookupCombo* quality_ = nullptr;
  QCheckBox* calculate_shares_ = nullptr;
  std::array<QDoubleSpinBox*, 3> masses_{};
  std::array<QDoubleSpinBox*, 3> shares_{};
  std::array<LookupCombo*, 3> feeds_{};
  QTableView* months_ = nullptr;
  PastureRateChart* chart_ = nullptr;
  QTableView* fraction_grid_ = nullptr;
  QTabWidget* charts_ = nullptr;
  PastureMonthChart* water_chart_ = nullptr;
  PastureMonthChart* temperature_chart_ = nullptr;
  PastureMonthChart* rain_chart_ = nullptr;
  std::array<QRadioButton*, 3> modes_{};
  QButtonGroup* mode_group_ = nullptr;
  QPushButton* estimate_ = nullptr;
  QAction* estimate_action_ = nullptr;
  QAction* import_action_ = nullptr;
  bool showing_ = false;
};

}  // namespace ostrelina
