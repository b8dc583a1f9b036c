#pragma once
// "Formulação": the workbench where an advisor composes a diet. The
// ingredient grid (shares, limits, prices and compositions of the diet's
// foods) and, beside it, the nutrient levels against the requirements of the
// simulated animals, their performance, the quantities of a mixer load and
// the supplement view; every edit recalculates them. "Salvar" stores the
// diet, "Cancelar" takes the edits back, "Custo Mínimo MS" asks for the
// least-cost diet, "Formular Concentrado" for the least-cost concentrate and
// "Curva de Resposta" for the TDN sweep; "Configurações" edits the diet's
// formulation scenario (animals, technologies, period), "Selecionar" picks
// the diet's foods, "Posição" orders them for printing, and the reports
// ("Personalizado", "Completo") are previewed for printing or PDF.

#include <QDialog>

#include <functional>
#include <memory>

#include "optimization/diet_opt_type.h"

#include "workflow/diet_store.h"
#include "workflow/diet_workbench.h"

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

namespace ostrelina {

class Connection;
class DietWizard;
class FoodPickerDialog;
class LeastCostDialog;
class ReportPreviewDialog;

class FormulationWindow : public QDialog {
  Q_OBJECT
public:
  // Ingredient grid columns before the composition.
  enum Column {
    colName, colShare, colMin, colMax, colShareAsFed, colDMIntake, colAsFedIntake, colPrice, colPriceDM,
    colFirstContent
  };
  // The pages beside the grid, in order.
  enum Page { pgLevels, pgPerformance, pgMixer, pgSupplement };

  FormulationWindow(Connection& connection, int dietId, QWidget* parent = nullptr);
  ~FormulationWindow() override;

  // Makes another diet active (after asking about pending edits).
  bool SelectDiet(int dietId);
  bool Save();
  void CancelEdits();
  // Runs the least-cost dialog of the given kind; `configure`, when given,
  // sets the dialog up and runs it instead of showing it (tests, pictures).
  // `concentrate`: "Formular Concentrado".
  void Optimize(DietOptType run, const std::function<void(LeastCostDialog&)>& configure = {},
                bool concentrate = false);
  // "Configurações": the diet wizard on the active diet; `configure`, when
  // given, runs it instead of showing it. The diet is reloaded when the
  // wizard stored it.
  void OpenSettings(const std::function<void(DietWizard&)>& configure = {});
  // "Selecionar" (ingredients): the two-list food picker; on OK the diet's
  // foods become the chosen ones (pending until saved).
  void PickFoods(const std::function<void(FoodPickerDialog&)>& configure = {});
  // Moves the current ingredient to print position `position` (1-based).
  void MoveToPosition(int position);
  // "Personalizado" (the ingredient table) or "Completo" (after the checks
  // and a save); `configure` gets the preview instead of showing it.
  void ShowReport(bool complete, const std::function<void(ReportPreviewDialog&)>& configure = {});

  DietWorkbench& Workbench() { return *bench_; }
  QTableWidget* Ingredients() const { return ingredients_; }
  QTableWidget* LevelsTable() const { return levels_; }
  QTableWidget* PerformanceTable() const { return performance_; }
  QTableWidget* MixerTable() const { return mixer_; }
  QTableWidget* SupplementTable() const { return supplement_; }
  QTabWidget* Pages() const { return pages_; }
  QLabel* Footer() const { return footer_; }
  QCheckBox* Rebalance() const { return rebalance_; }
  QSpinBox* Position() const { return position_; }
  QDoubleSpinBox* SupplementShare() const { return supplement_share_; }
  QAction* Action(const QString& name) const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildWidgets();
  void FillIngredients();
  void RefreshViews();
  void OnIngredientEdited(QTableWidgetItem* item);
  void UpdateActions();
  // Asks about pending edits: false when the person cancels.
  bool AskToSave();
  void RemoveFeed();

  Connection& connection_;
  DietStore store_;
  std::unique_ptr<DietWorkbench> bench_;
  QLabel* header_;
  QToolBar* toolbar_;
  QTableWidget* ingredients_;
  QLabel* footer_;
  QTabWidget* pages_;
  QTableWidget* levels_;
  QTableWidget* performance_;
  QTableWidget* mixer_;
  QDoubleSpinBox* mixer_capacity_;
  QTableWidget* supplement_;
  QDoubleSpinBox* supplement_share_;
  QDoubleSpinBox* macro_factor_;
  QDoubleSpinBox* micro_factor_;
  QCheckBox* rebalance_;
  QSpinBox* position_;
  QLabel* warning_;
  bool filling_ = false;
};

}  // namespace ostrelina
