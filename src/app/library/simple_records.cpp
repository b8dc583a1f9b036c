/*
 * Runs a whole registry from its SimpleRegistry description. ColumnsOf builds the shown columns
 * and TableOf the stored ones. Check validates each field by its kind and, when asked, checks the
 * name for uniqueness.
 */
#include "app/library/simple_records.h"

#include <QLocale>
#include <QSqlQuery>

namespace ostrelina {
namespace {

QList<RecordColumn> ColumnsOf(const SimpleRegistry& registry) {
  // The key always comes first, headed "Código".
  QList<RecordColumn> columns{{registry.key, QStringLiteral("Código")}};
  for (const RegistryField& field : registry.fields) {
    if (field.kind == RegistryField::Kind::Choice) {
      // A choice gives two columns. The stored key has an empty header, so ShowRecordColumns hides
      // it. The shown_as column carries the name and is never stored.
      columns << RecordColumn{field.column, {}};
      columns << RecordColumn{field.shown_as, field.label, false};
    } else {
      columns << RecordColumn{field.column, field.label};
    }
  }
  return columns;
}

LibraryTable TableOf(const SimpleRegistry& registry) {
  // Only the key and each field's own column are written. The shown_as columns are not.
  LibraryTable table{registry.table, registry.key, {registry.key}, {}};
  for (const RegistryField& field : registry.fields) table.columns << field.column;
  return table;
}

}  // namespace

SimpleRecords::SimpleRecords(Connection& conexao, SimpleRegistry registry, QObject* parent)
    : SqlRecords(conexao, TableOf(registry), ColumnsOf(registry), registry.select, parent),
      registry_(std::move(registry)) {
  SetGenerator(registry_.generator);
  SetDefaults(registry_.defaults);
}

void SimpleRecords::Check(int row) {
  QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  // Used only for messages. With the group separator omitted, a limit of 1000 reads "1000" and 0.5
  // reads "0,5".
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  for (const RegistryField& field : registry_.fields) {
    const QVariant value = Value(row, field.column);
    const QString text = value.toString().trimmed();
    // Blank means empty after trimming. A blank optional field skips the kind checks below.
    if (text.isEmpty()) {
      if (field.required)
        throw ERecordRefused(RequiredFieldText(field.label), RefusalKind::Warning, field.column);
      continue;
    }
    switch (field.kind) {
      case RegistryField::Kind::Text:
        if (field.max_length > 0 && text.size() > field.max_length)
          throw ERecordRefused(QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.")
                                   .arg(field.label)
                                   .arg(field.max_length),
                               RefusalKind::Warning, field.column);
        // The trimmed text is written back, so surrounding spaces are never stored.
        SetValue(row, field.column, text);
        break;
      case RegistryField::Kind::Number: {
        // Text that is not a number converts to 0, which is then checked against the range.
        const double number = value.toDouble();
        if (number < field.minimum || number > field.maximum)
          throw ERecordRefused(QStringLiteral("O campo \"%1\" deve estar entre %2 e %3.")
                                   .arg(field.label, locale.toString(field.minimum), locale.toString(field.maximum)),
                               RefusalKind::Warning, field.column);
        break;
      }
      case RegistryField::Kind::Choice: {
        // What the grid shows for the chosen key.
        QSqlQuery query(Conexao().Conexao());
        query.setForwardOnly(true);
        query.prepare(field.choices);
        QString shown;
        if (query.exec())
          while (query.next())
            if (query.value(0).toString().trimmed() == text) shown = query.value(1).toString().trimmed();
        SetValue(row, field.shown_as, shown);
        break;
      }
    }
  }
  // Uniqueness is checked only when unique_column is set, and only after every field has passed.
  if (!registry_.unique_column.isEmpty() &&
      NameTaken(Conexao().Conexao(), registry_.table, registry_.unique_column, registry_.key,
                Value(row, registry_.key), Text(row, registry_.unique_column)))
    throw ERecordRefused(registry_.duplicate_message, RefusalKind::Information, registry_.unique_column);
}

}  // namespace ostrelina
