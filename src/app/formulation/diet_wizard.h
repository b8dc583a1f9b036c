#pragma once
// "Cadastro de Dieta": the wizard of a formulation diet, new or stored
// ("Configurações" of the workbench). Pages for the diet (name,
// description, feeding period, microbial growth, and the settings of another
// scenario to copy), the animals (lot, head, weights, carcass dressing, body
// condition, intake and protein adjustments), the technologies they receive
// and, for a new diet, the ingredients (library feeds); "Processar" stores the
// diet with its formulation scenario in one transaction.

#include "ui/forms/standard_wizard.h"
#include "workflow/diet_store.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ostrelina {

class Connection;

class DietWizard : public StandardWizard {
  Q_OBJECT
public:
  // With `dietId` the wizard edits that diet's settings (its ingredients stay
  // as they are); without, it creates a diet.
  explicit DietWizard(Connection& connection, QWidget* parent = nullptr);
  DietWizard(Connection& connection, int dietId, QWidget* parent = nullptr);

  // The diet the wizard stored (created or edited), or 0.
  int CreatedDiet() const { return created_; }
  // What the pages hold now.
  NewDietRecord Record() const;
  // Shows a record on the pages.
  void ShowRecord(const NewDietRecord& record);
  // "Carregar": copies the settings of the scenario chosen in "Selecione o
  // cenário" and says so; false (message shown) when it cannot.
  bool LoadOtherScenario();

  // The technologies page: "Incluir" appends a row (the first library
  // technology, from day 0 for the feeding period), "Excluir" removes the
  // current one.
  void AddTechnologyRow();
  void RemoveTechnologyRow();

  QLineEdit* NameEdit() const { return name_; }
  QSpinBox* Duration() const { return duration_; }
  QComboBox* LotCombo() const { return lot_; }
  QDoubleSpinBox* InitialWeight() const { return initial_weight_; }
  QDoubleSpinBox* FinalWeight() const { return final_weight_; }
  QListWidget* FeedList() const { return feeds_; }
  QComboBox* SourceScenarios() const { return sources_; }
  QTableWidget* Technologies() const { return technologies_; }

  // Technology table columns.
  enum TechnologyColumn { tcName, tcStart, tcDuration, tcPrice, tcWhole, tcFactors };

private:
  void Build();
  void SetTechnologyRow(int row, const DietTechnology& technology);
  DietTechnology TechnologyRow(int row) const;

  DietStore store_;
  int diet_id_ = 0;
  int scenario_id_ = 0;
  int created_ = 0;
  NewDietRecord loaded_;
  std::vector<DietTechnology> library_;
  QLineEdit* name_;
  QLineEdit* description_;
  QSpinBox* duration_;
  QDoubleSpinBox* microbial_;
  QComboBox* sources_;
  QComboBox* lot_;
  QSpinBox* count_;
  QDoubleSpinBox* initial_weight_;
  QDoubleSpinBox* final_weight_;
  QDoubleSpinBox* dressing_;
  QDoubleSpinBox* condition_;
  QDoubleSpinBox* intake_;
  QDoubleSpinBox* protein_;
  QTableWidget* technologies_;
  QListWidget* feeds_ = nullptr;
};

}  // namespace ostrelina
