#pragma once
// `report SCENARIO --pdf FILE`: runs a stored growing/finishing scenario and
// writes its report ("Relatório") as a PDF file. Also the pieces the other
// commands share to write their own reports (`run-file --pdf`,
// `compare --pdf`).

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

class QGuiApplication;

namespace ostrelina {
struct ReportDocument;
}

namespace ostrelina::cli {

void RegisterReportCommand(CLI::App& app);

// The application object that drawing text needs, without a display: made
// before anything else makes a plain one; null when one exists already.
std::unique_ptr<QGuiApplication> ReportApplication();

// Writes `document` as a PDF to `path` through the staged outputs (whole or
// not at all). Returns the number of pages.
int WriteReport(const ReportDocument& document, const std::string& path);

}  // namespace ostrelina::cli
