#pragma once
// A printed report as plain data: a title, the lines under it and a list of
// blocks (headings, label/value lists, tables, charts and notes) in reading
// order. The scenario report and the comparison report are built as such a
// document below the windows; one renderer lays any document out on A4
// pages, for the desktop's preview and printer as for the command line's
// PDF file.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ostrelina {

struct ReportHeading {
  QString text;
};

// Label and value pairs ("Fazenda", "Fazenda Modelo").
struct ReportFields {
  std::vector<std::pair<QString, QString>> rows;
};

// A table with a header row; the header is repeated on every page the table
// runs over. Columns after the first `textColumns` hold numbers and are
// right-aligned.
struct ReportTable {
  QStringList header;
  std::vector<QStringList> rows;
  int textColumns = 1;
};

// One line of a chart: x is the day of the run (days from the start).
struct ReportSeries {
  QString name;
  std::vector<std::pair<double, double>> points;
};

struct ReportChart {
  QString title;
  QString yLabel;  // "name (unit)"
  QString xLabel;  // "Dias", or "Data" when the x axis shows dates
  // The date of day 0 (day number from 30/12/1899) when the x axis shows
  // dates; none: days from the start.
  std::optional<double> startDate;
  std::vector<ReportSeries> series;
};

// A paragraph of plain text (notes, warnings).
struct ReportNote {
  QString text;
};

using ReportBlock = std::variant<ReportHeading, ReportFields, ReportTable, ReportChart, ReportNote>;

struct ReportDocument {
  QString title;     // "Relatório do Cenário"
  QStringList subtitle;  // lines under the title: name, period ...
  QString footer;    // left part of every page's foot; the page number is added
  std::vector<ReportBlock> blocks;
};

}  // namespace ostrelina
