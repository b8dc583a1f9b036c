#pragma once
// The feed library's table (ALIMENTO) as the registry and other windows
// use it: the nutrient columns with their labels, units, groups and the
// range a content can physically take, the feed classes, and the names of
// feeds (unique without regard to case; copies named after the original).
//
// A content a feed does not give is stored as the not-given marker (-1),
// never as 0: a missing mineral must not read as "none of it".

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace ostrelina {

struct FeedNutrient {
  const char* column;  // ALIMENTO's column
  const char* label;   // short name shown to people
  const char* unit;    // "% da MS", "mg/kg MS", "UI/kg"...
  const char* group;   // the band of the composition grid
  double minimum, maximum;
  bool required;       // a feed without it cannot be used by the models
};

// The 27 contents in the order every copy handles them.
const QList<FeedNutrient>& FeedNutrients();
// The column's header with its unit: "PB (% da MS)".
QString NutrientHeader(const FeedNutrient& nutrient);

// TIPO_ALIMENTO: 1 "Forrageira" ... 5 "Líquido".
QList<QPair<QVariant, QString>> FeedClasses();

inline constexpr int kStandardFeed = 1;  // shipped with the database, read-only
inline constexpr int kUserFeed = 2;
inline constexpr int kFeedNameLength = 80;

// `text` as a LIKE pattern matching names that begin with it, case ignored:
// the wildcards and the escape character typed by a person stand for
// themselves (use with ESCAPE '\').
QString LiteralPrefixPattern(const QString& text);

// Number of feeds whose name begins with `name`, case ignored.
int FeedsNamedLike(const QSqlDatabase& database, const QString& name);
// True when another feed (key different from `key`, when given) has this
// name, compared without regard to case or surrounding blanks.
bool FeedNameTaken(const QSqlDatabase& database, const QString& name, const QVariant& key = {});
// The name proposed for a copy of `source`: the name followed by the number
// of feeds whose name begins with it ("Milho 2" beside "Milho moído").
QString ReplicaName(const QSqlDatabase& database, const QString& source);

}  // namespace ostrelina
