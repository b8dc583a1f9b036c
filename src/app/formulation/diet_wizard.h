#pragma once
// "Cadastro de Dieta": the wizard of a new formulation diet. Pages for the
// diet (name, description, feeding period, microbial growth), the animals
// (lot, head, weights, carcass dressing, body condition, intake and protein
// adjustments) and the ingredients (library feeds); "Processar" stores the
// diet with its formulation scenario in one transaction.

#include "ui/forms/standard_wizard.h"
#include "workflow/diet_store.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace ostrelina {

class Connection;

class DietWizard : public StandardWizard {
  Q_OBJECT
public:
  explicit DietWizard(Connection& connection, QWidget* parent = nullptr);

  // The diet the wizard stored, or 0.
  int CreatedDiet() const { return created_; }
  // What the pages hold now.
  NewDietRecord Record() const;

  QLineEdit* NameEdit() const { return name_; }
  QComboBox* LotCombo() const { return lot_; }
  QDoubleSpinBox* InitialWeight() const { return initial_weight_; }
  QDoubleSpinBox* FinalWeight() const { return final_weight_; }
  QListWidget* FeedList() const { return feeds_; }

private:
  DietStore store_;
  int created_ = 0;
  QLineEdit* name_;
  QLineEdit* description_;
  QSpinBox* duration_;
  QDoubleSpinBox* microbial_;
  QComboBox* lot_;
  QSpinBox* count_;
  QDoubleSpinBox* initial_weight_;
  QDoubleSpinBox* final_weight_;
  QDoubleSpinBox* dressing_;
  QDoubleSpinBox* condition_;
  QDoubleSpinBox* intake_;
  QDoubleSpinBox* protein_;
  QListWidget* feeds_;
};

}  // namespace ostrelina
