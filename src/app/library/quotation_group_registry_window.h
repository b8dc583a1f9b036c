#pragma once
// `QuotationGroupRegistryWindow` ("Cotação"): the quotation groups, which
// say from which quotation each animal category is priced. The search page
// lists the groups and, for the current one, its categories with their
// quotation and the assigned prices laid out by date. The edit page holds
// the group's name, its categories, every quotation (the one of the
// current category marked in bold; ticking another assigns it) with its own
// actions, and the prices of the current quotation with theirs, "Importar"
// among them. Quotations and prices saved or deleted with their own buttons
// are stored at once; the group itself, with a quotation still being typed,
// only by "Salvar", in one transaction. Shipped quotations can be assigned
// but keep their name and prices.

#include "ui/forms/standard_master_detail_window.h"

class QLineEdit;
class QTableWidget;

namespace ostrelina {

class Connection;
class GroupCategoryRecords;
class GroupQuotationRecords;
class PriceRecords;
class QuotationGroupRecords;

class QuotationGroupRegistryWindow : public StandardMasterDetailWindow {
  Q_OBJECT
public:
  explicit QuotationGroupRegistryWindow(Connection& conexao, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  QuotationGroupRecords& Groups() const { return *groups_; }
  GroupCategoryRecords& Categories() const { return *categories_; }
  GroupQuotationRecords& Quotations() const { return *quotations_; }
  PriceRecords& Prices() const { return *prices_; }
  QLineEdit* Name() const { return name_; }
  SearchGrid* CategoryGrid() const { return category_grid_; }
  SearchGrid* QuotationGrid() const { return quotation_grid_; }
  SearchGrid* PriceGrid() const { return price_grid_; }
  // Categories against dates on the search page.
  QTableWidget* Pivot() const { return pivot_; }
  QWidget* EditorOf(const QString& field) const;

  QAction* IncludeQuotationAction() const { return quotation_include_; }
  QAction* SaveQuotationAction() const { return quotation_save_; }
  QAction* CancelQuotationAction() const { return quotation_cancel_; }
  QAction* DeleteQuotationAction() const { return quotation_delete_; }
  QAction* IncludePriceAction() const { return price_include_; }
  QAction* SavePriceAction() const { return price_save_; }
  QAction* CancelPriceAction() const { return price_cancel_; }
  QAction* DeletePriceAction() const { return price_delete_; }
  QAction* ImportPriceAction() const { return price_import_; }

  // The current category priced by the quotation of `row`.
  void AssignQuotation(int row);
  void RefreshPivot();

protected:
  QString PaginaAjuda() const override { return QStringLiteral("biblioteca.md"); }

private:
  void BuildEditPage();
  void MarkCurrentCategory();
  bool CurrentQuotationStandard() const;
  bool PriceActionsAllowed() const;
  // Stores the current quotation's pending price rows at once.
  void ApplyQuotation();

  Connection& conexao_;
  PriceRecords* prices_ = nullptr;
  GroupQuotationRecords* quotations_ = nullptr;
  GroupCategoryRecords* categories_ = nullptr;
  QuotationGroupRecords* groups_ = nullptr;
  QLineEdit* name_ = nullptr;
  QTableWidget* pivot_ = nullptr;
  SearchGrid* category_grid_ = nullptr;
  SearchGrid* quotation_grid_ = nullptr;
  SearchGrid* price_grid_ = nullptr;
  QAction* quotation_include_ = nullptr;
  QAction* quotation_save_ = nullptr;
  QAction* quotation_cancel_ = nullptr;
  QAction* quotation_delete_ = nullptr;
  QAction* price_include_ = nullptr;
  QAction* price_save_ = nullptr;
  QAction* price_cancel_ = nullptr;
  QAction* price_delete_ = nullptr;
  QAction* price_import_ = nullptr;
};

}  // namespace ostrelina
