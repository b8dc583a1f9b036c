#pragma once
// The desktop's view of a report: the print preview of its A4 pages, with
// the printer's own dialog for printing and a "Salvar PDF..." button that
// writes the same pages to a PDF file.

#include <QPrintPreviewDialog>

#include <memory>

#include "workflow/report_document.h"

class QAction;
class QPrinter;

namespace ostrelina {

class ReportRenderer;

class ReportPreviewDialog : public QPrintPreviewDialog {
  Q_OBJECT
public:
  ReportPreviewDialog(ReportDocument document, QWidget* parent = nullptr);
  ~ReportPreviewDialog() override;

  // Writes the report to `fileName`; errors are shown. True when written.
  bool SavePdf(const QString& fileName);
  QAction* SavePdfAction() const { return save_pdf_; }
  // Pages of the last layout the preview asked for.
  int PageCount() const;

private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<ReportRenderer> renderer_;
  QAction* save_pdf_ = nullptr;
};

}  // namespace ostrelina
