#include "ui/export/grid_print.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "ui/export/grid_export.h"

namespace ostrelina {

void PrintGrid(const QAbstractItemModel& model, const QString& title, QPrinter& printer) {
  QTextDocument document;
  document.setHtml(GridHtmlPage(model, title));
  document.print(&printer);
}

void PreviewGrid(const QAbstractItemModel& model, const QString& title, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(title);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&model, &title](QPrinter* target) { PrintGrid(model, title, *target); });
  preview.exec();
}

}  // namespace ostrelina
