/*
 * Wraps QPrintPreviewDialog around a high-resolution printer set to A4 portrait, with 15 mm
 * margins and 12 mm at the bottom, and a ReportRenderer that holds the document. Each paint
 * request from the preview lays the report out again and paints it on the printer it is given. An
 * extra toolbar action asks for a file name and writes the same document through WriteReportPdf.
 */
#include "ui/report/report_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QToolBar>

#include "ui/dialogs/message_boxes.h"
#include "ui/report/report_renderer.h"

namespace ostrelina {

ReportPreviewDialog::ReportPreviewDialog(ReportDocument document, QWidget* parent)
    : QPrintPreviewDialog(new QPrinter(QPrinter::HighResolution), parent),
      printer_(printer()),
      renderer_(std::make_unique<ReportRenderer>(std::move(document))) {
  setWindowTitle(renderer_->Document().title);
  printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                      QPageLayout::Millimeter));
  printer_->setDocName(renderer_->Document().title);
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { renderer_->Print(*target); });
  save_pdf_ = new QAction(QStringLiteral("Salvar PDF..."), this);
  save_pdf_->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
  connect(save_pdf_, &QAction::triggered, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"),
                                                      renderer_->Document().title + QStringLiteral(".pdf"),
                                                      QStringLiteral("Documento PDF (*.pdf)"));
    // An empty name means the file dialog was cancelled, so nothing is written.
    if (!file.isEmpty()) SavePdf(file);
  });
  // The action is added only to the first toolbar the preview has; when there is no toolbar it is
  // not shown.
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    bar->addAction(save_pdf_);
  }
  resize(900, 1000);
}

// The preview does not own the printer it was given; this dialog does.
ReportPreviewDialog::~ReportPreviewDialog() = default;

bool ReportPreviewDialog::SavePdf(const QString& fileName) {
  // Returns what ExecutarAcao returns for the call to WriteReportPdf, which throws when the file
  // cannot be written.
  return ExecutarAcao(this, [&] { WriteReportPdf(renderer_->Document(), fileName); });
}

int ReportPreviewDialog::PageCount() const { return renderer_->PageCount(); }

}  // namespace ostrelina
