// The spreadsheet form of a grid, written through libxlsxwriter.
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <xlsxwriter.h>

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

[[noreturn]] void Failed(const QString& fileName, lxw_error error) {
  QFile::remove(fileName);
  throw EGridExport(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(fileName, QString::fromUtf8(lxw_strerror(error)))
                        .toStdString());
}

}  // namespace

void ExportGridToXlsx(const QAbstractItemModel& model, const QString& fileName, const QString& title) {
  const TGridTable table = ReadGrid(model);
  const QByteArray path = QFile::encodeName(fileName);
  lxw_workbook* workbook = workbook_new(path.constData());
  if (!workbook) Failed(fileName, LXW_ERROR_MEMORY_MALLOC_FAILED);

  const QByteArray sheetName = SheetName(title).toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);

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
      const TGridCell& cell = table.Rows[r][c];
      const auto col = static_cast<lxw_col_t>(c);
      if (cell.Number) {
        keep(worksheet_write_number(sheet, row, col, *cell.Number, nullptr));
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
