#include "ui/export/grid_export.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "ui/export/grid_print.h"

namespace ostrelina {
namespace {

struct SampleCell {
  QString shown;
  std::optional<double> value;
};

// A grid whose numbers are shown with thousands separators and kept as
// numbers in the edit role, as the chart grids do.
class SampleGrid : public QAbstractTableModel {
public:
  SampleGrid(QStringList captions, std::vector<std::vector<SampleCell>> rows)
      : captions_(std::move(captions)), rows_(std::move(rows)) {}

  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(captions_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    const SampleCell& cell = rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    if (role == Qt::DisplayRole) return cell.shown;
    if (role == Qt::EditRole) return cell.value ? QVariant(*cell.value) : QVariant(cell.shown);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return captions_[section];
    return {};
  }

private:
  QStringList captions_;
  std::vector<std::vector<SampleCell>> rows_;
};

// A date as text, a number, and a remark with the characters each format
// must escape.
SampleGrid Weighings() {
  return SampleGrid({"Data", "Peso (kg)", "Observação"},
                    {{{"01/03/2026", {}}, {"1.234,5", 1234.5}, {"pesagem; \"inicial\"", {}}},
                     {{"02/03/2026", {}}, {"0,25", 0.25}, {"<b>ração</b> & sal", {}}}});
}

class GridExport : public ::testing::Test {
protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }
  // A member of the workbook's zip, read by the unzip program.
  QByteArray Unzip(const QString& name, const QString& member) const {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), Path(name), member});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0) << member.toStdString() << ": " << unzip.readAllStandardError().toStdString();
    return unzip.readAllStandardOutput();
  }

  QTemporaryDir dir;
  SampleGrid grid = Weighings();
};

TEST_F(GridExport, CsvIsSemicolonSeparatedUtf8WithDecimalCommas) {
  ExportGridToCsv(grid, Path("pesos.csv"));
  EXPECT_EQ(Read("pesos.csv"), QByteArray("\xEF\xBB\xBF") +
                                   QStringLiteral("Data;Peso (kg);Observação\r\n"
                                                  "01/03/2026;1234,5;\"pesagem; \"\"inicial\"\"\"\r\n"
                                                  "02/03/2026;0,25;<b>ração</b> & sal\r\n")
                                       .toUtf8());
}

TEST_F(GridExport, HtmlHoldsTheCaptionsAndEscapedCells) {
  ExportGridToHtml(grid, Path("pesos.html"), QStringLiteral("Pesagens & ganhos"));
  const QString html = QString::fromUtf8(Read("pesos.html"));
  EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
  EXPECT_TRUE(html.contains("<title>Pesagens &amp; ganhos</title>"));
  EXPECT_TRUE(html.contains("<th>Data</th><th>Peso (kg)</th><th>Observação</th>"));
  EXPECT_TRUE(html.contains("<td align=\"right\">1.234,5</td>"));
  EXPECT_TRUE(html.contains("&lt;b&gt;ração&lt;/b&gt; &amp; sal"));
  EXPECT_FALSE(html.contains("<b>ração"));
}

TEST_F(GridExport, XmlParsesBackToTheSameGrid) {
  ExportGridToXml(grid, Path("pesos.xml"), QStringLiteral("Pesagens"));
  QXmlStreamReader xml(Read("pesos.xml"));
  QStringList columns;
  std::vector<QStringList> rows;
  QStringList values;
  QString title;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("tabela")) title = xml.attributes().value("titulo").toString();
    if (xml.name() == QLatin1String("coluna")) columns << xml.readElementText();
    if (xml.name() == QLatin1String("linha")) rows.emplace_back();
    if (xml.name() == QLatin1String("celula")) {
      if (xml.attributes().hasAttribute("valor")) values << xml.attributes().value("valor").toString();
      rows.back() << xml.readElementText();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(title, QStringLiteral("Pesagens"));
  EXPECT_EQ(columns, (QStringList{"Data", "Peso (kg)", "Observação"}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (QStringList{"01/03/2026", "1.234,5", "pesagem; \"inicial\""}));
  EXPECT_EQ(rows[1][2], QStringLiteral("<b>ração</b> & sal"));
  EXPECT_EQ(values, (QStringList{"1234.5", "0.25"}));
}

TEST_F(GridExport, XlsxIsAWorkbookWithNumbersAsNumbersAndCaptionsAsText) {
  ExportGridToXlsx(grid, Path("pesos.xlsx"), QStringLiteral("Pesos: [lote 1/2026]"));
  EXPECT_TRUE(Read("pesos.xlsx").startsWith("PK\x03\x04"));
  const QString strings = QString::fromUtf8(Unzip("pesos.xlsx", "xl/sharedStrings.xml"));
  for (const char* text : {"Data", "Peso (kg)", "Observação", "pesagem; \"inicial\""}) {
    EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_FALSE(strings.contains("1.234,5")) << "numbers are not written as text";
  const QString sheet = QString::fromUtf8(Unzip("pesos.xlsx", "xl/worksheets/sheet1.xml"));
  EXPECT_TRUE(sheet.contains("<c r=\"B2\"") && sheet.contains("<v>1234.5</v>"));
  EXPECT_TRUE(sheet.contains("<v>0.25</v>"));
  const QString workbook = QString::fromUtf8(Unzip("pesos.xlsx", "xl/workbook.xml"));
  EXPECT_TRUE(workbook.contains("name=\"Pesos lote 12026\"")) << workbook.toStdString();
}

// The number format of a cell of the first sheet: its style's numFmtId,
// then the code the workbook's styles give it (or the built-in one).
QString CellFormat(const QString& sheet, const QString& styles, const QString& cell) {
  const QRegularExpression cellTag(QStringLiteral("<c r=\"%1\"([^>]*)>").arg(cell));
  const QRegularExpressionMatch c = cellTag.match(sheet);
  if (!c.hasMatch()) return QStringLiteral("(no cell)");
  const QRegularExpressionMatch s = QRegularExpression(QStringLiteral("s=\"(\\d+)\"")).match(c.captured(1));
  if (!s.hasMatch()) return QStringLiteral("(no style)");
  const QString cellXfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
  QStringList ids;
  QRegularExpressionMatchIterator xf =
      QRegularExpression(QStringLiteral("<xf numFmtId=\"(\\d+)\"")).globalMatch(cellXfs);
  while (xf.hasNext()) ids << xf.next().captured(1);
  const int style = s.captured(1).toInt();
  if (style >= ids.size()) return QStringLiteral("(bad style)");
  const QString id = ids[style];
  if (id == QLatin1String("0")) return QStringLiteral("General");
  if (id == QLatin1String("4")) return QStringLiteral("#,##0.00");
  const QRegularExpressionMatch code =
      QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id)).match(styles);
  return code.hasMatch() ? code.captured(1) : QStringLiteral("(format %1)").arg(id);
}

QString CellValue(const QString& sheet, const QString& cell) {
  const QRegularExpressionMatch v =
      QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell)).match(sheet);
  return v.hasMatch() ? v.captured(1) : QString();
}

// Numbers carry two decimals unless their column's unit, the row's unit or
// the text shown asks for more; dates are dates.
TEST_F(GridExport, XlsxNumbersAndDatesCarryTheirNumberFormat) {
  const SampleGrid chart({"Data", "Peso Vivo (kg)", "Eficiência (kg GPV/kg MS)", "Mineral (g/dia)"},
                         {{{"01/03/2026", {}}, {"1.234,5", 1234.5}, {"0,12", 0.1234}, {"0,0025", 0.0025}},
                          {{"02/03/2026", {}}, {"300", 300.0}, {"", {}}, {"1,50", 1.5}}});
  ExportGridToXlsx(chart, Path("grafico.xlsx"), QStringLiteral("Peso"));
  QString sheet = QString::fromUtf8(Unzip("grafico.xlsx", "xl/worksheets/sheet1.xml"));
  QString styles = QString::fromUtf8(Unzip("grafico.xlsx", "xl/styles.xml"));
  struct Case {
    const char* cell;
    const char* format;
    const char* value;
  };
  const Case chartCases[] = {{"A2", "dd/mm/yyyy", "46082"},       {"A3", "dd/mm/yyyy", "46083"},
                             {"B2", "#,##0.00", "1234.5"},        {"B3", "#,##0.00", "300"},
                             {"C2", "#,##0.000", "0.1234"},       {"D2", "#,##0.0000", "0.0025"},
                             {"D3", "#,##0.00", "1.5"}};
  for (const Case& c : chartCases) {
    EXPECT_EQ(CellFormat(sheet, styles, c.cell), c.format) << c.cell;
    EXPECT_EQ(CellValue(sheet, c.cell), c.value) << c.cell;
  }
  EXPECT_EQ(CellFormat(sheet, styles, "A1"), "General") << "captions stay text";

  // The results table names the unit per row.
  const SampleGrid results({"Variável", "Unidade", "Ciclo"},
                           {{{"Maturidade Final", {}}, {"-", {}}, {"0,46", 0.4567}},
                            {{"Peso Vivo Final", {}}, {"kg", {}}, {"266,14", 266.139}},
                            {{"Data Final", {}}, {"", {}}, {"31/10/2026", 46326.0}}});
  ExportGridToXlsx(results, Path("resultados.xlsx"), QStringLiteral("Resultados"));
  sheet = QString::fromUtf8(Unzip("resultados.xlsx", "xl/worksheets/sheet1.xml"));
  styles = QString::fromUtf8(Unzip("resultados.xlsx", "xl/styles.xml"));
  EXPECT_EQ(CellFormat(sheet, styles, "C2"), "#,##0.000");
  EXPECT_EQ(CellFormat(sheet, styles, "C3"), "#,##0.00");
  EXPECT_EQ(CellFormat(sheet, styles, "C4"), "dd/mm/yyyy");
  EXPECT_EQ(CellValue(sheet, "C4"), "46326");
}

TEST_F(GridExport, TheSuffixPicksTheFormat) {
  struct Case {
    const char* file;
    QByteArray start;
  };
  const Case cases[] = {{"a.xlsx", "PK\x03\x04"},
                        {"a.CSV", "\xEF\xBB\xBF" "Data;"},
                        {"a.txt", "\xEF\xBB\xBF" "Data;"},
                        {"a.html", "<!DOCTYPE html>"},
                        {"a.htm", "<!DOCTYPE html>"},
                        {"a.xml", "<?xml"}};
  for (const Case& c : cases) {
    ExportGrid(grid, Path(c.file), QStringLiteral("Pesos"));
    EXPECT_TRUE(Read(c.file).startsWith(c.start)) << c.file;
  }
}

TEST_F(GridExport, AFileThatCannotBeWrittenIsReportedAndNotLeftBehind) {
  for (const char* file : {"sem/pasta/a.csv", "sem/pasta/a.xlsx", "sem/pasta/a.xml", "a.doc"}) {
    try {
      ExportGrid(grid, Path(file), QStringLiteral("Pesos"));
      ADD_FAILURE() << file << " written";
    } catch (const EGridExport& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
          QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(Path(file))))
          << e.what();
    }
    EXPECT_FALSE(QFile::exists(Path(file))) << file;
  }
}

// --- Printing ---------------------------------------------------------------

int PdfPages(const QByteArray& pdf) { return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>")); }

TEST_F(GridExport, PrintedGridRunsOverAsManyPagesAsItNeeds) {
  std::vector<std::vector<SampleCell>> many;
  for (int i = 0; i < 300; ++i) {
    many.push_back({{QString::number(i), double(i)}, {QStringLiteral("linha %1").arg(i), {}}});
  }
  const SampleGrid small({"Dia", "Nota"}, {{{"0", 0.0}, {"única", {}}}});
  const SampleGrid large({"Dia", "Nota"}, std::move(many));
  auto print = [this](const QAbstractItemModel& model, const QString& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(name));
    PrintGrid(model, QStringLiteral("Pesagens"), printer);
    return Read(name);
  };
  const QByteArray one = print(small, "pequena.pdf");
  const QByteArray several = print(large, "grande.pdf");
  ASSERT_TRUE(one.startsWith("%PDF"));
  EXPECT_EQ(PdfPages(one), 1);
  EXPECT_GT(PdfPages(several), 3);
}

}  // namespace
}  // namespace ostrelina
