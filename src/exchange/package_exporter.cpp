/*
 * Builds the package for one kind out of SQL conditions. Condition gives, for each table the kind
 * carries, a WHERE clause over that table's own columns in which "{K}" stands for the selected
 * keys, often through subqueries that follow a scenario to its lots, categories, diets,
 * cultivations and quotation group. Export first checks the selection against Records. Then, for
 * each definition in PackageTables order, it reads the table's database columns, expands every
 * "{K}" into one bound placeholder per key, selects the matching rows ordered by the identifier
 * fields, and stores them as package text along with the table's relationships. Before each table
 * it reports progress and checks for cancellation.
 */
#include "exchange/package_exporter.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "common/sim_exceptions.h"
#include "exchange/table_columns.h"

namespace ostrelina {
namespace {

// "{K}" in a condition stands for the selected keys: the scenario's one key,
// or the list of keys of the library kinds.
const QString kKeys = QStringLiteral("{K}");

// Lots of the scenario: those linked through CENARIO_LOTE plus those named in TECNOLOGIA_USADA.
// UNION also removes duplicate keys, and the text holds two "{K}"s.
QString ScenarioLots() {
  return QStringLiteral("(SELECT ID_LOTE FROM CENARIO_LOTE WHERE ID_CENARIO = {K} "
                        "UNION SELECT ID_LOTE FROM TECNOLOGIA_USADA WHERE ID_CENARIO = {K})");
}

// Categories of the scenario's lots, plus, with `withGroup`, the categories of the scenario's
// quotation group. The opening parenthesis is closed only at the end, so the optional UNION stays
// inside one subquery.
QString ScenarioCategories(bool withGroup) {
  QString c = QStringLiteral("(SELECT ID_CATEGORIA FROM LOTE WHERE ID_LOTE IN %1").arg(ScenarioLots());
  if (withGroup) {
    c += QStringLiteral(" UNION SELECT G.ID_CATEGORIA FROM GRUPO_CATEGORIA G JOIN CENARIO C ON "
                        "C.ID_GRUPO_COTACAO = G.ID_GRUPO_COTACAO WHERE C.ID_CENARIO = {K}");
  }
  return c + QLatin1Char(')');
}

// Cultivations linked to the scenario through CENARIO_CULTIVO or through MA_PASTEJO, so again two
// "{K}"s.
QString ScenarioCultivations() {
  return QStringLiteral("(SELECT ID_CULTIVO FROM CENARIO_CULTIVO WHERE ID_CENARIO = {K} "
                        "UNION SELECT ID_CULTIVO FROM MA_PASTEJO WHERE ID_CENARIO = {K})");
}

QString ScenarioDiets() { return QStringLiteral("(SELECT ID_DIETA FROM MA_DIETA WHERE ID_CENARIO = {K})"); }

// Quotations of the scenario's quotation group, reached through GRUPO_CATEGORIA joined to CENARIO.
QString GroupQuotations() {
  return QStringLiteral("(SELECT G.ID_COTACAO FROM GRUPO_CATEGORIA G JOIN CENARIO C ON "
                        "C.ID_GRUPO_COTACAO = G.ID_GRUPO_COTACAO WHERE C.ID_CENARIO = {K})");
}

// Which rows of a table belong to the package: a condition on the table's
// own columns.
QString Condition(PackageKind kind, const QString& table) {
  // Scenario and Diet share one set of rules. Diet differs only where `withGroup` is false and
  // where the extra ALIMENTO clauses are left out.
  const bool scenario = kind == PackageKind::Scenario || kind == PackageKind::Diet;
  if (scenario) {
    static const std::map<QString, QString> fixed{
        {QStringLiteral("FAZENDA"), QStringLiteral("ID_FAZENDA IN (SELECT ID_FAZENDA FROM CENARIO WHERE ID_CENARIO = {K})")},
        {QStringLiteral("GRUPO_COTACAO"),
         QStringLiteral("ID_GRUPO_COTACAO IN (SELECT ID_GRUPO_COTACAO FROM CENARIO WHERE ID_CENARIO = {K})")},
        {QStringLiteral("GRUPO_CATEGORIA"),
         QStringLiteral("ID_GRUPO_COTACAO IN (SELECT ID_GRUPO_COTACAO FROM CENARIO WHERE ID_CENARIO = {K})")},
        {QStringLiteral("TECNOLOGIA"),
         QStringLiteral("ID_TECNOLOGIA IN (SELECT ID_TECNOLOGIA FROM TECNOLOGIA_USADA WHERE ID_CENARIO = {K})")},
    };
    // The names in `fixed` are looked up first, so these tables never reach the composed rules
    // below.
    if (auto f = fixed.find(table); f != fixed.end()) return f->second;
    // Only a Scenario package adds the quotation group's categories, and through them those
    // categories' sexes.
    const bool withGroup = kind == PackageKind::Scenario;
    if (table == QLatin1String("LOTE")) return QStringLiteral("ID_LOTE IN ") + ScenarioLots();
    if (table == QLatin1String("CATEGORIA")) return QStringLiteral("ID_CATEGORIA IN ") + ScenarioCategories(withGroup);
    if (table == QLatin1String("SEXO")) {
      return QStringLiteral("ID_SEXO IN (SELECT ID_SEXO FROM CATEGORIA WHERE ID_CATEGORIA IN %1)")
          .arg(ScenarioCategories(withGroup));
    }
    if (table == QLatin1String("RACA")) {
      return QStringLiteral("ID_RACA IN (SELECT ID_RACA FROM LOTE WHERE ID_LOTE IN %1 "
                            "UNION SELECT ID_RACA_TOURO FROM CONFIG_REPRODUCAO WHERE ID_CENARIO = {K})")
          .arg(ScenarioLots());
    }
    if (table == QLatin1String("DIETA") || table == QLatin1String("INGREDIENTE")) {
      return QStringLiteral("ID_DIETA IN ") + ScenarioDiets();
    }
    if (table == QLatin1String("ALIMENTO")) {
      QString feeds = QStringLiteral("ID_ALIMENTO IN (SELECT ID_ALIMENTO FROM INGREDIENTE WHERE ID_DIETA IN %1)")
                          .arg(ScenarioDiets());
      // Only for Scenario do feeds named in the FORRAGEM or FRACAO columns also belong, each
      // column adding one OR clause with its own "{K}". The ALIMENTO condition then holds six
      // "{K}"s: one from the diets plus five.
      if (kind == PackageKind::Scenario) {
        for (const char* column : {"ID_PLANTA_SECA", "ID_PLANTA_AGUA"}) {
          feeds += QStringLiteral(" OR ID_ALIMENTO IN (SELECT %1 FROM FORRAGEM WHERE ID_CENARIO = {K})").arg(QLatin1String(column));
        }
        for (const char* column : {"ID_FOLHA", "ID_COLMO", "ID_MATERIAL_MORTO"}) {
          feeds += QStringLiteral(" OR ID_ALIMENTO IN (SELECT %1 FROM FRACAO WHERE ID_CENARIO = {K})").arg(QLatin1String(column));
        }
      }
      return feeds;
    }
    if (table == QLatin1String("CULTIVO")) return QStringLiteral("ID_CULTIVO IN ") + ScenarioCultivations();
    if (table == QLatin1String("GLEBA")) {
      return QStringLiteral("ID_GLEBA IN (SELECT ID_GLEBA FROM CULTIVO WHERE ID_CULTIVO IN %1)").arg(ScenarioCultivations());
    }
    if (table == QLatin1String("SOLO")) {
      return QStringLiteral("ID_SOLO IN (SELECT G.ID_SOLO FROM GLEBA G JOIN CULTIVO C ON C.ID_GLEBA = G.ID_GLEBA "
                            "WHERE C.ID_CULTIVO IN %1)")
          .arg(ScenarioCultivations());
    }
    if (table == QLatin1String("COTACAO") || table == QLatin1String("PRECO")) {
      return QStringLiteral("ID_COTACAO IN ") + GroupQuotations();
    }
    // Any other table of these two kinds is filtered directly by its ID_CENARIO column.
    return QStringLiteral("ID_CENARIO = {K}");
  }
  // Lot keys can be many, so each condition uses IN ({K}). Every table other than LOTE, RACA and
  // CATEGORIA gets the condition for the sexes of the lots' categories.
  if (kind == PackageKind::Lot) {
    if (table == QLatin1String("LOTE")) return QStringLiteral("ID_LOTE IN ({K})");
    if (table == QLatin1String("RACA")) return QStringLiteral("ID_RACA IN (SELECT ID_RACA FROM LOTE WHERE ID_LOTE IN ({K}))");
    const QString categories = QStringLiteral("(SELECT ID_CATEGORIA FROM LOTE WHERE ID_LOTE IN ({K}))");
    if (table == QLatin1String("CATEGORIA")) return QStringLiteral("ID_CATEGORIA IN ") + categories;
    return QStringLiteral("ID_SEXO IN (SELECT ID_SEXO FROM CATEGORIA WHERE ID_CATEGORIA IN %1)").arg(categories);
  }
  // The remaining kinds filter every table by the kind's own key column. `at` throws
  // std::out_of_range for a kind missing from this map.
  static const std::map<PackageKind, QString> keyField{{PackageKind::Technology, QStringLiteral("ID_TECNOLOGIA")},
                                                       {PackageKind::Quotation, QStringLiteral("ID_COTACAO")},
                                                       {PackageKind::Feed, QStringLiteral("ID_ALIMENTO")},
                                                       {PackageKind::Station, QStringLiteral("ID_ESTACAO")}};
  return keyField.at(kind) + QStringLiteral(" IN ({K})");
}

// The query behind the selection list of a kind: key and name.
QString RecordsQuery(PackageKind kind) {
  switch (kind) {
    case PackageKind::Scenario:
      // Farm scenarios are those with ID_FAZENDA > 0. The Diet branch lists scenarios with
      // ID_FAZENDA = 0 and leaves out key 0.
      return QStringLiteral("SELECT ID_CENARIO, NOME_CENARIO FROM CENARIO WHERE ID_FAZENDA > 0 ORDER BY NOME_CENARIO");
    case PackageKind::Diet:
      return QStringLiteral("SELECT ID_CENARIO, NOME_CENARIO FROM CENARIO WHERE ID_FAZENDA = 0 AND ID_CENARIO > 0 "
                            "ORDER BY NOME_CENARIO");
    case PackageKind::Lot: return QStringLiteral("SELECT ID_LOTE, IDENTIFICACAO_LOTE FROM LOTE ORDER BY IDENTIFICACAO_LOTE");
    case PackageKind::Technology:
      return QStringLiteral("SELECT ID_TECNOLOGIA, NOME_TECNOLOGIA FROM TECNOLOGIA ORDER BY NOME_TECNOLOGIA");
    case PackageKind::Quotation: return QStringLiteral("SELECT ID_COTACAO, NOME_COTACAO FROM COTACAO ORDER BY NOME_COTACAO");
    case PackageKind::Feed: return QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO FROM ALIMENTO ORDER BY NOME_ALIMENTO");
    case PackageKind::Station: return QStringLiteral("SELECT ID_ESTACAO, NOME_ESTACAO FROM ESTACAO ORDER BY NOME_ESTACAO");
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

// Throws the common Exception with the message converted to std::string. Callers rely on it never
// returning.
[[noreturn]] void Fail(const QString& why) { throw Exception(why.toStdString()); }

}  // namespace

PackageExporter::PackageExporter(QSqlDatabase db, QString version) : db_(std::move(db)), version_(std::move(version)) {}

// Keys are trimmed here because Export compares them with trimmed selected keys. Names are kept as
// read.
std::vector<ExportableRecord> PackageExporter::Records(PackageKind kind) const {
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (!q.exec(RecordsQuery(kind))) Fail(QStringLiteral("Não foi possível listar os registros: %1").arg(q.lastError().text()));
  std::vector<ExportableRecord> records;
  while (q.next()) records.push_back({q.value(0).toString().trimmed(), q.value(1).toString()});
  return records;
}

PackageContents PackageExporter::Export(PackageKind kind, const QStringList& keys, WorkProgress* progress) const {
  // The checks run in this order, so an empty selection is reported before the count check and
  // before any key lookup.
  if (keys.isEmpty()) Fail(QStringLiteral("Porfavor, selecione o(s) registro(s) que deseja exportar antes de avançar."));
  const bool scenario = kind == PackageKind::Scenario || kind == PackageKind::Diet;
  // Scenario conditions compare with "ID_CENARIO = {K}", and "=" can take only one placeholder, so
  // these kinds allow a single key.
  if (scenario && keys.size() > 1) {
    Fail(QStringLiteral("Não é permitido selecionar mais de um registro para esse tipo de exportação."));
  }
  QStringList known;
  // Each selected key must be one the selection list offers, so only listed keys are ever bound
  // below. Building `known` costs one extra query per export.
  for (const auto& r : Records(kind)) known << r.Key;
  for (const QString& key : keys) {
    if (!known.contains(key.trimmed())) {
      Fail(QStringLiteral("Não há registro de %1 com a chave \"%2\" para exportar.").arg(PackageKindCaption(kind), key));
    }
  }

  PackageContents contents;
  contents.Version = version_;
  contents.Date = QDate::currentDate();
  contents.Kind = kind;
  const auto& tables = PackageTables(kind);
  int done = 0;
  for (const PackageTableDefinition& def : tables) {
    if (progress) {
      if (progress->CancelRequested()) throw EAbort();
      progress->Report(QStringLiteral("Exportando informações da tabela %1...").arg(def.Name).toStdString(), done,
                       static_cast<int>(tables.size()));
    }
    PackageTable table;
    table.Name = def.Name;
    // Dependent tables carry no generator name in the package; the importer generates no keys for
    // them.
    table.Generator = def.Role == TableRole::Dependent ? QString() : def.Generator;
    table.Role = def.Role;
    table.IdentifierFields = def.IdentifierFields;
    table.VerificationFields = def.VerificationFields;
    // The column list comes from this database, not from the definition, so every column the table
    // has here is exported.
    table.Fields = ReadTableColumns(db_, def.Name);

    // The condition's "{K}"s become placeholders bound to the keys.
    QString condition = Condition(kind, def.Name);
    QVariantList values;
    // Each "{K}" occurrence, from left to right, becomes one "?" per key, and the key values are
    // appended in the same order. Example: Lot with keys "3" and "7" turns "ID_LOTE IN ({K})" into
    // "ID_LOTE IN (?, ?)" with values 3, 7. A scenario condition with two "{K}"s and key "12"
    // binds 12 twice.
    for (qsizetype at = condition.indexOf(kKeys); at >= 0; at = condition.indexOf(kKeys, at)) {
      QStringList marks;
      for (const QString& key : keys) {
        marks << QStringLiteral("?");
        // Station keys are bound as text; the keys of every other kind are bound as 64-bit
        // integers.
        if (kind == PackageKind::Station) {
          values << key.trimmed();
        } else {
          values << key.trimmed().toLongLong();
        }
      }
      const QString list = marks.join(QStringLiteral(", "));
      // The replacement contains no "{K}", and the search resumes just after the inserted marks.
      condition.replace(at, kKeys.size(), list);
      at += list.size();
    }
    QStringList columns;
    for (const auto& f : table.Fields) columns << f.Name;
    // Example: Lot on LOTE gives "SELECT <all columns> FROM LOTE WHERE ID_LOTE IN (?, ?) ORDER BY
    // <identifier fields>". Table and column names come from the definitions, never from the keys.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(columns.join(QStringLiteral(", ")), def.Name, condition,
                                 def.IdentifierFields.join(QStringLiteral(", ")));
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(sql);
    // Binding is positional, so `values` must match the order of the marks in `condition`; the
    // expansion loop keeps both in the same left-to-right order.
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
      Fail(QStringLiteral("Não foi possível ler a tabela %1 para exportação: %2").arg(def.Name, q.lastError().text()));
    }
    while (q.next()) {
      PackageRow row;
      for (int i = 0; i < static_cast<int>(table.Fields.size()); ++i) {
        // A column for which PackageText gives no text is left out of the row, and the package
        // reads an absent field as null.
        if (auto text = PackageText(table.Fields[i], q.value(i))) row.insert(table.Fields[i].Name, *text);
      }
      table.Rows.push_back(row);
    }
    for (const auto& rel : PackageRelationships(kind)) {
      // Each relationship of the kind whose master is this table is stored on it, linked by the
      // same single column on both sides.
      if (rel.Master == def.Name) table.Relationships.push_back({rel.Dependent, {rel.Field}, {rel.Field}});
    }
    contents.Tables.push_back(std::move(table));
    ++done;
  }
  // The final report passes `done` as both the count and the total.
  if (progress) progress->Report("Exportação concluída", done, done);
  return contents;
}

}  // namespace ostrelina
