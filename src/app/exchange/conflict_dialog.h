#pragma once
// "Validação de Registros": a record of the package whose name an existing
// record already has, shown field by field beside that record, and the
// question "O que deseja fazer?": keep the existing record (recommended),
// import it as a new record under a name not yet taken, or leave it out;
// "Aplicar a todos" answers the following questions the same way. Closing
// the dialog any other way cancels the whole import.

#include <QDialog>
#include <functional>

#include "exchange/package_importer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace ostrelina {

class ConflictDialog : public QDialog {
  Q_OBJECT
public:
  // `nameTaken` tells whether a name is already used in the conflict's table.
  ConflictDialog(const ImportConflict& conflict, std::function<bool(const QString&)> nameTaken,
                 QWidget* parent = nullptr);

  ConflictAnswer Answer() const;
  bool ApplyToAll() const;

  QRadioButton* KeepButton() const { return manter_; }
  QRadioButton* ImportButton() const { return importar_; }
  QRadioButton* SkipButton() const { return ignorar_; }
  QLineEdit* NameEdit() const { return nome_; }
  QLabel* Problem() const { return problema_; }
  QTableWidget* Fields() const { return campos_; }

public slots:
  // Stays open while the new name is empty or taken, saying why.
  void accept() override;

private:
  std::function<bool(const QString&)> name_taken_;
  QRadioButton* manter_;
  QRadioButton* importar_;
  QRadioButton* ignorar_;
  QLineEdit* nome_;
  QLabel* problema_;
  QCheckBox* aplicar_todos_;
  QTableWidget* campos_;
};

}  // namespace ostrelina
