#pragma once
// "Configuração de Cenário": the wizard that creates a growing/finishing
// scenario (empty or from a base scenario) or edits the active one, page by
// page — general information, animals, feeding plan, economic evaluation,
// technologies — over a ScenarioDraft. Leaving a page forward checks it;
// nothing reaches the database before "Processar" writes the whole draft in
// one transaction, so "Cancelar" leaves the database as it was.

#include <QDate>

#include <memory>
#include <vector>

#include "ui/forms/standard_wizard.h"
#include "workflow/scenario_draft_store.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace ostrelina {

class ActiveFarm;
class ActiveScenario;
class Connection;

// The pages, in order; the main window's buttons open the wizard on one.
enum class ScenarioWizardPage { Scenario = 0, Animals, Feeding, Economics, Technology };

// Columns of the feeding-plan grid.
enum FeedingColumn {
  kColKind, kColStart, kColDuration, kColOperatingCost, kColDiet, kColQuantity, kColVoluntary, kColPasture,
  kColEfficiency, kColResidualMass, kColContinuous, kColOpportunityCost, kColEnd, kFeedingColumns
};

class ScenarioWizard : public StandardWizard {
  Q_OBJECT
public:
  // `creating`: a new scenario of the active farm; else the active scenario.
  ScenarioWizard(Connection& connection, ActiveFarm& farms, ActiveScenario& scenarios, bool creating,
                 QWidget* parent = nullptr);
  ~ScenarioWizard() override;

  // The key of the scenario written by "Processar", or -1.
  int SavedScenario() const { return saved_; }
  // What the pages hold now.
  ScenarioDraft Draft();
  // Checks the page shown and moves on (what "Avançar >" does).
  void GoNext();

  // Pages' editors, for the main window's tests and screenshots.
  QLineEdit* NameEdit() const { return name_; }
  QComboBox* FarmCombo() const { return farm_; }
  QComboBox* ClientCombo() const { return client_; }
  QDateEdit* StartEdit() const { return start_; }
  QRadioButton* BaseOption() const { return use_base_; }
  QComboBox* BaseCombo() const { return base_; }
  QComboBox* LotCombo() const { return lot_; }
  QSpinBox* CountSpin() const { return count_; }
  QDoubleSpinBox* InitialWeightSpin() const { return initial_weight_; }
  QDoubleSpinBox* FinalWeightSpin() const { return final_weight_; }
  QDoubleSpinBox* PurchasePriceSpin() const { return purchase_price_; }
  QDoubleSpinBox* CarcassSpin() const { return carcass_; }
  QDoubleSpinBox* ConditionSpin() const { return condition_; }
  QDoubleSpinBox* DailyCostSpin() const { return daily_cost_; }
  QTableWidget* FeedingGrid() const { return feeding_; }
  QComboBox* QuotationGroupCombo() const { return group_; }
  QDoubleSpinBox* InterestSpin() const { return interest_; }
  QDoubleSpinBox* DiscountSpin() const { return discount_; }
  QDoubleSpinBox* CapitalSpin() const { return capital_; }
  QTableWidget* TechnologyGrid() const { return technologies_; }

  // Grid rows and their editors.
  void AddFeedingPeriod();
  void RemoveFeedingPeriod(int row);
  void AddTechnology();
  template <class Editor>
  Editor* FeedingCell(int row, int column) const {
    return qobject_cast<Editor*>(CellWidget(feeding_, row, column));
  }
  template <class Editor>
  Editor* TechnologyCell(int row, int column) const {
    return qobject_cast<Editor*>(CellWidget(technologies_, row, column));
  }

private:
  QWidget* BuildScenarioPage();
  QWidget* BuildAnimalsPage();
  QWidget* BuildFeedingPage();
  QWidget* BuildEconomicsPage();
  QWidget* BuildTechnologyPage();

  void ShowDraft();
  void ShowFeeding();
  void ShowTechnologies();
  void ReadScenarioPage();
  void ReadAnimalsPage();
  void ReadFeedingPage();
  void ReadEconomicsPage();
  void ReadTechnologyPage();
  void ReadPages();
  void LeavePage(int page);
  void ChoosePlotsForForeignPastures();
  void Focus(const QString& field);
  void UpdateFeedingRow(int row);
  void RelayFeeding();
  void KindChanged(int row);
  void BaseChosen();
  void ShowGroupPrices();
  void FillCombos();
  void Process();

  static QWidget* CellWidget(QTableWidget* grid, int row, int column);

  Connection& connection_;
  ActiveFarm& farms_;
  ActiveScenario& scenarios_;
  ScenarioDraftStore store_;
  ScenarioDraft draft_;
  int saved_ = -1;
  bool showing_ = false;

  QLineEdit* name_;
  QLineEdit* description_;
  QComboBox* farm_;
  QToolButton* new_farm_;
  QComboBox* client_;
  QDateEdit* start_;
  QLabel* end_;
  QRadioButton* empty_;
  QRadioButton* use_base_;
  QComboBox* base_;

  QComboBox* lot_;
  QSpinBox* count_;
  QDoubleSpinBox* initial_weight_;
  QDoubleSpinBox* final_weight_;
  QDoubleSpinBox* purchase_price_;
  QDoubleSpinBox* carcass_;
  QDoubleSpinBox* intake_;
  QDoubleSpinBox* protein_;
  QDoubleSpinBox* condition_;
  QDoubleSpinBox* daily_cost_;
  QDoubleSpinBox* initial_cost_;
  QLabel* mature_;

  QTableWidget* feeding_;
  QLabel* feeding_total_;

  QComboBox* group_;
  QTableWidget* prices_;
  QDoubleSpinBox* interest_;
  QDoubleSpinBox* discount_;
  QDoubleSpinBox* capital_;

  QTableWidget* technologies_;
};

// Opens the wizard on `page` for a new scenario (`creating`) or the active
// one, and returns the scenario to select afterwards: the saved one after
// "Concluir", the active one after "Cancelar". Editing a scenario with
// saved results asks first whether they may be discarded. `saved` (may be
// null) tells whether anything was written.
int ShowScenarioWizard(Connection& connection, ActiveFarm& farms, ActiveScenario& scenarios, ScenarioWizardPage page,
                       bool creating, QWidget* parent, bool* saved = nullptr);

}  // namespace ostrelina
