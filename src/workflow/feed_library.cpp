#include "workflow/feed_library.h"

#include <QSqlQuery>

#include "workflow/library_table.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

// The ranges are physical: fats give more TDN than their weight (their fat
// counts 2.25 times) and non-protein nitrogen sources nearly three times
// their weight of crude protein, so NDT and PB may pass 100.
const QList<FeedNutrient>& FeedNutrients() {
  static const QList<FeedNutrient> kNutrients = {
      {"MS", "MS", "%", "Energia", 0, 100, true},
      {"NDT", "NDT", "% da MS", "Energia", 0, 225, true},
      {"EE", "EE", "% da MS", "Energia", 0, 100, false},
      {"PB", "PB", "% da MS", "Frações Proteicas", 0, 300, true},
      {"N_FDA", "N-FDA", "% da PB", "Frações Proteicas", 0, 100, false},
      {"PDR", "PDR", "% da PB", "Frações Proteicas", 0, 100, false},
      {"NNP", "NNP", "% da PDR", "Frações Proteicas", 0, 100, false},
      {"I_FIBRA", "FDN", "% da MS", "Fibras", 0, 100, false},
      {"CA", "Ca", "% da MS", "Macrominerais", 0, 100, false},
      {"P", "P", "% da MS", "Macrominerais", 0, 100, false},
      {"K", "K", "% da MS", "Macrominerais", 0, 100, false},
      {"S", "S", "% da MS", "Macrominerais", 0, 100, false},
      {"NA", "Na", "% da MS", "Macrominerais", 0, 100, false},
      {"CL", "Cl", "% da MS", "Macrominerais", 0, 100, false},
      {"MG", "Mg", "% da MS", "Macrominerais", 0, 100, false},
      {"CO", "Co", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"CU", "Cu", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"FE", "Fe", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"I", "I", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"MN", "Mn", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"SE", "Se", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"ZN", "Zn", "mg/kg MS", "Microminerais", 0, 1000000, false},
      {"FDA", "FDA", "% da MS", "Fibras", 0, 100, false},
      {"LIGNINA", "Lignina", "% da MS", "Fibras", 0, 100, false},
      {"VITAMINA_A", "Vitamina A", "UI/kg", "Vitaminas", 0, 1000000, false},
      {"VITAMINA_D", "Vitamina D", "UI/kg", "Vitaminas", 0, 40000000000.0, false},
      {"VITAMINA_E", "Vitamina E", "UI/kg", "Vitaminas", 0, 1000000, false},
  };
  return kNutrients;
}

QString NutrientHeader(const FeedNutrient& nutrient) {
  return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(nutrient.label), QString::fromUtf8(nutrient.unit));
}

QList<QPair<QVariant, QString>> FeedClasses() {
  return {{1, QStringLiteral("Forrageira")},
          {2, QStringLiteral("Concentrado")},
          {3, QStringLiteral("Volumoso")},
          {4, QStringLiteral("Mineral")},
          {5, QStringLiteral("Líquido")}};
}

QString LiteralPrefixPattern(const QString& text) {
  QString escaped;
  for (const QChar ch : text.toLower()) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += ch;
  }
  return escaped + QLatin1Char('%');
}

int FeedsNamedLike(const QSqlDatabase& database, const QString& name) {
  QSqlQuery query = sql::Executar(
      database,
      QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE LOWER(NOME_ALIMENTO) LIKE CAST(? AS VARCHAR(400)) ESCAPE '\\'"),
      {LiteralPrefixPattern(name.trimmed())});
  return query.next() ? query.value(0).toInt() : 0;
}

bool FeedNameTaken(const QSqlDatabase& database, const QString& name, const QVariant& key) {
  return NameTaken(database, QStringLiteral("ALIMENTO"), QStringLiteral("NOME_ALIMENTO"), QStringLiteral("ID_ALIMENTO"),
                   key, name);
}

QString ReplicaName(const QSqlDatabase& database, const QString& source) {
  const QString name = source.trimmed();
  return QStringLiteral("%1 %2").arg(name).arg(FeedsNamedLike(database, name));
}

}  // namespace ostrelina
