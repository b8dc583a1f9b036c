/*
 * Turns a table's catalogue description into PackageFields and converts single values between the
 * database and package text. ReadTableColumns gives each column, in the table's own column order,
 * a packet type string, width, decimals and required flag. PackageText, DatabaseValue and
 * NullValue each branch on that type string, and any type none of them names falls to their text
 * branch. An integer column with a negative scale becomes "fixed", and its text is shortened by
 * TrimZeros.
 */
#include "exchange/table_columns.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "exchange/package_reader.h"

namespace ostrelina {
namespace {

bool IsInteger(const QString& type) {
  return type == QLatin1String("i2") || type == QLatin1String("i4") || type == QLatin1String("i8");
}

QString TrimZeros(QString text) {
  // Without a point the text is left alone, so the trailing zeros of "100" are kept.
  if (!text.contains(QLatin1Char('.'))) return text;
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // "12.500" becomes "12.5", "3.000" becomes "3", and "-0.00" becomes "-0" and then "0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace

std::vector<PackageField> ReadTableColumns(const QSqlDatabase& db, const QString& table) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Names are trimmed because the catalogue pads them. Required comes from the column's own null
  // flag, or else from its source field's flag, and is false when neither is set.
  q.prepare(QStringLiteral(
      "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
      "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
      "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
      "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
      "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
  q.addBindValue(table);
  if (!q.exec()) {
    throw Exception(QStringLiteral("Não foi possível ler a descrição da tabela %1: %2")
                        .arg(table, q.lastError().text())
                        .toStdString());
  }
  std::vector<PackageField> columns;
  while (q.next()) {
    PackageField c;
    c.Name = q.value(0).toString();
    const int type = q.value(1).toInt();
    const int scale = q.value(2).toInt();
    c.Required = q.value(5).toInt() != 0;
    // Each catalogue type code maps to the packet type named in its case. Only string types take a
    // width (the character length), and any other code stops the whole read.
    switch (type) {
      case 7: c.Type = QStringLiteral("i2"); break;
      case 8: c.Type = QStringLiteral("i4"); break;
      case 16: c.Type = QStringLiteral("i8"); break;
      case 10:
      case 27: c.Type = QStringLiteral("r8"); break;
      case 12: c.Type = QStringLiteral("date"); break;
      case 13: c.Type = QStringLiteral("time"); break;
      case 35: c.Type = QStringLiteral("dateTime"); break;
      case 14:
      case 37:
        c.Type = QStringLiteral("string");
        c.Width = q.value(3).toInt();
        break;
      default:
        throw Exception(QStringLiteral("A coluna %1.%2 tem um tipo que os pacotes de dados não levam.")
                            .arg(table, c.Name)
                            .toStdString());
    }
    // A negative scale on an integer code marks a scaled number. For example, scale -2 with
    // precision 9 gives fixed, Decimals 2, Width 9.
    if (IsInteger(c.Type) && scale < 0) {
      c.Type = QStringLiteral("fixed");
      c.Decimals = -scale;
      c.Width = q.value(4).toInt();
    }
    columns.push_back(c);
  }
  // An unknown table name matches no catalogue rows, so an empty result is reported as a table
  // that does not exist.
  if (columns.empty()) {
    throw Exception(QStringLiteral("A tabela %1 não existe neste banco de dados.").arg(table).toStdString());
  }
  return columns;
}

std::optional<QString> PackageText(const PackageField& column, const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  const QString& t = column.Type;
  if (IsInteger(t)) return QString::number(value.toLongLong());
  // The value is rounded to the column's Decimals and then trimmed, so 2.5 in a two-decimal column
  // is written "2.5", not "2.50".
  if (t == QLatin1String("fixed")) return TrimZeros(QString::number(value.toDouble(), 'f', column.Decimals));
  // Seventeen significant digits are enough to read back the same double.
  if (t == QLatin1String("r8")) return QString::number(value.toDouble(), 'g', 17);
  if (t == QLatin1String("date")) return value.toDate().toString(QStringLiteral("yyyyMMdd"));
  if (t == QLatin1String("dateTime")) return value.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
  if (t == QLatin1String("time")) return value.toTime().toString(QStringLiteral("HH:mm:sszzz"));
  return value.toString();
}

QVariant DatabaseValue(const PackageField& column, const QString& text) {
  const QString& t = column.Type;
  bool ok = true;
  if (IsInteger(t)) {
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Every branch trims surrounding whitespace before parsing; a failed parse returns an invalid
    // QVariant, which callers take as a bad value.
    return ok ? QVariant(n) : QVariant();
  }
  if (t == QLatin1String("fixed") || t == QLatin1String("r8")) {
    const double d = text.trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
  }
  if (t == QLatin1String("date")) {
    const QDate d = PackageDate(text.trimmed());
    return d.isValid() ? QVariant(d) : QVariant();
  }
  if (t == QLatin1String("dateTime")) {
    const QDateTime d = PackageDateTime(text.trimmed());
    return d.isValid() ? QVariant(d) : QVariant();
  }
  if (t == QLatin1String("time")) {
    QTime d = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:sszzz"));
    // Times are accepted with milliseconds first and then without them.
    if (!d.isValid()) d = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
    return d.isValid() ? QVariant(d) : QVariant();
  }
  // String columns are bound exactly as given, with no trimming.
  return QVariant(text);
}

// The null still carries the column's value type, so the bound parameter is typed as for a real
// value.
QVariant NullValue(const PackageField& column) {
  const QString& t = column.Type;
  if (IsInteger(t)) return QVariant(QMetaType(QMetaType::LongLong));
  if (t == QLatin1String("fixed") || t == QLatin1String("r8")) return QVariant(QMetaType(QMetaType::Double));
  if (t == QLatin1String("date")) return QVariant(QMetaType(QMetaType::QDate));
  if (t == QLatin1String("dateTime")) return QVariant(QMetaType(QMetaType::QDateTime));
  if (t == QLatin1String("time")) return QVariant(QMetaType(QMetaType::QTime));
  return QVariant(QMetaType(QMetaType::QString));
}

}  // namespace ostrelina
