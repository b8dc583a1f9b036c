#pragma once
// `PriceImportDialog` ("Importar Cotação"): which quotation to copy prices
// from, the dates to copy ("Data de Início", "Data de Termino", bounded by
// the chosen quotation's first and last prices), the year they go to ("Ano
// Inicial", the current year at first) and the percentage they are scaled
// by ("Coeficiente Magnitude"). "Importar" checks the choices in that order
// and closes; the prices to write are then `Imported()`.

#include <QDialog>

#include "workflow/price_import.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ostrelina {

class LookupCombo;
class Connection;

class PriceImportDialog : public QDialog {
  Q_OBJECT
public:
  // `quotations`: the quotations offered (key, name), all but the receiving one.
  PriceImportDialog(Connection& conexao, const QList<QPair<QVariant, QString>>& quotations,
                    QWidget* parent = nullptr);

  LookupCombo* Quotation() const { return quotation_; }
  QDateEdit* Start() const { return start_; }
  QDateEdit* End() const { return end_; }
  QLineEdit* FirstYear() const { return year_; }
  QSpinBox* Percentage() const { return percentage_; }
  QPushButton* ImportButton() const { return import_; }

  // Checks the choices (the first wrong one is named and focused); when
  // they hold, computes the prices and closes with OK.
  void Import();
  const QList<DatedPrice>& Imported() const { return imported_; }

private:
  void QuotationChosen();

  Connection& conexao_;
  LookupCombo* quotation_;
  QDateEdit* start_;
  QDateEdit* end_;
  QLineEdit* year_;
  QSpinBox* percentage_;
  QPushButton* import_;
  QList<DatedPrice> source_;
  QList<DatedPrice> imported_;
};

}  // namespace ostrelina
