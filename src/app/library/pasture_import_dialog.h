#pragma once
// `PastureImportDialog` ("Importador de Pastagem"): brings a pasture of any
// scenario of a farm into a scenario. The person chooses the farm
// ("Fazenda"), one of its pastures as grown in one scenario ("Pastagem"), a
// plot of the receiving scenario's farm ("Gleba") and the new pasture's name
// ("Nova Pastagem", proposed from the source's name); "Importar" copies it
// (workflow/pasture_import.h) and closes with the new pasture's key.

#include <QDialog>
#include <QList>

#include "workflow/pasture_import.h"

class QLineEdit;
class QPushButton;

namespace ostrelina {

class Connection;
class LookupCombo;

class PastureImportDialog : public QDialog {
  Q_OBJECT
public:
  PastureImportDialog(Connection& conexao, int scenario, QWidget* parent = nullptr);

  // Chooses the source (and the plot it grows on, when it is the receiving
  // farm's) as if the person had; the name is proposed from it.
  void Preselect(int farm, int pasture, int sourceScenario);

  // The new pasture's key after "Importar"; -1 before.
  int ImportedKey() const { return imported_; }

  LookupCombo* Farm() const { return farm_; }
  LookupCombo* Pasture() const { return pasture_; }
  LookupCombo* Plot() const { return plot_; }
  QLineEdit* Name() const { return name_; }
  QPushButton* ImportButton() const { return import_; }

  void accept() override;

private:
  void FillPastures();
  void ProposeName();

  Connection& conexao_;
  int scenario_;
  int scenario_farm_ = -1;
  QList<ImportablePasture> sources_;
  LookupCombo* farm_;
  LookupCombo* pasture_;
  LookupCombo* plot_;
  QLineEdit* name_;
  QPushButton* import_;
  int imported_ = -1;
};

// Brings `pasture` (as grown in `sourceScenario`, -1 for any) into
// `scenario` under the name `name`: at once when it grows on the scenario's
// farm, else through the dialog, which asks for the plot (and lets the
// person change the name). The new key, or -1 when the person cancelled.
// Refusals and database failures are thrown as by ImportPasture.
int ImportPastureInto(Connection& conexao, int scenario, int pasture, int sourceScenario, const QString& name,
                      QWidget* parent);

}  // namespace ostrelina
