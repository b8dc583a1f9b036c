#pragma once
// The printed reports of the diet on the formulation workbench, as report
// documents (workflow/report_document.h) that the preview prints or saves
// as PDF. "Personalizado" is the ingredient table as the workbench shows it;
// "Completo" is the formulation report: the diet and its formulation
// scenario (animals, feeding period, technologies), the ingredients with
// their shares, limits, prices and daily amounts, the nutrient levels
// against the animals' requirements and their simulated performance.

#include <string>

#include "workflow/report_document.h"

namespace ostrelina {

class DietWorkbench;

// Why the complete report cannot be made (Portuguese), or empty: the
// ingredients' shares must sum to 100 % within 0.01.
std::string DietReportRefusal(const DietWorkbench& bench);

ReportDocument DietIngredientsReport(const DietWorkbench& bench);
ReportDocument DietFullReport(const DietWorkbench& bench);

}  // namespace ostrelina
