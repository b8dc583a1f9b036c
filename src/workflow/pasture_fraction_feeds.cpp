/*
 * Reads, checks and writes the feeds that describe a pasture's leaf, stem and dead fractions,
 * using the eight content columns from pasture_fractions and the ranges from the feed library. A
 * content that is not given is held as -1. ReplicateFractionFeed copies a feed row as a user feed
 * and then passes the new key to WriteFractionFeed. WriteFractionFeed updates only rows marked as
 * user feeds. Both throw ERecordRefused when no row is touched.
 */
#include "workflow/pasture_fraction_feeds.h"

#include <cmath>

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

#include "workflow/feed_library.h"
#include "workflow/record_refusal.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// Looks up a content column's label, range, unit and required flag in the feed library; a column
// not found there throws.
const FeedNutrient& NutrientOf(const char* column) {
  for (const FeedNutrient& n : FeedNutrients())
    if (qstrcmp(n.column, column) == 0) return n;
  throw Exception(std::string("unknown feed content ") + column);
}

QString Number(double value) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'g', 12); }

}  // namespace

FractionFeed ReadFractionFeed(const QSqlDatabase& database, const QVariant& key) {
  FractionFeed feed;
  // A null or invalid key means the fraction has no feed; the blank result keeps a null key,
  // record type 0 and every content at -1.
  if (!key.isValid() || key.isNull()) return feed;
  QStringList columns;
  for (const char* c : FractionContentColumns()) columns << QString::fromLatin1(c);
  QSqlQuery query = sql::Executar(
      database,
      QStringLiteral("SELECT NOME_ALIMENTO, TIPO_REGISTRO, %1 FROM ALIMENTO WHERE ID_ALIMENTO = ?").arg(columns.join(", ")),
      {key});
  if (!query.next()) return feed;
  feed.key = key;
  feed.name = query.value(0).toString().trimmed();
  feed.record_type = query.value(1).toInt();
  for (int c = 0; c < kFractionContentCount; ++c)
    feed.contents[c] = query.value(2 + c).isNull() ? -1 : query.value(2 + c).toDouble();
  return feed;
}

QString FractionContentsProblem(const FractionContents& contents, const QString& fraction) {
  for (int c = 0; c < kFractionContentCount; ++c) {
    const FeedNutrient& n = NutrientOf(FractionContentColumns()[c]);
    const double value = contents[c];
    const QString label = QString::fromUtf8(n.label);
    // -1 means not given: it fails only a required content, and for the others the range test is
    // skipped.
    if (value == -1) {
      if (n.required) return QStringLiteral("O campo %1 da fração %2 deve ser informado.").arg(label, fraction);
      continue;
    }
    // isfinite rejects NaN, which fails both comparisons and would otherwise pass. E.g. with a
    // range of 0 to 100, a value of 120 returns the message naming both limits and the unit.
    if (!std::isfinite(value) || value < n.minimum || value > n.maximum)
      return QStringLiteral("O teor de %1 da fração %2 deve estar entre %3 e %4 (%5).")
          .arg(label, fraction, Number(n.minimum), Number(n.maximum), QString::fromUtf8(n.unit));
  }
  return {};
}

void ReplicateFractionFeed(QSqlDatabase& database, int newKey, const QVariant& source, const QString& name,
                           const FractionContents& contents) {
  QStringList all;
  for (const FeedNutrient& n : FeedNutrients()) all << QString::fromLatin1(n.column);
  const QString list = all.join(QStringLiteral(", "));
  // Copies the source's class and every feed-library content in one INSERT…SELECT, forcing the
  // record type to kUserFeed. If the source row is gone, the SELECT yields nothing and no row is
  // inserted.
  QSqlQuery copied = sql::Executar(
      database,
      QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, NOME_ALIMENTO, TIPO_ALIMENTO, TIPO_REGISTRO, %1) "
                     "SELECT ?, ?, TIPO_ALIMENTO, %2, %1 FROM ALIMENTO WHERE ID_ALIMENTO = ?")
          .arg(list)
          .arg(kUserFeed),
      {newKey, name.trimmed(), source});
  if (copied.numRowsAffected() != 1)
    throw ERecordRefused(QStringLiteral("O alimento da fração não existe mais e não pôde ser replicado."),
                         RefusalKind::Warning);
  // The copy is a user feed, so the update that overwrites its eight fraction contents is
  // accepted.
  WriteFractionFeed(database, newKey, contents);
}

void WriteFractionFeed(QSqlDatabase& database, const QVariant& feed, const FractionContents& contents) {
  QStringList sets;
  QVariantList values;
  for (int c = 0; c < kFractionContentCount; ++c) {
    sets << QStringLiteral("%1 = ?").arg(QString::fromLatin1(FractionContentColumns()[c]));
    values << contents[c];
  }
  // The key and kUserFeed fill the two WHERE placeholders after the eight SET values, in the
  // statement's order.
  values << feed << kUserFeed;
  QSqlQuery written = sql::Executar(
      database,
      QStringLiteral("UPDATE ALIMENTO SET %1 WHERE ID_ALIMENTO = ? AND TIPO_REGISTRO = ?").arg(sets.join(", ")),
      values);
  // The TIPO_REGISTRO condition makes a standard feed match no row, so zero rows affected covers
  // both a standard feed and a missing one.
  if (written.numRowsAffected() != 1)
    throw ERecordRefused(QStringLiteral("Um alimento padrão não pode ser alterado."), RefusalKind::Warning);
}

}  // namespace ostrelina
