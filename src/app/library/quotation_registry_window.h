#pragma once
// `QuotationRegistryWindow`: the price series of cattle sales ("Preços"):
// the series with their prices below on the search page; on the edit page
// the series' name and the grid of its prices. Shipped series are shown
// but cannot be changed or deleted.

#include "ui/forms/standard_master_detail_window.h"

class QLineEdit;

namespace ostrelina {

class PriceRecords;
class QuotationRecords;
class Connection;

class QuotationRegistryWindow : public StandardMasterDetailWindow {
  Q_OBJECT
public:
  explicit QuotationRegistryWindow(Connection& conexao, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  QuotationRecords& Quotations() const { return *quotations_; }
  PriceRecords& Prices() const { return *prices_; }
  QLineEdit* Name() const { return name_; }
  SearchGrid* PriceGrid() const { return price_grid_; }
  QWidget* EditorOf(const QString& field) const;
  // "Importar": prices copied from another quotation into the one being
  // edited (an existing date gets the imported price).
  QAction* ImportAction() const { return import_; }
  void ImportPrices();

protected:
  QString PaginaAjuda() const override { return QStringLiteral("biblioteca.md"); }

private:
  PriceRecords* prices_ = nullptr;
  QuotationRecords* quotations_ = nullptr;
  QLineEdit* name_ = nullptr;
  SearchGrid* price_grid_ = nullptr;
  QAction* import_ = nullptr;
  Connection* conexao_ = nullptr;
};

}  // namespace ostrelina
