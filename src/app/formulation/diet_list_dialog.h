#pragma once
// "Consulta de Dietas": the formulation diets, searched by name or
// description; "Selecionar" hands the chosen diet back, "Novo" runs the diet
// wizard, "Replicar" copies a diet under a new name and "Excluir" deletes one
// with its formulation scenario.

#include <QDialog>

#include "workflow/diet_store.h"

class QLineEdit;
class QTableWidget;

namespace ostrelina {

class Connection;

class DietListDialog : public QDialog {
  Q_OBJECT
public:
  explicit DietListDialog(Connection& connection, QWidget* parent = nullptr);

  void Search(const QString& text);
  int CurrentDiet() const;
  int ChosenDiet() const { return chosen_; }
  // Copies the current diet under `name`; deletes it after asking.
  bool ReplicateCurrent(const QString& name);
  bool DeleteCurrent(bool ask = true);

  QTableWidget* Table() const { return table_; }
  QLineEdit* SearchBox() const { return search_; }

private:
  Connection& connection_;
  DietStore store_;
  QLineEdit* search_;
  QTableWidget* table_;
  std::vector<DietListItem> diets_;
  int chosen_ = 0;
};

}  // namespace ostrelina
