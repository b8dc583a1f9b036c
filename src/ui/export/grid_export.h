#pragma once
// Writing a grid (any item model, captions from its horizontal header) to
// the files people open elsewhere: a spreadsheet, text separated by ";",
// a web page and XML.

#include <QAbstractItemModel>
#include <QString>
#include <stdexcept>

namespace ostrelina {

// A grid that could not be written; the message is meant for the user.
class EGridExport : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Excel workbook, one sheet named after `title` (cut to what a sheet name
// allows); captions in bold. Numbers are written as numbers formatted with
// thousands grouped and two decimals, more when the text shown has more or
// the unit asks for them (the column caption's unit in parentheses, or the
// row's cell under a "Unidade" caption); cells showing dd/mm/yyyy are dates.
void ExportGridToXlsx(const QAbstractItemModel& model, const QString& fileName, const QString& title);

// Text for spreadsheets in Portuguese (Brazil): UTF-8 with a byte-order
// mark, fields separated by ";", numbers with the decimal separator of the
// number format in use, lines ended by CR LF, fields quoted when needed.
void ExportGridToCsv(const QAbstractItemModel& model, const QString& fileName);

// A web page holding the grid as a table under `title`; also the printed
// form of a grid.
QString GridHtmlPage(const QAbstractItemModel& model, const QString& title);
void ExportGridToHtml(const QAbstractItemModel& model, const QString& fileName, const QString& title);

// <tabela titulo="..."><colunas><coluna>caption</coluna>...</colunas>
// <linha><celula>text</celula>...</linha>...</tabela>; a numeric cell also
// carries its value with "." as decimal separator in the attribute "valor".
void ExportGridToXml(const QAbstractItemModel& model, const QString& fileName, const QString& title);

// By the file's suffix: .xlsx, .csv or .txt, .html or .htm, .xml.
void ExportGrid(const QAbstractItemModel& model, const QString& fileName, const QString& title);

// Filter for a save dialog offering the formats above.
QString GridExportFilter();

}  // namespace ostrelina
