// Importing packages into a real database: every kind exported from the
// demonstration database comes back field by field in another database;
// the conflict policies; and whatever is refused, at any point, leaves the
// database exactly as it was.

#include <gtest/gtest.h>

#include <QSqlError>
#include <set>

#include "common/sim_exceptions.h"
#include "exchange/package_reader.h"
#include "exchange/package_writer.h"
#include "exchange_fixture.h"
#include "hand_written_package.h"

namespace ostrelina::testing {
namespace {

using PackageImport = ExchangeDatabases;

// Columns an import sets itself instead of copying.
const std::set<QString> kSetByTheImport{QStringLiteral("DATA_CRIACAO"),   QStringLiteral("DATA_ULTIMO_ACESSO"),
                                        QStringLiteral("ID_CLIENTE"),     QStringLiteral("MOMENTO_SIMULACAO"),
                                        QStringLiteral("STATUS_CENARIO"), QStringLiteral("TIPO_REGISTRO"),
                                        QStringLiteral("TIPO_COTACAO")};

// One pass of the round-trip test: the kind to export, the source keys to export, and the tables
// that must reach the package with rows.
struct KindCase {
  PackageKind kind;
  QStringList keys;  // empty: the first record the export offers
  // Checked before importing, so the field-by-field comparison cannot pass on a table the export
  // left empty.
  QStringList nonEmpty;
};

// Every row of the package, its keys translated through what the import
// reports, is in the database with the same values.
void ExpectRowsArrived(const QSqlDatabase& db, const PackageContents& package, const ImportSummary& summary) {
  // Keys each reported record by its table's first identifier field and its key in the package, so
  // a reference column can be looked up by the field it points at and the value it holds.
  std::map<std::pair<QString, QString>, ImportedRecord> records;
  for (const auto& r : summary.Records) {
    const auto* def = FindPackageTable(package.Kind, r.Table);
    ASSERT_NE(def, nullptr);
    records[{def->IdentifierFields.first(), r.OldKey}] = r;
  }
  for (const PackageTable& table : package.Tables) {
    const PackageTableDefinition& def = *FindPackageTable(package.Kind, table.Name);
    // Rows of farm tables are not compared here.
    if (def.Role == TableRole::Farm) continue;
    const auto columns = ReadTableColumns(db, table.Name);
    for (const PackageRow& row : table.Rows) {
      PackageRow expected = row;
      // Each reference to a table of this kind that the row fills is rewritten to the new key
      // given to the referenced record. A reference with no reported record fails, naming the
      // table and column.
      for (const TableReference& ref : def.References) {
        if (!FindPackageTable(package.Kind, ref.Table) || !row.contains(ref.Column)) continue;
        const auto found = records.find({ref.KeyField, row.value(ref.Column)});
        ASSERT_NE(found, records.end()) << table.Name.toStdString() << "." << ref.Column.toStdString();
        expected[ref.Column] = found->second.NewKey;
      }
      // Keyed records take their new key and their final name from the summary. The name can
      // differ from the package, as when a new copy gets a " (2)" suffix.
      if (def.Role != TableRole::Dependent) {
        const ImportedRecord& r = records.at({def.IdentifierFields.first(), row.value(def.IdentifierFields.first())});
        // SEXO and CATEGORIA rows are expected to be reused even under NewCopy; every other keyed
        // record is expected to be created.
        const bool animalClass = table.Name == QLatin1String("SEXO") || table.Name == QLatin1String("CATEGORIA");
        EXPECT_EQ(r.Outcome, animalClass ? ImportOutcome::Reused : ImportOutcome::Created) << table.Name.toStdString();
        expected[def.IdentifierFields.first()] = r.NewKey;
        expected[def.VerificationFields.first()] = r.Name;
      }
      // Every identifier field goes into the WHERE clause with its value converted for the field's
      // package type, so a dependent row is found by its whole composite key.
      QStringList terms;
      QVariantList values;
      for (const QString& f : def.IdentifierFields) {
        terms << f + QStringLiteral(" = ?");
        values << DatabaseValue(*table.Field(f), expected.value(f));
      }
      QSqlQuery q(db);
      QStringList names;
      for (const auto& c : columns) names << c.Name;
      // Selects every column the database reports, in that order, so q.value(i) belongs to
      // columns[i].
      q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(names.join(QStringLiteral(", ")), table.Name, terms.join(QStringLiteral(" AND "))));
      for (const QVariant& v : values) q.addBindValue(v);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      ASSERT_TRUE(q.next()) << table.Name.toStdString() << " row missing: " << QStringList(expected.values()).join(',').toStdString();
      for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const QString& name = columns[i].Name;
        // The import writes its own values into these columns, so they are not compared.
        if (kSetByTheImport.count(name)) continue;
        // Each stored value is turned back into package text. A null and a field the row left out
        // both show as <null>, so a column the package omits must be null in the database.
        const auto text = PackageText(columns[i], q.value(i));
        EXPECT_EQ(text.value_or(QStringLiteral("<null>")).toStdString(),
                  expected.value(name, QStringLiteral("<null>")).toStdString())
            << table.Name.toStdString() << "." << name.toStdString();
      }
    }
  }
}

TEST_F(PackageImport, EveryKindComesBackFieldByFieldInAnotherDatabase) {
  // Keys are record keys in the source database; the diet case has none and takes the first record
  // the exporter offers.
  const std::vector<KindCase> cases{
      {PackageKind::Scenario, {QStringLiteral("1")},
       {"CENARIO", "CENARIO_LOTE", "LOTE", "MANEJO_ALIMENTAR", "MA_DIETA", "MA_PASTEJO", "DIETA", "INGREDIENTE",
        "ALIMENTO", "CULTIVO", "GLEBA", "SOLO", "COTACAO", "PRECO", "GRUPO_CATEGORIA", "CENARIO_CULTIVO"}},
      {PackageKind::Diet, {}, {"CENARIO", "DIETA", "INGREDIENTE", "ALIMENTO"}},
      {PackageKind::Lot, {QStringLiteral("2"), QStringLiteral("3")}, {"LOTE", "RACA", "SEXO", "CATEGORIA"}},
      {PackageKind::Technology, {QStringLiteral("1"), QStringLiteral("2")}, {"TECNOLOGIA"}},
      {PackageKind::Quotation, {QStringLiteral("1"), QStringLiteral("6")}, {"COTACAO", "PRECO"}},
      {PackageKind::Feed, {QStringLiteral("40"), QStringLiteral("45")}, {"ALIMENTO"}},
      {PackageKind::Station, {QStringLiteral("83611")}, {"ESTACAO", "CLIMA"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(PackageKindWord(c.kind).toStdString());
    // Reopened on every pass because the previous pass left the target open.
    Open(Source());
    QStringList keys = c.keys;
    if (keys.isEmpty()) {
      const auto offered = PackageExporter(Db(), module_->RecuperarInfoBD()).Records(c.kind);
      ASSERT_FALSE(offered.empty());
      keys << offered.front().Key;
    }
    // Through the bytes of a file, as between two installations.
    const PackageContents package = ReadPackage(WritePackage(Export(c.kind, keys)));
    for (const QString& table : c.nonEmpty) {
      const PackageTable* t = package.Table(table);
      ASSERT_NE(t, nullptr) << table.toStdString();
      EXPECT_FALSE(t->Rows.empty()) << table.toStdString();
    }
    // The target has the same shipped and demonstration records: every one
    // becomes a new copy (but the animal classes), so that every row of the
    // package is written.
    Open(Target());
    // Farm 1 is passed for every kind. NewCopy makes every package row a new row (the animal
    // classes aside), which is what ExpectRowsArrived compares.
    const ImportSummary summary = Import(package, ConflictChoice::NewCopy, QStringLiteral("1"));
    ExpectRowsArrived(Db(), package, summary);
  }
}

TEST_F(PackageImport, ConflictPolicyDecidesWhatAnExistingQuotationGets) {
  // Quotations 1 and 2 are exported and imported back into the same source database, where both
  // already exist.
  const PackageContents package = Export(PackageKind::Quotation, {QStringLiteral("1"), QStringLiteral("2")});
  // Price rows of the package, expected to be added only when the quotations become new copies.
  const long long prices = package.Table(QStringLiteral("PRECO"))->Rows.size();
  struct Case {
    ConflictChoice choice;
    long long quotations;
    long long prices;
    ImportOutcome outcome;
  } cases[] = {{ConflictChoice::Reuse, 0, 0, ImportOutcome::Reused},
               {ConflictChoice::Skip, 0, 0, ImportOutcome::Skipped},
               {ConflictChoice::NewCopy, 2, prices, ImportOutcome::Created}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    const auto before = Counts();
    const ImportSummary summary = Import(package, c.choice);
    const auto after = Counts();
    EXPECT_EQ(after.at("COTACAO") - before.at("COTACAO"), c.quotations);
    EXPECT_EQ(after.at("PRECO") - before.at("PRECO"), c.prices);
    ASSERT_EQ(summary.Records.size(), 2u);
    for (const auto& r : summary.Records) EXPECT_EQ(r.Outcome, c.outcome);
    // Reuse matches the first quotation to the same row it came from, so its key is unchanged.
    if (c.choice == ConflictChoice::Reuse) {
      EXPECT_EQ(summary.Records[0].NewKey, summary.Records[0].OldKey);
    }
  }
  // Of all three passes, only NewCopy adds quotations, and exactly one of them carries this
  // suffixed name.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE NOME_COTACAO = ?"),
                   {QStringLiteral("Boi gordo - São Paulo (2)")})
                .toInt(),
            1);
}

TEST_F(PackageImport, SameScenarioTwiceKeepingExistingRecordsReusesTheLibrary) {
  const PackageContents package = Export(PackageKind::Scenario, {QStringLiteral("1")});
  const QString name = Scalar(QStringLiteral("SELECT NOME_CENARIO FROM CENARIO WHERE ID_CENARIO = 1")).toString();
  // The target has the same seeded records, so the scenario is imported twice into a database that
  // already holds its library.
  Open(Target());
  const auto before = Counts();
  const ImportSummary first = Import(package, ConflictChoice::Reuse, QStringLiteral("1"));
  const ImportSummary second = Import(package, ConflictChoice::Reuse, QStringLiteral("1"));
  const auto after = Counts();
  // Each import adds one scenario even under Reuse; their names get " (2)" and then " (3)".
  EXPECT_EQ(after.at("CENARIO"), before.at("CENARIO") + 2);
  // Every record the scenario refers to is matched to an existing one, so these tables do not
  // grow.
  for (const char* library : {"LOTE", "ALIMENTO", "TECNOLOGIA", "COTACAO", "PRECO", "DIETA", "CULTIVO", "GLEBA"}) {
    EXPECT_EQ(after.at(library), before.at(library)) << library;
  }
  const long long lots = package.Table(QStringLiteral("CENARIO_LOTE"))->Rows.size();
  // Each import writes all of the package's scenario-lot links again for its own scenario.
  EXPECT_EQ(after.at("CENARIO_LOTE"), before.at("CENARIO_LOTE") + 2 * lots);
  std::set<QString> names;
  for (const auto* s : {&first, &second}) {
    for (const auto& r : s->Records) {
      if (r.Table == QLatin1String("CENARIO")) names.insert(r.Name);
    }
  }
  EXPECT_EQ(names, (std::set<QString>{name + QStringLiteral(" (2)"), name + QStringLiteral(" (3)")}));
}

TEST_F(PackageImport, AnEmptyNameMatchesARecordWithoutOne) {
  // Adds a quotation without a name to the source; the test then exports it and imports it back
  // into the same database.
  module_->ExecutarComando(QStringLiteral("INSERT INTO COTACAO (ID_COTACAO, NOME_COTACAO, TIPO_COTACAO) VALUES "
                                          "(GEN_ID(GERADOR_COTACAO, 1), NULL, 2)"));
  const QString key = Scalar(QStringLiteral("SELECT ID_COTACAO FROM COTACAO WHERE NOME_COTACAO IS NULL")).toString();
  const PackageContents package = Export(PackageKind::Quotation, {key});
  // Null values are left out of exported rows, so the row has no NOME_COTACAO at all.
  ASSERT_FALSE(package.Tables[0].Rows[0].contains(QStringLiteral("NOME_COTACAO")));
  const auto before = Counts();
  const ImportSummary summary = Import(package, ConflictChoice::Reuse);
  // The nameless row is matched to the existing row whose name is null and reused under the same
  // key, so no table grows.
  EXPECT_EQ(Counts(), before);
  ASSERT_EQ(summary.Records.size(), 1u);
  EXPECT_EQ(summary.Records[0].Outcome, ImportOutcome::Reused);
  EXPECT_EQ(summary.Records[0].NewKey, key);
}

TEST_F(PackageImport, AHandWrittenPackageImportsWithItsReferencesTranslated) {
  QByteArray bytes = HandWrittenLots();
  // The importer refuses a package whose version differs from the database's own, so the version
  // is replaced with the one the open database reports.
  bytes.replace("<VERSAO>2.0.1</VERSAO>", "<VERSAO>" + module_->RecuperarInfoBD().toLatin1() + "</VERSAO>");
  Import(ReadPackage(bytes), ConflictChoice::Reuse);
  QSqlQuery q(Db());
  // The lot is found by its name and joined through its stored references. The test passes only if
  // those references reach the rows imported from the same package, whatever keys they were given.
  q.prepare(QStringLiteral("SELECT R.NOME_RACA, C.NOME_CATEGORIA, S.DESCRICAO_SEXO FROM LOTE L "
                           "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                           "JOIN SEXO S ON S.ID_SEXO = C.ID_SEXO WHERE L.IDENTIFICACAO_LOTE = ?"));
  q.addBindValue(QStringLiteral("Novilhas Caracu - água 2027"));
  ASSERT_TRUE(q.exec());
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Caracu moço"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("Novilha de reposição"));
  // "Fêmea" is shipped: the existing record is kept and the new category points at it.
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Fêmea"));
  // The existing record was reused rather than duplicated, so only one row has this description.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SEXO WHERE DESCRICAO_SEXO = ?"), {QStringLiteral("Fêmea")}).toInt(), 1);
}

TEST_F(PackageImport, SqlTextInValuesIsStoredAsPlainText) {
  PackageContents package = Export(PackageKind::Technology, {QStringLiteral("1")});
  const QString hostile = QStringLiteral("x'); DELETE FROM TECNOLOGIA; --");
  package.Tables[0].Rows[0][QStringLiteral("NOME_TECNOLOGIA")] = hostile;
  const long long before = Counts().at("TECNOLOGIA");
  Import(ReadPackage(WritePackage(package)), ConflictChoice::Reuse);
  // Exactly one new row and nothing deleted: the SQL in the value did not run.
  EXPECT_EQ(Counts().at("TECNOLOGIA"), before + 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TECNOLOGIA WHERE NOME_TECNOLOGIA = ?"), {hostile}).toInt(), 1);
}

// Refusals found before the transaction and failures in the middle of it
// alike leave every table as it was.
TEST_F(PackageImport, RefusedOrFailedImportsLeaveTheDatabaseAsItWas) {
  // Lot 2 is exported once, and each case spoils its own copy of it.
  const PackageContents lots = Export(PackageKind::Lot, {QStringLiteral("2")});
  struct Case {
    const char* name;
    // The spoil function changes the copy; reason is a substring the exception message must
    // contain.
    std::function<void(PackageContents&)> spoil;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"another database version", [](PackageContents& p) { p.Version = QStringLiteral("1.9.2"); },
       "A versão \"1.9.2\" do arquivo não é suportada!"},
      {"a field this database lacks",
       [](PackageContents& p) {
         p.Tables[0].Fields.push_back({QStringLiteral("COR"), QStringLiteral("string"), 10, 0, false});
       },
       "campo COR, que este banco de dados não tem"},
      // The breed, sex and category are written before the lot is refused
      // by the database (too long for its column): all of it goes back.
      {"refused by the database after other rows",
       [](PackageContents& p) {
         for (auto& t : p.Tables) {
           // Suffixes every name so that no record matches an existing one. Otherwise the sex and
           // category would be reused, and the breed, sex and category would not all be written
           // before the lot fails.
           for (auto& r : t.Rows) r[t.VerificationFields.first()] += QStringLiteral(" novo");
         }
         // The lot table is the last in the package, so its row is written after the other tables.
         auto& lote = p.Tables.back();
         lote.Rows[0][QStringLiteral("IDENTIFICACAO_LOTE")] = QString(200, QLatin1Char('L'));
       },
       "recusou o registro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageContents package = lots;
    c.spoil(package);
    const auto before = Counts();
    try {
      Import(package, ConflictChoice::NewCopy);
      ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    // Equal counts show that rows written before the failure were rolled back.
    EXPECT_EQ(Counts(), before);
  }
}

TEST_F(PackageImport, TheConflictDialogIsAskedAgainForATakenNameAndCanCancel) {
  const PackageContents package = Export(PackageKind::Technology, {QStringLiteral("1"), QStringLiteral("2")});
  const QString taken = Scalar(QStringLiteral("SELECT NOME_TECNOLOGIA FROM TECNOLOGIA WHERE ID_TECNOLOGIA = 2")).toString();
  std::vector<ImportConflict> asked;
  ImportOptions options;
  // First answer: a new copy of technology 1 under technology 2's name, which is taken. Second: a
  // free name. Third, for technology 2: EAbort cancels the import.
  options.Resolve = [&](const ImportConflict& c) {
    asked.push_back(c);
    if (asked.size() == 1) return ConflictAnswer{ConflictChoice::NewCopy, taken};
    if (asked.size() == 2) return ConflictAnswer{ConflictChoice::NewCopy, QStringLiteral("Ionóforo da outra fazenda")};
    throw EAbort();
  };
  const auto before = Counts();
  EXPECT_THROW(PackageImporter(Db()).Import(package, options), EAbort);
  // Three questions: technology 1, technology 1 again because its name was taken, then technology
  // 2.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].Message, QStringLiteral("Durante a importação de Tecnologia, foi encontrado um registro parecido ao "
                                             "registro sendo importado."));
  // The package's technology 1 is shown next to the row with the same key, since it was exported
  // from this database.
  EXPECT_EQ(asked[0].Existing.value(QStringLiteral("ID_TECNOLOGIA")), QStringLiteral("1"));
  // A first question carries no problem text; the repeated one explains that the name is taken.
  EXPECT_TRUE(asked[0].Problem.isEmpty());
  EXPECT_TRUE(asked[1].Problem.startsWith(QStringLiteral("Já existe um registro cadastro com o nome informado.")));
  // The first technology was written when the second question was cancelled: rolled back.
  EXPECT_EQ(Counts(), before);
}

TEST_F(PackageImport, DietsAfterAFeedCopiedUnderANewNameAreNewCopiesToo) {
  const PackageContents package = Export(PackageKind::Scenario, {QStringLiteral("1")});
  ImportOptions options;
  options.Farm = QStringLiteral("1");
  std::vector<ImportConflict> diets;
  // Feeds are copied as new records, and every other conflict is answered with Reuse and the
  // suggested name. Diet conflicts are recorded.
  options.Resolve = [&](const ImportConflict& c) {
    if (c.Table == QLatin1String("DIETA")) diets.push_back(c);
    return ConflictAnswer{c.Table == QLatin1String("ALIMENTO") ? ConflictChoice::NewCopy : ConflictChoice::Reuse,
                          c.SuggestedName};
  };
  const long long dietsBefore = Counts().at("DIETA");
  PackageImporter(Db()).Import(package, options);
  const long long packaged = package.Table(QStringLiteral("DIETA"))->Rows.size();
  ASSERT_GT(packaged, 0);
  // One question was asked for each packaged diet.
  ASSERT_EQ(static_cast<long long>(diets.size()), packaged);
  // Once a feed is copied, every diet conflict offers only a new copy.
  for (const auto& d : diets) EXPECT_TRUE(d.NewCopyOnly);
  // Every packaged diet became a new row even though Reuse was answered.
  EXPECT_EQ(Counts().at("DIETA"), dietsBefore + packaged);
}

}  // namespace
}  // namespace ostrelina::testing
