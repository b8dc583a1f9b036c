#pragma once
// The report of the price series ("Relatório" of "Preços"): every
// quotation by name, shipped or the user's, with its prices per arroba in
// date order, as a document the report renderer prints or previews.

#include <QSqlDatabase>

#include "workflow/report_document.h"

namespace ostrelina {

// Throws EDatabaseError when the database refuses the query.
ReportDocument PriceReport(const QSqlDatabase& database);

}  // namespace ostrelina
