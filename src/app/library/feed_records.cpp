/*
 * Binds the feed library's ALIMENTO table to SqlRecords. FeedTable names the stored columns,
 * FeedColumns the grid's columns, including the shown-only CLASSE and TIPO, and Select the query
 * whose four parameters Search fills. AfterLoadRow fills the two text columns from TIPO_ALIMENTO
 * and TIPO_REGISTRO; it runs on load, for new rows, after a replica and after a check. Check
 * validates and normalises a row, throwing ERecordRefused with the column to focus. Contents come
 * from FeedNutrients, so a nutrient added there gets its column, default, bounds and check here.
 */
#include "app/library/feed_records.h"

#include <QLocale>

#include "common/not_given.h"
#include "workflow/feed_library.h"

namespace ostrelina {
namespace {

// Returns the text of a class key from FeedClasses, or empty when no key matches; Check takes
// empty as no class chosen. Both sides go through toInt, so a null class compares as 0.
QString ClassText(const QVariant& feedClass) {
  for (const auto& [key, text] : FeedClasses())
    if (key.toInt() == feedClass.toInt()) return text;
  return {};
}

// CLASSE and TIPO have no column in ALIMENTO; AfterLoadRow fills them for display.
QList<RecordColumn> FeedColumns() {
  QList<RecordColumn> columns{{QStringLiteral("ID_ALIMENTO"), QStringLiteral("Código")},
                              {QStringLiteral("NOME_ALIMENTO"), QStringLiteral("Alimento")},
                              {QStringLiteral("TIPO_ALIMENTO"), {}},
                              {QStringLiteral("CLASSE"), QStringLiteral("Classe"), false}};
  for (const FeedNutrient& n : FeedNutrients())
    columns << RecordColumn{QString::fromLatin1(n.column), NutrientHeader(n)};
  columns << RecordColumn{QStringLiteral("TIPO_REGISTRO"), {}}
          << RecordColumn{QStringLiteral("TIPO"), QStringLiteral("Tipo"), false};
  return columns;
}

// The stored columns are the key, the three fixed columns and one per nutrient. CLASSE and TIPO
// are not among them.
LibraryTable FeedTable() {
  LibraryTable table{QStringLiteral("ALIMENTO"),
                     QStringLiteral("ID_ALIMENTO"),
                     {QStringLiteral("ID_ALIMENTO"), QStringLiteral("NOME_ALIMENTO"), QStringLiteral("TIPO_ALIMENTO"),
                      QStringLiteral("TIPO_REGISTRO")},
                     {}};
  for (const FeedNutrient& n : FeedNutrients()) table.columns << QString::fromLatin1(n.column);
  return table;
}

// Each filter takes its value twice. An empty pattern, or class 0, makes its COALESCE test true,
// so that filter lets every row through. The backslash is the LIKE escape character.
QString Select() {
  QStringList columns{QStringLiteral("ID_ALIMENTO"), QStringLiteral("NOME_ALIMENTO"), QStringLiteral("TIPO_ALIMENTO"),
                      QStringLiteral("TIPO_REGISTRO")};
  for (const FeedNutrient& n : FeedNutrients()) columns << QString::fromLatin1(n.column);
  return QStringLiteral("SELECT %1 FROM ALIMENTO "
                        "WHERE (COALESCE(CAST(? AS VARCHAR(400)), '') = '' "
                        "OR LOWER(NOME_ALIMENTO) LIKE CAST(? AS VARCHAR(400)) ESCAPE '\\') "
                        "AND (COALESCE(CAST(? AS INTEGER), 0) = 0 OR TIPO_ALIMENTO = ?) "
                        "ORDER BY NOME_ALIMENTO")
      .arg(columns.join(QStringLiteral(", ")));
}

// Formats bounds for refusal messages with a decimal comma, the shortest form and no group
// separator: 0.5 reads "0,5" and 100 reads "100".
QString Bound(double value) {
  QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

FeedRecords::FeedRecords(Connection& conexao, QObject* parent)
    : SqlRecords(conexao, FeedTable(), FeedColumns(), Select(), parent) {
  SetGenerator(QStringLiteral("GERADOR_ALIMENTO"));
  // A new feed is a user feed of class 1.
  QVariantMap defaults{{QStringLiteral("TIPO_REGISTRO"), kUserFeed}, {QStringLiteral("TIPO_ALIMENTO"), 1}};
  // A new feed gives nothing until the person types it.
  for (const FeedNutrient& n : FeedNutrients()) defaults.insert(QString::fromLatin1(n.column), kNotGiven);
  SetDefaults(defaults);
}

bool FeedRecords::IsStandard(int row) const {
  return Value(row, QStringLiteral("TIPO_REGISTRO")).toInt() == kStandardFeed;
}

void FeedRecords::Search(const QString& name, int feedClass) {
  const QString text = name.trimmed();
  // A leading % turns the prefix pattern into a match anywhere in the name. An empty name leaves
  // the pattern null, so the name filter is off.
  const QString pattern = text.isEmpty() ? QString() : QLatin1Char('%') + LiteralPrefixPattern(text);
  // The values follow the four ? of Select: the pattern for the COALESCE test and the LIKE, then
  // the class for its COALESCE test and the equality.
  Reload({pattern, pattern, feedClass, feedClass});
}

// Recomputes the two shown-only columns. Because it also runs after Check, they follow a class
// changed during editing.
void FeedRecords::AfterLoadRow(int row) {
  SetValue(row, QStringLiteral("CLASSE"), ClassText(Value(row, QStringLiteral("TIPO_ALIMENTO"))));
  SetValue(row, QStringLiteral("TIPO"), IsStandard(row) ? QStringLiteral("Padrão") : QStringLiteral("Usuário"));
}

void FeedRecords::AfterNewRow(int row) { AfterLoadRow(row); }

// Nothing happens when there is no current row or a row is already being edited. The source values
// are read before Inserir, because Inserir makes the new row current.
void FeedRecords::ReplicateCurrent() {
  const int source = RegistroAtual();
  if (source < 0 || EmEdicao()) return;
  QVariantMap values;
  values.insert(QStringLiteral("TIPO_ALIMENTO"), Value(source, QStringLiteral("TIPO_ALIMENTO")));
  for (const FeedNutrient& n : FeedNutrients())
    values.insert(QString::fromLatin1(n.column), Value(source, QString::fromLatin1(n.column)));
  // ReplicaName builds the copy's name from the source's. The result is cut to kFeedNameLength so
  // it fits the editor and passes Check's length test.
  const QString name = ReplicaName(Conexao().Conexao(), Text(source, QStringLiteral("NOME_ALIMENTO")));
  Inserir();
  const int row = RegistroAtual();
  // Only the class and the contents are copied. TIPO_REGISTRO is not copied, so the copy keeps the
  // user-feed default set in the constructor.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) SetValue(row, it.key(), it.value());
  SetValue(row, QStringLiteral("NOME_ALIMENTO"), name.left(kFeedNameLength));
  AfterLoadRow(row);
}

void FeedRecords::Check(int row) {
  // Shipped feeds are refused before any field is checked, as information rather than a warning.
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("O alimento %1 não pode ser alterado por ser um alimento padrão.")
                             .arg(Text(row, QStringLiteral("NOME_ALIMENTO"))),
                         RefusalKind::Information);
  const QString name = Text(row, QStringLiteral("NOME_ALIMENTO"));
  if (name.isEmpty())
    throw ERecordRefused(QStringLiteral("O campo Nome do Alimento deve ser informado."), RefusalKind::Warning,
                         QStringLiteral("NOME_ALIMENTO"));
  if (name.size() > kFeedNameLength)
    throw ERecordRefused(QStringLiteral("O nome do alimento deve ter no máximo %1 caracteres.").arg(kFeedNameLength),
                         RefusalKind::Warning, QStringLiteral("NOME_ALIMENTO"));
  // The row's own key is passed so that a feed saved again does not clash with its own name.
  if (FeedNameTaken(Conexao().Conexao(), name, Value(row, QStringLiteral("ID_ALIMENTO"))))
    throw ERecordRefused(QStringLiteral("Já existe um alimento cadastrado com o nome informado."),
                         RefusalKind::Warning, QStringLiteral("NOME_ALIMENTO"));
  if (ClassText(Value(row, QStringLiteral("TIPO_ALIMENTO"))).isEmpty())
    throw ERecordRefused(QStringLiteral("O campo Tipo do Alimento deve ser informado."), RefusalKind::Warning,
                         QStringLiteral("TIPO_ALIMENTO"));
  for (const FeedNutrient& n : FeedNutrients()) {
    const QString column = QString::fromLatin1(n.column);
    const QString label = NutrientHeader(n);
    const QVariant value = Value(row, column);
    bool number = true;
    // A null content counts as not given. `number` starts true, so a null passes the number test.
    const double content = value.isNull() ? kNotGiven : value.toDouble(&number);
    if (!number)
      throw ERecordRefused(QStringLiteral("O campo %1 deve ser um número.").arg(label), RefusalKind::Warning, column);
    if (content == kNotGiven) {
      if (n.required)
        throw ERecordRefused(QStringLiteral("O campo %1 deve ser informado.").arg(label), RefusalKind::Warning, column);
      // Every not-given content is stored as the marker number itself, whether it arrived as null,
      // as a number or as text that converts.
      SetValue(row, column, kNotGiven);
      continue;
    }
    // Dry matter is what every other content is a share of: a feed without
    // any cannot be fed.
    const bool dryMatter = column == QLatin1String("MS");
    // Dry matter must be above 0 even where its minimum allows 0, so a dry matter of 0 is refused
    // while another content may equal its minimum. Every content may equal its maximum.
    if ((dryMatter && content <= 0) || content < n.minimum || content > n.maximum) {
      const QString text =
          dryMatter ? QStringLiteral("O campo %1 deve ser maior que 0 e no máximo %2.").arg(label, Bound(n.maximum))
                    : QStringLiteral("O campo %1 deve estar entre %2 e %3.")
                          .arg(label, Bound(n.minimum), Bound(n.maximum));
      throw ERecordRefused(text, RefusalKind::Warning, column);
    }
    // The content is written back as a double, replacing any string that converted.
    SetValue(row, column, content);
  }
  SetValue(row, QStringLiteral("NOME_ALIMENTO"), name);
  // The class text is refreshed, since the class may have changed while the row was edited.
  AfterLoadRow(row);
}

// Only shipped feeds are kept from deletion here.
void FeedRecords::CheckDeletion(int row) {
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("Um alimento padrão não pode ser excluido."), RefusalKind::Warning);
}

}  // namespace ostrelina
