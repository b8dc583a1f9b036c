#include "data/report_layout_file.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "data/database_error.h"

namespace ostrelina {

namespace {

// A ROW attribute as the column's value: null when absent, bytes for the
// binary columns, text otherwise.
QVariant Valor(const QXmlStreamAttributes& attributes, const QString& column,
               const QHash<QString, QString>& fieldTypes) {
  if (!attributes.hasAttribute(column)) return QVariant(QMetaType::fromType<QByteArray>());
  const QString text = attributes.value(column).toString();
  if (fieldTypes.value(column) == QLatin1String("bin.hex")) return QByteArray::fromBase64(text.toLatin1());
  return text;
}

QVariant Texto(const QXmlStreamAttributes& attributes, const char* column) {
  const QString name = QString::fromLatin1(column);
  return attributes.hasAttribute(name) ? QVariant(attributes.value(name).toString()) : QVariant();
}

}  // namespace

std::vector<ReportLayout> LerModelosRelatorio(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EDatabaseError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(fileName, file.errorString()));
  }
  QXmlStreamReader reader(&file);
  QHash<QString, QString> fieldTypes;
  std::vector<ReportLayout> rows;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.name() == QLatin1String("FIELD")) {
      fieldTypes.insert(attributes.value(QLatin1String("attrname")).toString(),
                        attributes.value(QLatin1String("fieldtype")).toString());
    } else if (reader.name() == QLatin1String("ROW")) {
      ReportLayout row{Texto(attributes, "ID_FORMULARIO"),
                           Texto(attributes, "ID_MODELO"),
                           Texto(attributes, "NOME_MODELO"),
                           Valor(attributes, QStringLiteral("CONFIG_RELATORIO"), fieldTypes),
                           Valor(attributes, QStringLiteral("CONFIG_FILTRO"), fieldTypes),
                           Valor(attributes, QStringLiteral("CONFIG_GRID"), fieldTypes)};
      bool formOk = false, layoutOk = false;
      row.IdFormulario = row.IdFormulario.toString().toInt(&formOk);
      row.IdModelo = row.IdModelo.toString().toInt(&layoutOk);
      // The name is required too: the driver would store a missing one as an
      // empty text instead of letting the database refuse it.
      if (!formOk || !layoutOk || row.NomeModelo.isNull()) {
        throw EDatabaseError(QStringLiteral("\"%1\", linha %2: modelo sem ID_FORMULARIO, ID_MODELO ou NOME_MODELO.")
                                 .arg(fileName)
                                 .arg(reader.lineNumber()));
      }
      rows.push_back(std::move(row));
    }
  }
  if (reader.hasError()) {
    throw EDatabaseError(QStringLiteral("\"%1\", linha %2: %3")
                             .arg(fileName)
                             .arg(reader.lineNumber())
                             .arg(reader.errorString()));
  }
  return rows;
}

}  // namespace ostrelina
