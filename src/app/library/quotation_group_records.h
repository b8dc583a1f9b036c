#pragma once
// `QuotationGroupRecords`: the quotation groups (GRUPO_COTACAO), each
// assigning one quotation to every animal category (`GroupCategoryRecords`,
// its detail). A group is accepted with a name (unique without regard to
// case) and a quotation for each category that is still in the quotation
// list. Its save carries, in the same transaction, the quotation being
// typed in the group's window, so a refusal leaves nothing half-written.

#include "app/library/sql_records.h"

namespace ostrelina {

class GroupCategoryRecords;
class GroupQuotationRecords;

class QuotationGroupRecords : public SqlRecords {
  Q_OBJECT
public:
  static constexpr int kNameLength = 80;

  QuotationGroupRecords(Connection& conexao, GroupCategoryRecords& categories, GroupQuotationRecords& quotations,
                        QObject* parent = nullptr);

  // True when another group has `name` (case and surrounding blanks aside).
  bool NameTakenByAnother(int row, const QString& name) const;

  // The quotations' pending changes first (a new quotation a category points
  // at must exist before it), then the group with its categories.
  std::vector<SaveStage> SaveSteps() override;

protected:
  void Check(int row) override;
  void AfterNewRow(int row) override;
  bool EnviarAlteracoes() override;

private:
  GroupCategoryRecords& categories_;
  GroupQuotationRecords& quotations_;
};

}  // namespace ostrelina
