#pragma once
// The comparison report: the compared scenarios, their whole-run results
// side by side (a column per scenario, the one compared with first) and the
// chart of the chosen daily variable, one line per scenario; a plain
// document for the report renderer.

#include <QString>

#include "workflow/report_document.h"

namespace ostrelina {

class ScenarioComparison;

// `comparison` has been filled (PrepararComparacao) for the variable whose
// page caption is `chartTitle`. The saved comparison group the scenarios
// came from, if any, is named under the title.
ReportDocument BuildComparisonReport(const ScenarioComparison& comparison, const QString& chartTitle);

}  // namespace ostrelina
