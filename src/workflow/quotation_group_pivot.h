#pragma once
// The prices a quotation group assigns, laid out as a table: one row per
// category of the group (with the quotation that prices it) and one column
// per date on which any of those quotations has a price. A category whose
// quotation has no price on a date leaves that cell empty.

#include <map>
#include <vector>

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace ostrelina {

struct QuotationPivotRow {
  int category = 0;
  QString category_name;
  QString quotation_name;  // empty: no quotation assigned
  std::map<QDate, double> prices;
};

struct QuotationPivot {
  std::vector<QDate> dates;  // ascending
  std::vector<QuotationPivotRow> rows;  // in category order
};

// Reads the pivot of group `group` (an empty pivot for a null key). Throws
// EDatabaseError when the database refuses the query.
QuotationPivot ReadQuotationGroupPivot(const QSqlDatabase& database, const QVariant& group);

}  // namespace ostrelina
