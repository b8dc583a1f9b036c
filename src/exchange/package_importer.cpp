/*
 * Imports a package into the database in two phases. Import runs Validate, which checks the
 * version, the columns, every value's conversion and the chosen farm before anything is written.
 * It then opens a transaction in which Run walks the kind's tables in definition order and handles
 * each row by its table's role. An ImportRun holds the state the steps share: `columns_` (filled
 * by Validate and needed by every later step), `keys_` (old value to new key, so later rows'
 * references can be translated), `summary_`, and the flag that forces new diet copies. Any failure
 * or cancellation rolls back everything written.
 */
#include "exchange/package_importer.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "common/sim_exceptions.h"
#include "data/database_restore.h"
#include "exchange/package_reader.h"
#include "exchange/table_columns.h"

namespace ostrelina {
namespace {

// Throws the common Exception with the message as std::string; nothing after a call runs.
[[noreturn]] void Fail(const QString& why) { throw Exception(why.toStdString()); }

// Used both as a failure message and as the Problem text shown again to the resolver.
const QString kNameTaken =
    QStringLiteral("Já existe um registro cadastro com o nome informado.\r\nPorfavor, informe outro nome. ");

// `New` is the database key to write in place of the old one. It is empty for Skipped.
struct KeyEntry {
  QString New;
  ImportOutcome Outcome = ImportOutcome::Created;
};

// What a value of a field in the package becomes in the database: the key
// map searched by (field, old value).
class KeyMap {
public:
  // Adding the same (field, old value) again replaces the earlier entry.
  void Add(const QString& field, const QString& old, KeyEntry entry) { entries_[{field, old}] = std::move(entry); }
  const KeyEntry* Find(const QString& field, const QString& old) const {
    const auto found = entries_.find({field, old});
    return found == entries_.end() ? nullptr : &found->second;
  }

private:
  // Keyed by the key column's name as well as the value, so equal old values of different key
  // columns stay apart.
  std::map<std::pair<QString, QString>, KeyEntry> entries_;
};

// Linear search by exact name; null when the column is absent.
const PackageField* Column(const std::vector<PackageField>& columns, const QString& name) {
  for (const auto& c : columns) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

// Prepares the statement, binds `values` positionally in order, and executes it. A failure at
// either step throws with `what` in front of the driver's text. The returned query is positioned
// before its first row.
QSqlQuery Execute(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) Fail(QStringLiteral("%1: %2").arg(what, q.lastError().text()));
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) Fail(QStringLiteral("%1: %2").arg(what, q.lastError().text()));
  return q;
}

// One import pass. It keeps references to the importer, package and options, so those must outlive
// it.
class ImportRun {
public:
  ImportRun(const QSqlDatabase& db, const PackageImporter& owner, const PackageContents& package,
         const ImportOptions& options, WorkProgress* progress)
      : db_(db), owner_(owner), package_(package), options_(options), progress_(progress) {}

  // Everything that can be known wrong before the database is touched.
  void Validate() {
    // A missing OSTRELINA_INI row yields an empty local version, which is then compared like any
    // other through VersionNumber.
    QSqlQuery v = Execute(db_, QStringLiteral("SELECT VERSAO FROM OSTRELINA_INI"), {},
                      QStringLiteral("Não foi possível ler a versão do banco de dados"));
    const QString local = v.next() ? v.value(0).toString().trimmed() : QString();
    if (VersionNumber(package_.Version) != VersionNumber(local)) {
      Fail(QStringLiteral("A versão \"%1\" do arquivo não é suportada!").arg(package_.Version));
    }
    for (const PackageTable& table : package_.Tables) {
      // Every later step reads `columns_` with `at`, so Validate must run before Run.
      columns_[table.Name] = ReadTableColumns(db_, table.Name);
      const auto& columns = columns_[table.Name];
      for (const PackageField& f : table.Fields) {
        // Each field the file declares must exist in this database's table; extra database columns
        // are allowed and are later filled with nulls.
        if (!Column(columns, f.Name)) {
          Fail(QStringLiteral("A tabela %1 do arquivo tem o campo %2, que este banco de dados não tem.").arg(table.Name, f.Name));
        }
      }
      for (const PackageRow& row : table.Rows) {
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
          // Every value in the file must convert through DatabaseValue to a valid QVariant for its
          // database column, so bad text fails here before any insert.
          if (!DatabaseValue(*Column(columns, it.key()), it.value()).isValid()) {
            Fail(QStringLiteral("O valor \"%1\" do campo %2.%3 não serve para este banco de dados.")
                     .arg(it.value().left(40), table.Name, it.key()));
          }
        }
      }
      // A farm is required only when the package has farm rows. The key must be positive and must
      // exist, and its name is kept for the summary.
      if (table.Role == TableRole::Farm && !table.Rows.empty()) {
        if (options_.Farm.trimmed().isEmpty()) Fail(QStringLiteral("Favor informar uma fazenda."));
        QSqlQuery farm = Execute(db_, QStringLiteral("SELECT NOME_FAZENDA FROM FAZENDA WHERE ID_FAZENDA = ? AND ID_FAZENDA > 0"),
                             {options_.Farm.trimmed().toLongLong()}, QStringLiteral("Não foi possível ler a fazenda"));
        if (!farm.next()) Fail(QStringLiteral("A fazenda %1 não existe.").arg(options_.Farm));
        farm_name_ = farm.value(0).toString();
      }
    }
  }

  // Tables in the file that the kind does not define are ignored, and defined tables missing from
  // the file are skipped.
  ImportSummary Run() {
    // The kind's own order: parents before the rows that name them,
    // whatever order the file has.
    std::vector<const PackageTable*> tables;
    for (const auto& def : PackageTables(package_.Kind)) {
      if (const PackageTable* t = package_.Table(def.Name)) tables.push_back(t);
    }
    int done = 0;
    for (const PackageTable* table : tables) {
      if (progress_) {
        if (progress_->CancelRequested()) throw EAbort();
        progress_->Report(QStringLiteral("Importando a tabela %1...").arg(table->Name).toStdString(), done,
                          static_cast<int>(tables.size()));
      }
      // FindPackageTable finds a definition here, because each table in `tables` was selected by
      // the kind's own definitions.
      ImportTable(*table, *FindPackageTable(package_.Kind, table->Name));
      ++done;
    }
    return std::move(summary_);
  }

private:
  void ImportTable(const PackageTable& table, const PackageTableDefinition& def) {
    int count = 0;
    for (const PackageRow& row : table.Rows) {
      // Cancellation is checked every 200 rows within a table, as well as between tables.
      if (progress_ && ++count % 200 == 0 && progress_->CancelRequested()) throw EAbort();
      switch (def.Role) {
        case TableRole::Farm: MapFarm(def, row); break;
        case TableRole::Main: ImportMain(table, def, row); break;
        case TableRole::Independent: ImportIndependent(table, def, row); break;
        case TableRole::Dependent: ImportDependent(table, def, row); break;
      }
    }
  }

  // The row with its references translated; `skipped` when one points to a
  // record left out, `created` when one points to a record this import made.
  PackageRow Translate(const PackageTableDefinition& def, const PackageRow& row, bool& skipped, bool& created) const {
    // Only references whose target table the kind defines and whose column the row holds are
    // translated. Each such value must already be in `keys_`, which rows of earlier tables filled.
    // Example: a row naming one created and one reused record comes out with created true and
    // skipped false; any skipped target sets skipped, while the other references are still
    // translated.
    PackageRow out = row;
    skipped = false;
    created = false;
    for (const TableReference& ref : def.References) {
      if (!FindPackageTable(package_.Kind, ref.Table) || !row.contains(ref.Column)) continue;
      const KeyEntry* entry = keys_.Find(ref.KeyField, row.value(ref.Column));
      if (!entry) {
        Fail(QStringLiteral("A tabela %1 tem um registro cujo campo %2 (%3) não corresponde a nenhum registro de %4 no "
                            "arquivo.")
                 .arg(def.Name, ref.Column, row.value(ref.Column), ref.Table));
      }
      if (entry->Outcome == ImportOutcome::Skipped) {
        skipped = true;
      } else {
        out.insert(ref.Column, entry->New);
        if (entry->Outcome == ImportOutcome::Created) created = true;
      }
    }
    return out;
  }

  // GEN_ID(generator, 1) advances the definition's generator by one and returns the new value,
  // read from the one-row RDB$DATABASE table.
  QString NewKey(const PackageTableDefinition& def) {
    QSqlQuery q = Execute(db_, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(def.Generator), {},
                                 QStringLiteral("Não foi possível gerar uma chave para a tabela %1").arg(def.Name));
    if (!q.next()) Fail(QStringLiteral("Não há gerador configurado!"));
    return QString::number(q.value(0).toLongLong());
  }

  // The first verification field is taken as the record's name field; it is empty when the
  // definition has none.
  QString NameField(const PackageTableDefinition& def) const {
    return def.VerificationFields.isEmpty() ? QString() : def.VerificationFields.first();
  }

  int NameWidth(const PackageTableDefinition& def) const {
    const PackageField* c = Column(columns_.at(def.Name), NameField(def));
    // Falls back to 80 when the name column is unknown or has no width.
    return c && c->Width > 0 ? c->Width : 80;
  }

  // Example: base "ABCDEFGHIJ" with width 10 is taken, so the first try cuts it to width minus the
  // suffix length: "ABCDEF (2)". Numbers count up until NameTaken reports a name as free.
  QString FreeName(const PackageTableDefinition& def, const QString& base) const {
    const QString field = NameField(def);
    if (!owner_.NameTaken(def.Name, field, base)) return base;
    const int width = NameWidth(def);
    for (int n = 2;; ++n) {
      const QString suffix = QStringLiteral(" (%1)").arg(n);
      const QString name = base.left(std::max(0, width - static_cast<int>(suffix.size()))) + suffix;
      if (!owner_.NameTaken(def.Name, field, name)) return name;
    }
  }

  // A farm row is never inserted: its old key maps to the farm chosen in the options as Mapped, so
  // farm references in later rows point there.
  void MapFarm(const PackageTableDefinition& def, const PackageRow& row) {
    const QString old = row.value(def.IdentifierFields.first());
    keys_.Add(def.IdentifierFields.first(), old, {options_.Farm.trimmed(), ImportOutcome::Mapped});
    summary_.Records.push_back({def.Name, farm_name_, old, options_.Farm.trimmed(), ImportOutcome::Mapped});
  }

  // A name given in the options must be free, or the import fails. With no name given, the
  // package's name, or the first free numbered variant of it, is used. The main record is always
  // inserted as Created.
  void ImportMain(const PackageTable& table, const PackageTableDefinition& def, const PackageRow& row) {
    bool skipped = false;
    bool created = false;
    PackageRow out = Translate(def, row, skipped, created);
    if (skipped) Fail(QStringLiteral("O registro principal do arquivo depende de um registro que não foi importado."));
    const QString field = NameField(def);
    QString name = options_.Name.trimmed();
    if (!name.isEmpty()) {
      if (owner_.NameTaken(def.Name, field, name)) Fail(kNameTaken);
    } else {
      name = FreeName(def, row.value(field).trimmed());
    }
    out.insert(field, name);
    Insert(table, def, row, out, ImportOutcome::Created);
  }

  // Outcomes: skipped when a reference is skipped, inserted when no match exists, reused for SEXO
  // and CATEGORIA, or otherwise decided by the resolver. Every path records the old key in
  // `keys_`, so later references can find it.
  void ImportIndependent(const PackageTable& table, const PackageTableDefinition& def, const PackageRow& row) {
    const QString idField = def.IdentifierFields.first();
    const QString old = row.value(idField);
    const QString field = NameField(def);
    bool skipped = false;
    bool created = false;
    PackageRow out = Translate(def, row, skipped, created);
    if (skipped) {
      keys_.Add(idField, old, {QString(), ImportOutcome::Skipped});
      summary_.Records.push_back({def.Name, row.value(field), old, QString(), ImportOutcome::Skipped});
      return;
    }
    // Once any feed has been copied as new in this run, a matching diet is always imported as a
    // new copy, and the resolver is told this through NewCopyOnly.
    const bool forcedNew = def.Name == QLatin1String("DIETA") && feed_copied_;
    // The match is searched with the translated row, so reference fields compare against keys in
    // this database.
    const QString existing = FindExisting(def, out);
    if (existing.isEmpty()) {
      Insert(table, def, row, out, ImportOutcome::Created);
      return;
    }
    // Sexes and categories are the model's animal classes, known by their
    // keys: an existing one is always the one to use, never a copy.
    if (def.Name == QLatin1String("SEXO") || def.Name == QLatin1String("CATEGORIA")) {
      keys_.Add(idField, old, {existing, ImportOutcome::Reused});
      summary_.Records.push_back({def.Name, row.value(field), old, existing, ImportOutcome::Reused});
      return;
    }
    ImportConflict conflict;
    conflict.Table = def.Name;
    conflict.Message = QStringLiteral("Durante a importação de %1, foi encontrado um registro parecido ao registro sendo "
                                      "importado.")
                           .arg(PackageTableCaption(def.Name));
    conflict.Incoming = row;
    conflict.Existing = ReadExisting(def, existing);
    conflict.NameField = field;
    conflict.SuggestedName = FreeName(def, row.value(field).trimmed());
    conflict.NewCopyOnly = forcedNew;
    // The resolver is asked again after each unusable name, with Problem set to the reason. After
    // 51 answers the import fails with kNameTaken.
    for (int attempt = 0;; ++attempt) {
      if (attempt > 50) Fail(kNameTaken);
      ConflictAnswer answer = options_.Resolve(conflict);
      // For a forced new copy, the resolver's choice is overridden, and only its name is used.
      if (forcedNew) answer.Choice = ConflictChoice::NewCopy;
      if (answer.Choice == ConflictChoice::Reuse) {
        keys_.Add(idField, old, {existing, ImportOutcome::Reused});
        summary_.Records.push_back({def.Name, row.value(field), old, existing, ImportOutcome::Reused});
        return;
      }
      if (answer.Choice == ConflictChoice::Skip) {
        keys_.Add(idField, old, {QString(), ImportOutcome::Skipped});
        summary_.Records.push_back({def.Name, row.value(field), old, QString(), ImportOutcome::Skipped});
        return;
      }
      QString name = answer.NewName.trimmed();
      // For a forced copy, an empty name falls back to the suggested free name.
      if (name.isEmpty() && forcedNew) name = conflict.SuggestedName;
      if (name.isEmpty()) {
        conflict.Problem = QStringLiteral("O nome do registro deve ser informado.");
        continue;
      }
      if (owner_.NameTaken(def.Name, field, name)) {
        conflict.Problem = kNameTaken;
        continue;
      }
      out.insert(field, name);
      // Only a feed copied under a new name sets the flag that forces later diets to be new
      // copies.
      if (def.Name == QLatin1String("ALIMENTO")) feed_copied_ = true;
      Insert(table, def, row, out, ImportOutcome::Created);
      return;
    }
  }

  // Dependent rows get no new key and no `keys_` entry. They are inserted only when at least one
  // reference points to a record created in this import and none to a skipped one.
  void ImportDependent(const PackageTable& table, const PackageTableDefinition& def, const PackageRow& row) {
    bool skipped = false;
    bool created = false;
    const PackageRow out = Translate(def, row, skipped, created);
    // Rows of records left out stay out; rows whose records were all kept
    // are the existing records' own business.
    if (skipped || !created) return;
    Insert(table, def, row, out, ImportOutcome::Created);
  }

  // The key of an existing record with the same identity, or empty.
  QString FindExisting(const PackageTableDefinition& def, const PackageRow& out) const {
    const auto& columns = columns_.at(def.Name);
    QStringList terms;
    QVariantList values;
    QStringList fields = def.VerificationFields;
    // A paddock or a pasture is the same only within the same farm.
    if (Column(columns, QStringLiteral("ID_FAZENDA")) && out.contains(QStringLiteral("ID_FAZENDA"))) {
      fields << QStringLiteral("ID_FAZENDA");
    }
    for (const QString& f : fields) {
      const QString value = out.value(f);
      if (value.isEmpty()) {
        terms << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(f);
      } else {
        terms << QStringLiteral("%1 = ?").arg(f);
        values << DatabaseValue(*Column(columns, f), value);
      }
    }
    QSqlQuery q = Execute(
        db_, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 ORDER BY 1").arg(def.IdentifierFields.first(), def.Name, terms.join(QStringLiteral(" AND "))),
        values, QStringLiteral("Não foi possível procurar registros da tabela %1").arg(def.Name));
    return q.next() ? q.value(0).toString().trimmed() : QString();
  }

  // Reads all of the database row's columns, not only those in the package, and returns an empty
  // row when the key is not found.
  PackageRow ReadExisting(const PackageTableDefinition& def, const QString& key) const {
    const auto& columns = columns_.at(def.Name);
    QStringList names;
    for (const auto& c : columns) names << c.Name;
    const PackageField* id = Column(columns, def.IdentifierFields.first());
    QSqlQuery q = Execute(db_,
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(names.join(QStringLiteral(", ")), def.Name, def.IdentifierFields.first()),
                                 {DatabaseValue(*id, key)}, QStringLiteral("Não foi possível ler a tabela %1").arg(def.Name));
    PackageRow row;
    if (q.next()) {
      for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (auto text = PackageText(columns[i], q.value(i))) row.insert(columns[i].Name, *text);
      }
    }
    return row;
  }

  // For every role except Dependent, the row gets a new generator key, and its old key is recorded
  // under `outcome` before the insert runs. Package fields absent from `out` are inserted as
  // NullValue for the column.
  void Insert(const PackageTable& table, const PackageTableDefinition& def, const PackageRow& row, PackageRow out,
              ImportOutcome outcome) {
    const auto& columns = columns_.at(def.Name);
    const QString idField = def.IdentifierFields.first();
    QString newKey;
    if (def.Role != TableRole::Dependent) {
      newKey = NewKey(def);
      out.insert(idField, newKey);
      keys_.Add(idField, row.value(idField), {newKey, outcome});
      summary_.Records.push_back({def.Name, out.value(NameField(def)), row.value(idField), newKey, outcome});
    }
    QMap<QString, QVariant> values;
    for (const PackageField& f : table.Fields) {
      const PackageField* c = Column(columns, f.Name);
      values.insert(f.Name, out.contains(f.Name) ? DatabaseValue(*c, out.value(f.Name)) : NullValue(*c));
    }
    // What a copy in another installation cannot keep: the scenario's dates,
    // results and client; the shipped marks of feeds, stations and prices.
    const auto set = [&](const char* name, const QVariant& value) {
      if (Column(columns, QLatin1String(name))) values.insert(QLatin1String(name), value);
    };
    if (def.Name == QLatin1String("CENARIO")) {
      set("DATA_CRIACAO", QDate::currentDate());
      set("DATA_ULTIMO_ACESSO", QDateTime::currentDateTime());
      set("ID_CLIENTE", QVariant(QMetaType(QMetaType::LongLong)));
      set("MOMENTO_SIMULACAO", QVariant(QMetaType(QMetaType::QDateTime)));
      // A stored status above 2 is lowered to 2 when the scenario is copied.
      if (values.value(QStringLiteral("STATUS_CENARIO")).toInt() > 2) set("STATUS_CENARIO", 2);
    } else if (def.Name == QLatin1String("ALIMENTO") || def.Name == QLatin1String("ESTACAO")) {
      set("TIPO_REGISTRO", 2);
    } else if (def.Name == QLatin1String("COTACAO")) {
      set("TIPO_COTACAO", 2);
    }
    QStringList names;
    QStringList marks;
    QVariantList bound;
    // QMap iterates in key order, and names, marks and bound values are filled in the same pass,
    // so each value lines up with its column.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
      names << it.key();
      marks << QStringLiteral("?");
      bound << it.value();
    }
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(def.Name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QVariant& v : bound) q.addBindValue(v);
    if (!q.exec()) {
      // The error names the record by its name field, or else by its identifier values joined with
      // "/", and prefers the database's own error text when there is one.
      QString what = out.value(NameField(def));
      if (what.isEmpty()) {
        QStringList key;
        for (const QString& f : def.IdentifierFields) key << out.value(f);
        what = key.join(QLatin1Char('/'));
      }
      Fail(QStringLiteral("O banco de dados recusou o registro \"%1\" da tabela %2: %3")
               .arg(what, def.Name, q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText()));
    }
    // Counts every inserted row per table, dependent rows included.
    ++summary_.Inserted[def.Name];
  }

  QSqlDatabase db_;
  const PackageImporter& owner_;
  const PackageContents& package_;
  const ImportOptions& options_;
  WorkProgress* progress_;
  std::map<QString, std::vector<PackageField>> columns_;
  KeyMap keys_;
  ImportSummary summary_;
  QString farm_name_;
  bool feed_copied_ = false;
};

}  // namespace

// Answers every conflict with the same choice and the conflict's suggested name; the importer
// reads the name only for a new copy.
ConflictResolver FixedPolicy(ConflictChoice choice) {
  return [choice](const ImportConflict& conflict) { return ConflictAnswer{choice, conflict.SuggestedName}; };
}

QString ImportOutcomeWord(ImportOutcome outcome) {
  switch (outcome) {
    case ImportOutcome::Created: return QStringLiteral("created");
    case ImportOutcome::Reused: return QStringLiteral("reused");
    case ImportOutcome::Skipped: return QStringLiteral("skipped");
    case ImportOutcome::Mapped: return QStringLiteral("mapped");
  }
  return {};
}

PackageImporter::PackageImporter(QSqlDatabase db) : db_(std::move(db)) {}

// The table and name field are pasted into the SQL, so the pair must first be a verification field
// of some kind's definition; otherwise the call fails. A name counts as taken only on an exact
// match.
bool PackageImporter::NameTaken(const QString& table, const QString& nameField, const QString& name) const {
  // Table and field come from the kind's own list, never from a file.
  bool known = false;
  for (PackageKind kind : AllPackageKinds()) {
    const PackageTableDefinition* def = FindPackageTable(kind, table);
    if (def && def->VerificationFields.contains(nameField)) known = true;
  }
  if (!known) Fail(QStringLiteral("A tabela %1 não tem o campo de nome %2.").arg(table, nameField));
  QSqlQuery q = Execute(db_, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(table, nameField), {name},
                    QStringLiteral("Não foi possível procurar o nome na tabela %1").arg(table));
  return q.next();
}

// Validate runs outside the transaction, so a package it rejects changes nothing.
ImportSummary PackageImporter::Import(const PackageContents& package, const ImportOptions& options, WorkProgress* progress) {
  ImportRun work(db_, *this, package, options, progress);
  work.Validate();
  if (!db_.transaction()) Fail(QStringLiteral("Não foi possível iniciar a transação: %1").arg(db_.lastError().text()));
  // A failed commit, a failure while importing, and EAbort all end in rollback before the
  // exception is rethrown.
  try {
    ImportSummary summary = work.Run();
    PauseForTestAt("importacao-antes-da-confirmacao");
    if (!db_.commit()) Fail(QStringLiteral("Não foi possível confirmar a importação: %1").arg(db_.lastError().text()));
    if (progress) progress->Report("Importação concluída", 1, 1);
    return summary;
  } catch (...) {
    db_.rollback();
    throw;
  }
}

}  // namespace ostrelina
