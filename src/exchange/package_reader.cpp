/*
 * Turns the bytes of a data package into PackageContents and refuses anything outside what a
 * package may hold by throwing Exception with a Portuguese message. ReadPackage and
 * ReadPackageFile first cap the size, and DecodeDocument picks the text encoding from the XML
 * declaration. Parser then walks the elements with a QXmlStreamReader, checking every token for
 * DTDs, entity references and syntax errors. Validate finally compares the tables with the kind's
 * definitions from PackageTables. Table and field names from the file are accepted only when they
 * look like plain identifiers, and Validate replaces each table's role, generator and key fields
 * with the kind's own.
 */
#include "exchange/package_reader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

[[noreturn]] void Refuse(const QString& why) { throw Exception(why.toStdString()); }

// Accepts a plain identifier of 1 to 63 characters: a letter or underscore, then letters, digits
// or underscores. "ID_LOTE" passes, while anything with spaces, dots or quotes is refused.
bool IsName(const QString& text) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return name.match(text).hasMatch();
}

// The text of the document: the declaration's encoding decides how the
// bytes are read; the declaration itself is dropped, the parser gets text.
QString DecodeDocument(const QByteArray& bytes) {
  static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml\\s[^>]*\\?>"));
  static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
  // Only the first 200 bytes are searched for the declaration. They are read as Latin-1 so every
  // byte maps to one character, which makes the captured end also a byte offset into bytes.
  const QString head = QString::fromLatin1(bytes.left(200));
  const auto found = declaration.match(head);
  QString declared;
  int skip = 0;
  if (found.hasMatch()) {
    skip = static_cast<int>(found.capturedEnd());
    const auto enc = encoding.match(found.captured(0));
    // Normalises the encoding so spellings differ only in case and separators: "iso-8859-1"
    // becomes ISO88591 and "utf_8" becomes UTF8.
    if (enc.hasMatch()) declared = enc.captured(1).toUpper().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
  }
  if (declared == QLatin1String("ISO88591") || declared == QLatin1String("LATIN1")) {
    // The declaration is cut off before the text is handed over, so the parser does not meet a
    // byte-level encoding declaration in text that is already decoded.
    return QString::fromLatin1(bytes.mid(skip));
  }
  // No declaration, or one without an encoding, means UTF-8. The decoder is checked for errors so
  // that invalid byte sequences refuse the file instead of turning into replacement characters.
  if (declared.isEmpty() || declared == QLatin1String("UTF8")) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes.mid(skip));
    if (utf8.hasError()) Refuse(QStringLiteral("O arquivo não é um texto UTF-8 válido."));
    return text;
  }
  // Any other declared encoding is refused, and the message quotes a value taken from the
  // declaration.
  Refuse(QStringLiteral("A codificação \"%1\" do arquivo não é suportada (use ISO-8859-1 ou UTF-8).")
             .arg(found.captured(0).section(QLatin1Char('"'), 3, 3)));
}

// Reads the document in one forward pass. Every readNext is followed by Check, so any DTD, entity
// reference or parse error ends the read at once.
class Parser {
public:
  explicit Parser(const QString& text) : xml_(text) {}

  // The root must be EXPORTACAO, INFORMACAO must come before the first TABELA, and no other child
  // is accepted.
  PackageContents Parse() {
    if (!NextElement() || xml_.name() != QLatin1String("EXPORTACAO")) {
      Fail(QStringLiteral("o elemento raiz deve ser EXPORTACAO"));
    }
    PackageContents contents;
    bool hasInfo = false;
    while (NextChild()) {
      if (xml_.name() == QLatin1String("INFORMACAO")) {
        ReadInformation(contents);
        hasInfo = true;
      } else if (xml_.name() == QLatin1String("TABELA")) {
        if (!hasInfo) Fail(QStringLiteral("INFORMACAO deve vir antes das tabelas"));
        contents.Tables.push_back(ReadTable());
      } else {
        Fail(QStringLiteral("elemento inesperado %1").arg(xml_.name()));
      }
    }
    if (!hasInfo) Fail(QStringLiteral("falta o elemento INFORMACAO"));
    // Nothing may follow the root but comments and whitespace.
    while (!xml_.atEnd()) {
      xml_.readNext();
      Check();
      if (xml_.isStartElement()) Fail(QStringLiteral("há conteúdo depois de EXPORTACAO"));
    }
    return contents;
  }

private:
  // QXmlStreamReader reports a DTD and unresolved entity references as tokens rather than errors,
  // so both are refused here explicitly. Any parser error is refused too, with its line and
  // column.
  void Check() {
    if (xml_.tokenType() == QXmlStreamReader::DTD) {
      Refuse(QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD) ou de entidades, que um pacote "
                            "de dados não tem; ele não foi importado."));
    }
    if (xml_.tokenType() == QXmlStreamReader::EntityReference) {
      Refuse(QStringLiteral("O arquivo usa a entidade \"%1\", que um pacote de dados não tem.").arg(xml_.name()));
    }
    if (xml_.hasError()) {
      Refuse(QStringLiteral("O arquivo não é um XML válido (linha %1, coluna %2): %3")
                 .arg(xml_.lineNumber())
                 .arg(xml_.columnNumber())
                 .arg(xml_.errorString()));
    }
  }

  // Wraps a structural problem with the reader's current line; like Refuse, it never returns.
  [[noreturn]] void Fail(const QString& what) {
    Refuse(QStringLiteral("O arquivo não é um pacote de dados válido (linha %1): %2.").arg(xml_.lineNumber()).arg(what));
  }

  // The next start element of the document.
  bool NextElement() {
    while (!xml_.atEnd()) {
      xml_.readNext();
      Check();
      if (xml_.isStartElement()) return true;
    }
    return false;
  }

  // The next child of the current element; false at its end tag. Text
  // between children must be whitespace.
  bool NextChild() {
    while (!xml_.atEnd()) {
      xml_.readNext();
      Check();
      if (xml_.isStartElement()) return true;
      if (xml_.isEndElement()) return false;
      if (xml_.isCharacters() && !xml_.isWhitespace()) Fail(QStringLiteral("texto fora de lugar"));
    }
    // Check runs first, so a reader error at the premature end is reported with its own details
    // before the generic message.
    Check();
    Fail(QStringLiteral("o arquivo termina no meio de um elemento"));
  }

  // ErrorOnUnexpectedElement turns a child element inside the value into a reader error, which
  // Check then refuses. The result is trimmed of surrounding whitespace.
  QString Text() {
    QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    Check();
    return text.trimmed();
  }

  // Consumes the current element through its end tag, so the next NextChild continues with its
  // sibling.
  void SkipElement() {
    xml_.skipCurrentElement();
    Check();
  }

  // Children other than VERSAO, DATA and TIPO are read as text and ignored. A DATA that does not
  // parse leaves an invalid date without refusing the file.
  void ReadInformation(PackageContents& contents) {
    bool hasKind = false;
    while (NextChild()) {
      const QString name = xml_.name().toString();
      const QString text = Text();
      if (name == QLatin1String("VERSAO")) {
        contents.Version = text;
      } else if (name == QLatin1String("DATA")) {
        contents.Date = PackageDate(text);
      } else if (name == QLatin1String("TIPO")) {
        bool ok = false;
        const int code = text.toInt(&ok);
        const auto kind = PackageKindFromCode(code);
        // Refuses both a non-number and a number with no kind, such as 1.
        if (!ok || !kind) Refuse(QStringLiteral("O tipo de exportação \"%1\" do arquivo não é conhecido.").arg(text));
        contents.Kind = *kind;
        hasKind = true;
      }
    }
    // TIPO and VERSAO are required; DATA is optional.
    if (!hasKind) Fail(QStringLiteral("falta o TIPO em INFORMACAO"));
    if (contents.Version.isEmpty()) Fail(QStringLiteral("falta a VERSAO em INFORMACAO"));
  }

  // Each CAMPO must hold a plain identifier. The list is empty when the element has no children.
  QStringList ReadFieldList() {
    QStringList fields;
    while (NextChild()) {
      if (xml_.name() != QLatin1String("CAMPO")) Fail(QStringLiteral("esperava CAMPO"));
      const QString field = Text();
      if (!IsName(field)) Fail(QStringLiteral("nome de campo inválido \"%1\"").arg(field));
      fields << field;
    }
    return fields;
  }

  PackageTable ReadTable() {
    PackageTable table;
    const auto attributes = xml_.attributes();
    // Missing Nome or Gerador attributes read as empty strings. An empty Nome fails IsName below,
    // while Gerador is not checked here because Validate overwrites it.
    table.Name = attributes.value(QStringLiteral("Nome")).toString();
    table.Generator = attributes.value(QStringLiteral("Gerador")).toString();
    bool roleOk = false;
    const int role = attributes.value(QStringLiteral("Tipo")).toInt(&roleOk);
    if (!IsName(table.Name)) Fail(QStringLiteral("nome de tabela inválido \"%1\"").arg(table.Name));
    // Only the four TableRole values 0 to 3 survive the cast, and a missing Tipo fails toInt.
    if (!roleOk || role < 0 || role > 3) Fail(QStringLiteral("a tabela %1 tem um Tipo inválido").arg(table.Name));
    table.Role = static_cast<TableRole>(role);
    while (NextChild()) {
      const auto name = xml_.name();
      if (name == QLatin1String("CAMPO_IDENTIFICADOR")) {
        table.IdentifierFields = ReadFieldList();
      } else if (name == QLatin1String("CAMPO_VERIFICACAO")) {
        table.VerificationFields = ReadFieldList();
      } else if (name == QLatin1String("METADATA")) {
        ReadMetadata(table);
      } else if (name == QLatin1String("ROWDATA")) {
        ReadRows(table);
      } else if (name == QLatin1String("RELACIONAMENTOS")) {
        ReadRelationships(table);
      } else {
        Fail(QStringLiteral("elemento inesperado %1 na tabela %2").arg(name, table.Name));
      }
    }
    return table;
  }

  // Only FIELDS is read, and each FIELD's attributes become a PackageField. WIDTH and DECIMALS
  // read as 0 when absent or not numbers, and only the exact text "true" marks a field required.
  void ReadMetadata(PackageTable& table) {
    while (NextChild()) {
      if (xml_.name() != QLatin1String("FIELDS")) {
        SkipElement();  // PARAMS and the like carry nothing the import uses
        continue;
      }
      while (NextChild()) {
        if (xml_.name() != QLatin1String("FIELD")) Fail(QStringLiteral("esperava FIELD"));
        const auto a = xml_.attributes();
        PackageField field;
        field.Name = a.value(QStringLiteral("attrname")).toString();
        field.Type = a.value(QStringLiteral("fieldtype")).toString();
        field.Width = a.value(QStringLiteral("WIDTH")).toInt();
        field.Decimals = a.value(QStringLiteral("DECIMALS")).toInt();
        field.Required = a.value(QStringLiteral("required")) == QLatin1String("true");
        if (!IsName(field.Name)) Fail(QStringLiteral("nome de campo inválido \"%1\"").arg(field.Name));
        static const QSet<QString> types{QStringLiteral("i2"),     QStringLiteral("i4"),   QStringLiteral("i8"),
                                         QStringLiteral("r8"),     QStringLiteral("fixed"), QStringLiteral("string"),
                                         QStringLiteral("date"),   QStringLiteral("dateTime"), QStringLiteral("time")};
        // The accepted types are the ones CheckValue knows plus string and time, which it leaves
        // unchecked.
        if (!types.contains(field.Type)) {
          Fail(QStringLiteral("o campo %1.%2 tem o tipo desconhecido \"%3\"").arg(table.Name, field.Name, field.Type));
        }
        // Each field may be declared only once per table, since rows look their values up by field
        // name.
        if (table.Field(field.Name)) Fail(QStringLiteral("o campo %1.%2 aparece duas vezes").arg(table.Name, field.Name));
        table.Fields.push_back(field);
        SkipElement();
      }
    }
  }

  // Each attribute of a ROW except RowState becomes a value. Fields are looked up among those read
  // so far, so METADATA must come before ROWDATA within a TABELA, or every value is refused as
  // undeclared. A field with no attribute in a row is simply absent from it.
  void ReadRows(PackageTable& table) {
    while (NextChild()) {
      if (xml_.name() != QLatin1String("ROW")) Fail(QStringLiteral("esperava ROW"));
      PackageRow row;
      for (const QXmlStreamAttribute& a : xml_.attributes()) {
        const QString name = a.name().toString();
        if (name == QLatin1String("RowState")) continue;
        const PackageField* field = table.Field(name);
        if (!field) Fail(QStringLiteral("a tabela %1 tem um valor para o campo não declarado %2").arg(table.Name, name));
        CheckValue(table, *field, a.value().toString());
        row.insert(name, a.value().toString());
      }
      table.Rows.push_back(row);
      SkipElement();
    }
  }

  // Integers must parse as 64-bit integers and reals as C-locale doubles, so "12,5" fails. Date
  // and dateTime values use the package formats, and string and time values pass unchecked. The
  // message shows at most the first 40 characters of the value.
  void CheckValue(const PackageTable& table, const PackageField& field, const QString& value) {
    bool ok = true;
    const QString& t = field.Type;
    if (t == QLatin1String("i2") || t == QLatin1String("i4") || t == QLatin1String("i8")) {
      value.toLongLong(&ok);
    } else if (t == QLatin1String("r8") || t == QLatin1String("fixed")) {
      value.toDouble(&ok);
    } else if (t == QLatin1String("date")) {
      ok = PackageDate(value).isValid();
    } else if (t == QLatin1String("dateTime")) {
      ok = PackageDateTime(value).isValid();
    }
    if (!ok) Fail(QStringLiteral("o valor \"%1\" do campo %2.%3 não é do tipo %4").arg(value.left(40), table.Name, field.Name, t));
  }

  // Stores relationships as read; nothing here checks their tables or fields.
  void ReadRelationships(PackageTable& table) {
    while (NextChild()) {
      if (xml_.name() != QLatin1String("RELACIONAMENTO")) Fail(QStringLiteral("esperava RELACIONAMENTO"));
      PackageRelationship r;
      while (NextChild()) {
        const auto name = xml_.name();
        if (name == QLatin1String("TABELA_ASSOCIADA")) {
          r.DependentTable = Text();
        } else if (name == QLatin1String("CAMPO_TABELA_ASSOCIADA")) {
          r.DependentFields = ReadFieldList();
        } else if (name == QLatin1String("CAMPO_TABELA_MESTRE")) {
          r.MasterFields = ReadFieldList();
        } else {
          Fail(QStringLiteral("elemento inesperado %1 em RELACIONAMENTO").arg(name));
        }
      }
      table.Relationships.push_back(r);
    }
  }

  QXmlStreamReader xml_;
};

// The checks against the kind's own list of tables.
void Validate(PackageContents& contents) {
  const QString kindCaption = PackageKindCaption(contents.Kind);
  QSet<QString> seen;
  for (PackageTable& table : contents.Tables) {
    // A table the kind does not list refuses the whole file, so only listed table names go on to
    // the import.
    const PackageTableDefinition* def = FindPackageTable(contents.Kind, table.Name);
    if (!def) {
      Refuse(QStringLiteral("A tabela \"%1\" não faz parte de um pacote do tipo \"%2\"; o arquivo não foi importado.")
                 .arg(table.Name, kindCaption));
    }
    if (seen.contains(table.Name)) Refuse(QStringLiteral("A tabela %1 aparece duas vezes no arquivo.").arg(table.Name));
    seen.insert(table.Name);
    // From here on the kind's definition decides role, generator and key fields. What the file
    // said about them only had to pass the parser's syntax checks.
    table.Role = def->Role;
    table.Generator = def->Generator;
    table.IdentifierFields = def->IdentifierFields;
    table.VerificationFields = def->VerificationFields;
    // Each identifier field must be declared in METADATA and present in every row.
    for (const QString& id : def->IdentifierFields) {
      if (!table.Field(id)) Refuse(QStringLiteral("A tabela %1 do arquivo não tem o campo %2.").arg(table.Name, id));
    }
    QSet<QString> keys;
    for (const PackageRow& row : table.Rows) {
      QStringList key;
      for (const QString& id : def->IdentifierFields) {
        if (!row.contains(id)) {
          Refuse(QStringLiteral("A tabela %1 tem um registro sem o campo %2.").arg(table.Name, id));
        }
        key << row.value(id);
      }
      // A dependent table's key is all its identifier fields, but other tables use only the first.
      // So two GLEBA rows with the same ID_GLEBA but different ID_FAZENDA still count as
      // duplicates.
      if (def->Role != TableRole::Dependent) key = key.mid(0, 1);
      // Joining with the 0x1F unit separator keeps the keys "1","23" and "12","3" from both
      // becoming "123".
      const QString joined = key.join(QChar(0x1F));
      if (keys.contains(joined)) {
        Refuse(QStringLiteral("A tabela %1 tem dois registros com a chave %2.").arg(table.Name, key.join(QLatin1Char('/'))));
      }
      keys.insert(joined);
    }
  }
  // Keys that point at another table of the package must be found there.
  for (const PackageTable& table : contents.Tables) {
    const PackageTableDefinition* def = FindPackageTable(contents.Kind, table.Name);
    for (const TableReference& ref : def->References) {
      // References to tables outside the kind's list are not checked, such as CENARIO's farm in a
      // diet package, which has no FAZENDA table.
      if (!FindPackageTable(contents.Kind, ref.Table)) continue;
      const PackageTable* master = contents.Table(ref.Table);
      QSet<QString> present;
      // When the referenced table is in the kind but absent from the file, the set stays empty,
      // and any row that holds the column is refused.
      if (master) {
        for (const PackageRow& row : master->Rows) present.insert(row.value(ref.KeyField));
      }
      for (const PackageRow& row : table.Rows) {
        // A row without the column has nothing to resolve and is skipped.
        if (!row.contains(ref.Column)) continue;
        const QString value = row.value(ref.Column);
        if (!present.contains(value)) {
          Refuse(QStringLiteral("A tabela %1 tem um registro cujo campo %2 (%3) não corresponde a nenhum registro de %4 "
                                "no arquivo; o arquivo não foi importado.")
                     .arg(table.Name, ref.Column, value.left(40), ref.Table));
        }
      }
    }
  }
}

}  // namespace

// A date is eight digits (year, month and day) with no separators; anything else gives an invalid
// QDate.
QDate PackageDate(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyyMMdd")); }

// Tries the form with milliseconds first, then the one without; both have a literal T between date
// and time.
QDateTime PackageDateTime(const QString& text) {
  QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
  if (!at.isValid()) at = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
  return at;
}

// Keeps only ASCII digits, in order, so "3.2.10" gives 3210, and no digits gives -1. At most 18
// digits are used, so the number always fits in a long long.
long long VersionNumber(const QString& version) {
  QString digits;
  for (QChar c : version) {
    if (c.isDigit() && c.unicode() < 128) digits += c;
  }
  if (digits.isEmpty()) return -1;
  bool ok = false;
  const long long n = digits.left(18).toLongLong(&ok);
  return ok ? n : -1;
}

// The size limit is checked before decoding and parsing, so an oversized document is refused
// without being parsed.
PackageContents ReadPackage(const QByteArray& bytes) {
  if (bytes.size() > kMaxPackageBytes) {
    Refuse(QStringLiteral("O arquivo tem mais de %1 MB, maior do que um pacote de dados pode ser.")
               .arg(kMaxPackageBytes / (1024 * 1024)));
  }
  Parser parser(DecodeDocument(bytes));
  PackageContents contents = parser.Parse();
  Validate(contents);
  return contents;
}

// The size is checked on disk before opening, and then at most one byte more than the limit is
// read. A file that grew in between therefore still fails the limit in ReadPackage.
PackageContents ReadPackageFile(const QString& fileName) {
  const QFileInfo info(fileName);
  if (!info.exists()) Refuse(QStringLiteral("O arquivo informado não existe!"));
  if (info.size() > kMaxPackageBytes) {
    Refuse(QStringLiteral("O arquivo tem mais de %1 MB, maior do que um pacote de dados pode ser.")
               .arg(kMaxPackageBytes / (1024 * 1024)));
  }
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    Refuse(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(fileName, file.errorString()));
  }
  return ReadPackage(file.read(kMaxPackageBytes + 1));
}

}  // namespace ostrelina
