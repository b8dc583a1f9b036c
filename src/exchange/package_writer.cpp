/*
 * Builds a data package as Latin-1 XML bytes from a PackageContents. WritePackage writes the
 * INFORMACAO header and hands each table to WriteTable, which writes, in order, its attributes,
 * key field lists, column metadata, rows and relationships. The version and every row value pass
 * through CheckText first; on a character that cannot be carried it throws, naming the record
 * (chosen by RecordName) and the field. The finished text then gets its empty-element spacing and
 * CR LF line ends before conversion.
 */
#include "exchange/package_writer.h"

#include <QXmlStreamWriter>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// XML 1.0 carries tab, line feed and carriage return among the controls;
// the file is Latin-1, so nothing past U+00FF.
int FirstUnwritable(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // A tab passes, while U+0001 or U+20AC stops the scan at its position; either half of a
    // surrogate pair is above 0xFF and stops it too.
    if (c > 0xFF || (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')) return i;
  }
  // -1 means every character of the text can be written.
  return -1;
}

QString RecordName(const PackageTable& table, const PackageRow& row) {
  // Verification fields are tried before identifier fields. A value is taken only if it is itself
  // writable, so the label put into the error message cannot fail the same check.
  for (const QString& field : table.VerificationFields + table.IdentifierFields) {
    const QString value = row.value(field);
    if (!value.isEmpty() && FirstUnwritable(value) < 0) return value;
  }
  // No usable value in any key field gives "?" as the record's label.
  return QStringLiteral("?");
}

void CheckText(const QString& text, const QString& where) {
  const int at = FirstUnwritable(text);
  if (at < 0) return;
  // A high surrogate followed by its low half is reported as the whole code point, for example
  // U+1F600 rather than its first half; a lone half is reported as itself.
  const uint code = text.at(at).isHighSurrogate() && at + 1 < text.size()
                        ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                        : text.at(at).unicode();
  // Upper-case hex padded to at least four digits: 0x1 becomes "0001", 0x20AC stays "20AC",
  // 0x1F600 stays "1F600".
  const QString hex = QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
  throw Exception(QStringLiteral("%1 tem o caractere U+%2, que não cabe num arquivo de exportação (ISO-8859-1). "
                                 "Troque-o e exporte de novo.")
                      .arg(where, hex)
                      .toStdString());
}

void TextElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
  // An empty text becomes an empty element, which the final pass turns into "<NAME />" rather than
  // an open and close pair.
  if (text.isEmpty()) {
    xml.writeEmptyElement(name);
  } else {
    xml.writeTextElement(name, text);
  }
}

void FieldList(QXmlStreamWriter& xml, const QString& name, const QStringList& fields) {
  if (fields.isEmpty()) {
    xml.writeEmptyElement(name);
    return;
  }
  xml.writeStartElement(name);
  for (const QString& f : fields) TextElement(xml, QStringLiteral("CAMPO"), f);
  xml.writeEndElement();
}

void WriteTable(QXmlStreamWriter& xml, const PackageTable& table) {
  xml.writeStartElement(QStringLiteral("TABELA"));
  xml.writeAttribute(QStringLiteral("Nome"), table.Name);
  xml.writeAttribute(QStringLiteral("Gerador"), table.Generator);
  // The role goes out as its integer value.
  xml.writeAttribute(QStringLiteral("Tipo"), QString::number(static_cast<int>(table.Role)));
  FieldList(xml, QStringLiteral("CAMPO_IDENTIFICADOR"), table.IdentifierFields);
  FieldList(xml, QStringLiteral("CAMPO_VERIFICACAO"), table.VerificationFields);

  xml.writeStartElement(QStringLiteral("METADATA"));
  xml.writeStartElement(QStringLiteral("FIELDS"));
  for (const PackageField& f : table.Fields) {
    xml.writeEmptyElement(QStringLiteral("FIELD"));
    xml.writeAttribute(QStringLiteral("attrname"), f.Name);
    xml.writeAttribute(QStringLiteral("fieldtype"), f.Type);
    if (f.Required) xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    // DECIMALS is written only for fixed columns and WIDTH only when positive, so other types
    // carry neither.
    if (f.Type == QLatin1String("fixed")) xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.Decimals));
    if (f.Width > 0) xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.Width));
  }
  xml.writeEndElement();
  xml.writeEmptyElement(QStringLiteral("PARAMS"));
  xml.writeEndElement();

  if (table.Rows.empty()) {
    xml.writeEmptyElement(QStringLiteral("ROWDATA"));
  } else {
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const PackageRow& row : table.Rows) {
      // ROW is opened as an empty element; the attributes written next still belong to it, because
      // the writer adds them until another element starts.
      xml.writeEmptyElement(QStringLiteral("ROW"));
      for (const PackageField& f : table.Fields) {
        const auto value = row.constFind(f.Name);
        // A field missing from the row map is simply left out of the ROW attributes.
        if (value == row.constEnd()) continue;
        // The check comes before the write, so a failing row throws with its record, table and
        // field named and leaves nothing half written for that value.
        CheckText(*value, QStringLiteral("O registro \"%1\" da tabela %2 (campo %3)")
                              .arg(RecordName(table, row), table.Name, f.Name));
        xml.writeAttribute(f.Name, *value);
      }
    }
    xml.writeEndElement();
  }

  if (table.Relationships.empty()) {
    xml.writeEmptyElement(QStringLiteral("RELACIONAMENTOS"));
  } else {
    xml.writeStartElement(QStringLiteral("RELACIONAMENTOS"));
    for (const PackageRelationship& r : table.Relationships) {
      xml.writeStartElement(QStringLiteral("RELACIONAMENTO"));
      TextElement(xml, QStringLiteral("TABELA_ASSOCIADA"), r.DependentTable);
      FieldList(xml, QStringLiteral("CAMPO_TABELA_ASSOCIADA"), r.DependentFields);
      FieldList(xml, QStringLiteral("CAMPO_TABELA_MESTRE"), r.MasterFields);
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace

QByteArray WritePackage(const PackageContents& contents) {
  // Of the INFORMACAO texts only the version is free text; DATA and TIPO are built from a date and
  // a number.
  CheckText(contents.Version, QStringLiteral("A versão do banco de dados"));
  QString body;
  QXmlStreamWriter xml(&body);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(-1);  // one tab per level
  xml.writeStartElement(QStringLiteral("EXPORTACAO"));
  xml.writeStartElement(QStringLiteral("INFORMACAO"));
  TextElement(xml, QStringLiteral("VERSAO"), contents.Version);
  TextElement(xml, QStringLiteral("DATA"), contents.Date.toString(QStringLiteral("yyyyMMdd")));
  TextElement(xml, QStringLiteral("TIPO"), QString::number(static_cast<int>(contents.Kind)));
  xml.writeEndElement();
  for (const PackageTable& table : contents.Tables) WriteTable(xml, table);
  xml.writeEndElement();
  // The writer's error flag is checked once, after the root is closed.
  if (xml.hasError()) throw Exception("Não foi possível montar o arquivo de exportação.");

  // The writer leaves line feeds between elements (those inside values are
  // written as character references) and empty elements as "<NAME/>".
  body.replace(QStringLiteral("/>"), QStringLiteral(" />"));
  // Only the line feeds between elements are left at this point, so each one becomes CR LF.
  body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // The writer can open with a line break; dropping it puts the root on the line right after the
  // declaration.
  if (body.startsWith(QLatin1String("\r\n"))) body.remove(0, 2);
  const QString document =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO8859-1\" standalone=\"yes\"?>\r\n") + body + QStringLiteral("\r\n");
  // CheckText has kept the version and every row value within U+00FF, so converting those to
  // Latin-1 loses nothing.
  return document.toLatin1();
}

}  // namespace ostrelina
