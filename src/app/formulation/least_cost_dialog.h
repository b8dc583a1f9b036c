#pragma once
// "Configuração para %s": the least-cost request of the diet being edited.
// The person sets the nutrient constraints (active, minimum, maximum, the
// catalogue's defaults), which limits follow the animals' requirements, the
// TDN levels of a sweep and whether the result becomes a new diet; "Formular"
// stores the constraints, runs the request with the real solver and shows
// the strict diet, or the relaxed one with the limits it misses and by how
// much, or why there is none. "Aceitar" hands a strict diet back.

#include <QDialog>

#include <memory>
#include <optional>

#include "optimization/diet_opt_type.h"
#include "workflow/diet_formulation.h"
#include "workflow/diet_request_builder.h"
#include "workflow/stored_diet.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ostrelina {

class DietStore;

class LeastCostDialog : public QDialog {
  Q_OBJECT
public:
  LeastCostDialog(DietStore& store, StoredDiet diet, DietOptType run, QWidget* parent = nullptr);
  ~LeastCostDialog() override;

  // "Formular Concentrado": no limit follows the animals' requirements, so
  // the six "Calcular Restrição" boxes are cleared and disabled.
  void SetConcentrate(bool concentrate);
  bool Concentrate() const { return concentrate_; }

  // Stores the constraints and runs the request; false (with the message
  // shown) when the input is refused.
  bool Formulate();
  // Accepts a strict result (the dialog then closes with OK).
  void AcceptResult();

  QTableWidget* Constraints() const { return constraints_; }
  QCheckBox* NewDietBox() const { return new_diet_; }
  QLineEdit* NewDietName() const { return new_diet_name_; }
  QLabel* ResultText() const { return result_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* FormulateButton() const { return formulate_; }
  QDoubleSpinBox* MinTdn() const { return min_tdn_; }
  QDoubleSpinBox* MaxTdn() const { return max_tdn_; }
  QCheckBox* CalculateLevels() const { return calc_levels_; }

  // The request as set in the dialog (constraints included).
  const StoredDiet& Diet() const { return diet_; }
  FormulationSettings Settings() const;
  const std::optional<FormulationOutcome>& Outcome() const { return outcome_; }
  const std::optional<SweepOutcome>& Sweep() const { return sweep_; }
  // The formulation behind the last result (the sweep's recorded diets).
  DietFormulation* Formulation() const { return formulation_.get(); }
  bool CreatesNewDiet() const;
  QString NewDietNameText() const;

private:
  void FillConstraints();
  void ReadConstraints();
  void ShowOutcome();

  DietStore& store_;
  StoredDiet diet_;
  DietOptType run_;
  QTableWidget* constraints_;
  QCheckBox* calc_cp_;
  QCheckBox* calc_dip_;
  QCheckBox* calc_ca_;
  QCheckBox* calc_p_;
  QCheckBox* calc_npn_;
  QCheckBox* calc_na_;
  QDoubleSpinBox* npn_tolerance_;
  QCheckBox* macro_;
  QCheckBox* micro_;
  QDoubleSpinBox* interval_;
  QCheckBox* calc_levels_;
  QDoubleSpinBox* min_tdn_;
  QDoubleSpinBox* max_tdn_;
  QCheckBox* new_diet_;
  QLineEdit* new_diet_name_;
  QLabel* result_;
  QPushButton* formulate_;
  QPushButton* accept_;
  std::unique_ptr<DietFormulation> formulation_;
  std::optional<FormulationOutcome> outcome_;
  std::optional<SweepOutcome> sweep_;
  bool filling_ = false;
  bool concentrate_ = false;
};

}  // namespace ostrelina
