// The spreadsheet form of a grid, written through libxlsxwriter.
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>
#include <xlsxwriter.h>

#include "common/number_format.h"
#include "ui/export/grid_export.h"
#include "ui/export/grid_table.h"

namespace ostrelina {
namespace {

// Excel refuses sheet names longer than 31 characters, with any of
// []:*?/\ or starting or ending with an apostrophe.
QString SheetName(const QString& title) {
  QString name = title;
  name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('\''))) name.remove(0, 1);
  name = name.left(31);
  while (name.endsWith(QLatin1Char('\''))) name.chop(1);
  return name.trimmed().isEmpty() ? QStringLiteral("Planilha1") : name.trimmed();
}

// Units whose figures are small enough to need more than two decimals:
// ratios of one kilogram to another, fractions from 0 to 1 ("-"), heads
// per hectare and energy per kilogram.
int UnitDecimals(const QString& unit) {
  static const QStringList threeDecimals{QStringLiteral("kg GPV/kg MS"), QStringLiteral("kg/kg"), QStringLiteral("-"),
                                         QStringLiteral("cab/ha"), QStringLiteral("MCal/kg"), QStringLiteral("Mcal/kg")};
  return threeDecimals.contains(unit.trimmed()) ? 3 : 2;
}

// The unit a caption ends with in parentheses: "Peso Vivo (kg)" gives "kg".
QString CaptionUnit(const QString& caption) {
  static const QRegularExpression unit(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch match = unit.match(caption);
  return match.hasMatch() ? match.captured(1) : QString();
}

// Decimals shown in a number's text ("1.234,5" shows one).
int ShownDecimals(const QString& text) {
  const int comma = text.lastIndexOf(QLatin1Char(NumberFormat::Current().DecimalSeparator()));
  if (comma < 0) return 0;
  int digits = 0;
  for (int i = comma + 1; i < text.size() && text[i].isDigit(); ++i) ++digits;
  return digits;
}

// A cell showing a calendar date, "dd/mm/yyyy".
std::optional<QDate> ShownDate(const QString& text) {
  static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
  if (!date.match(text.trimmed()).hasMatch()) return std::nullopt;
  const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Spreadsheets count days from 30/12/1899 as the model does (for every date
// after February 1900).
double SpreadsheetDay(const QDate& date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }

[[noreturn]] void Failed(const QString& fileName, lxw_error error) {
  QFile::remove(fileName);
  throw EGridExport(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(fileName, QString::fromUtf8(lxw_strerror(error)))
                        .toStdString());
}

}  // namespace

void ExportGridToXlsx(const QAbstractItemModel& model, const QString& fileName, const QString& title) {
  const GridTable table = ReadGrid(model);
  const QByteArray path = QFile::encodeName(fileName);
  lxw_workbook* workbook = workbook_new(path.constData());
  if (!workbook) Failed(fileName, LXW_ERROR_MEMORY_MALLOC_FAILED);

  const QByteArray sheetName = SheetName(title).toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  lxw_format* dateFormat = workbook_add_format(workbook);
  format_set_num_format(dateFormat, "dd/mm/yyyy");
  // One format per number of decimals: thousands grouped, "#,##0.00" and
  // the like (the spreadsheet shows them with the reader's separators).
  std::map<int, lxw_format*> numberFormats;
  auto numberFormat = [&](int decimals) {
    lxw_format*& format = numberFormats[decimals];
    if (!format) {
      format = workbook_add_format(workbook);
      const QByteArray code = "#,##0." + QByteArray(decimals, '0');
      format_set_num_format(format, code.constData());
    }
    return format;
  };
  // A column's unit is in its caption; a results table names it per row in
  // a column of its own.
  const int unitColumn = static_cast<int>(table.Captions.indexOf(QStringLiteral("Unidade")));
  std::vector<int> columnDecimals;
  for (const QString& caption : table.Captions) columnDecimals.push_back(UnitDecimals(CaptionUnit(caption)));

  lxw_error error = LXW_NO_ERROR;
  auto keep = [&error](lxw_error e) {
    if (error == LXW_NO_ERROR) error = e;
  };
  for (int c = 0; c < table.Captions.size(); ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    keep(worksheet_write_string(sheet, 0, col, table.Captions[c].toUtf8().constData(), bold));
    // Wide enough for the caption and for a number with four decimals.
    const double width = std::max(12.0, static_cast<double>(table.Captions[c].size()) + 2);
    keep(worksheet_set_column(sheet, col, col, width, nullptr));
  }
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    const auto row = static_cast<lxw_row_t>(r + 1);
    for (size_t c = 0; c < table.Rows[r].size(); ++c) {
      const GridCell& cell = table.Rows[r][c];
      const auto col = static_cast<lxw_col_t>(c);
      const std::optional<QDate> date = ShownDate(cell.Text);
      if (date) {
        keep(worksheet_write_number(sheet, row, col, SpreadsheetDay(*date), dateFormat));
      } else if (cell.Number) {
        int decimals = std::max(columnDecimals[c], ShownDecimals(cell.Text));
        if (unitColumn >= 0 && static_cast<size_t>(unitColumn) < table.Rows[r].size()) {
          decimals = std::max(decimals, UnitDecimals(table.Rows[r][static_cast<size_t>(unitColumn)].Text));
        }
        keep(worksheet_write_number(sheet, row, col, *cell.Number, numberFormat(std::min(decimals, 10))));
      } else if (!cell.Text.isEmpty()) {
        keep(worksheet_write_string(sheet, row, col, cell.Text.toUtf8().constData(), nullptr));
      }
    }
  }
  const lxw_error closed = workbook_close(workbook);
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) Failed(fileName, error);
}

}  // namespace ostrelina
