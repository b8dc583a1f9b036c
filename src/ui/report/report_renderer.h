#pragma once
// Lays a report document out on A4 portrait pages and paints them: the
// title and its lines on the first page, headings kept with what follows,
// tables split between rows with their header repeated, charts drawn whole
// with QPainter, and on every page a foot with the report's name and
// "Página n de N". The same pages go to a PDF file, a printer, the print
// preview or a picture.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <vector>

#include "workflow/report_document.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace ostrelina {

class ReportRenderer {
public:
  explicit ReportRenderer(ReportDocument document);

  // Lays the document out on pages of `pageSize` (device pixels) of
  // `device` (whose resolution sizes the fonts). Returns the page count.
  int Layout(QPaintDevice& device, QSizeF pageSize);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Paints page `page` (from 0) of the last layout; the painter's origin is
  // the page's printable top left corner.
  void PaintPage(QPainter& painter, int page) const;

  // Lays out for the device's printable area and paints every page, a new
  // page between them. False when the device cannot be painted on.
  bool Print(QPagedPaintDevice& device);

  const ReportDocument& Document() const { return document_; }

private:
  // One block, or the rows [rowBegin, rowEnd) of a table or a field list,
  // placed at `top` on its page.
  struct Placed {
    int block = -1;  // -1: the document's title
    int rowBegin = 0, rowEnd = 0;
    double top = 0, height = 0;
  };
  struct Measured {
    std::vector<double> rowHeights;  // tables and field lists; [0] header of a table
    std::vector<double> columnWidths;
    double height = 0;               // other blocks
  };

  void Measure(QPaintDevice& device);
  double Points(double points) const { return points * dpi_ / 72.0; }
  void PaintTitle(QPainter& painter, const Placed& placed) const;
  void PaintBlock(QPainter& painter, const Placed& placed) const;
  void PaintTable(QPainter& painter, const ReportTable& table, const Measured& m, const Placed& placed) const;
  void PaintFields(QPainter& painter, const ReportFields& fields, const Measured& m, const Placed& placed) const;
  void PaintChart(QPainter& painter, const ReportChart& chart, const QRectF& area) const;
  void PaintFoot(QPainter& painter, int page) const;

  ReportDocument document_;
  double dpi_ = 72;
  QSizeF page_;
  double content_height_ = 0;
  double title_height_ = 0;
  std::vector<Measured> measured_;
  std::vector<std::vector<Placed>> pages_;
};

// The document as the bytes of a PDF (A4, portrait); `pageCount`, when
// given, gets the number of pages.
QByteArray ReportPdf(const ReportDocument& document, int* pageCount = nullptr);
// The same written to a file, whole or not at all. Throws Exception when the
// file cannot be written.
void WriteReportPdf(const ReportDocument& document, const QString& fileName);

// One page as a picture at `dpi` dots per inch, on white.
QImage RenderReportPage(const ReportDocument& document, int page, int dpi = 110);

}  // namespace ostrelina
