#include "ui/export/grid_export.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "common/number_format.h"
#include "ui/export/grid_table.h"

namespace ostrelina {
namespace {

[[noreturn]] void WriteFailed(const QString& fileName, const QString& reason) {
  throw EGridExport(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(fileName, reason)
                        .toStdString());
}

// Writes the whole file or nothing: a failed export leaves no half file.
void WriteFile(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) WriteFailed(fileName, file.errorString());
  if (file.write(bytes) != bytes.size() || !file.commit()) WriteFailed(fileName, file.errorString());
}

QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvText(const GridCell& cell) {
  if (!cell.Number) return cell.Text;
  return QString::fromStdString(NumberFormat::Current().General(*cell.Number));
}

}  // namespace

void ExportGridToCsv(const QAbstractItemModel& model, const QString& fileName) {
  const GridTable table = ReadGrid(model);
  QString text;
  auto line = [&text](const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields) quoted << CsvField(f);
    text += quoted.join(QLatin1Char(';'));
    text += QLatin1String("\r\n");
  };
  line(table.Captions);
  for (const auto& row : table.Rows) {
    QStringList fields;
    for (const GridCell& cell : row) fields << CsvText(cell);
    line(fields);
  }
  WriteFile(fileName, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

QString GridHtmlPage(const QAbstractItemModel& model, const QString& title) {
  const GridTable table = ReadGrid(model);
  QString html;
  html += QLatin1String("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  html += title.toHtmlEscaped();
  html += QLatin1String("</title>\n</head>\n<body>\n<h1>");
  html += title.toHtmlEscaped();
  html += QLatin1String("</h1>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead>\n<tr>");
  for (const QString& caption : table.Captions) {
    html += QLatin1String("<th>") + caption.toHtmlEscaped() + QLatin1String("</th>");
  }
  html += QLatin1String("</tr>\n</thead>\n<tbody>\n");
  for (const auto& row : table.Rows) {
    html += QLatin1String("<tr>");
    for (const GridCell& cell : row) {
      html += cell.Number ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
      html += cell.Text.toHtmlEscaped() + QLatin1String("</td>");
    }
    html += QLatin1String("</tr>\n");
  }
  html += QLatin1String("</tbody>\n</table>\n</body>\n</html>\n");
  return html;
}

void ExportGridToHtml(const QAbstractItemModel& model, const QString& fileName, const QString& title) {
  WriteFile(fileName, GridHtmlPage(model, title).toUtf8());
}

void ExportGridToXml(const QAbstractItemModel& model, const QString& fileName, const QString& title) {
  const GridTable table = ReadGrid(model);
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("tabela"));
  xml.writeAttribute(QStringLiteral("titulo"), title);
  xml.writeStartElement(QStringLiteral("colunas"));
  for (const QString& caption : table.Captions) xml.writeTextElement(QStringLiteral("coluna"), caption);
  xml.writeEndElement();
  for (const auto& row : table.Rows) {
    xml.writeStartElement(QStringLiteral("linha"));
    for (const GridCell& cell : row) {
      xml.writeStartElement(QStringLiteral("celula"));
      if (cell.Number) xml.writeAttribute(QStringLiteral("valor"), QString::number(*cell.Number, 'g', 17));
      xml.writeCharacters(cell.Text);
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  WriteFile(fileName, bytes);
}

void ExportGrid(const QAbstractItemModel& model, const QString& fileName, const QString& title) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("xlsx")) {
    ExportGridToXlsx(model, fileName, title);
  } else if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
    ExportGridToCsv(model, fileName);
  } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
    ExportGridToHtml(model, fileName, title);
  } else if (suffix == QLatin1String("xml")) {
    ExportGridToXml(model, fileName, title);
  } else {
    WriteFailed(fileName, QStringLiteral("formato de arquivo desconhecido"));
  }
}

QString GridExportFilter() {
  return QStringLiteral(
      "Planilha do Excel (*.xlsx);;Texto separado por ponto e vírgula (*.csv);;"
      "Página da Web (*.html);;XML (*.xml)");
}

}  // namespace ostrelina
