/*
 * Gives each test two copies of one seeded database, a source and a target, in the test's folder,
 * with a single connection that Open moves between them. SetUp copies the seeded template to both
 * names, gives the owner read and write on each, and opens the source. Open drops the current
 * connection before pointing OSTRELINA_DB at the new file and connecting. A test that moves data
 * therefore exports with the source open and reopens the target before importing. Export, Import,
 * Counts and Scalar all use the connection of whichever file is open.
 */
#pragma once
// Two copies of the seeded database (the demonstration farm and the shipped
// records) in the test's own folder, a source and a target, with one
// connection open at a time as in the program.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <map>

#include "data/database_fixture.h"
#include "exchange/package_exporter.h"
#include "exchange/package_importer.h"
#include "exchange/table_columns.h"

namespace ostrelina::testing {

class ExchangeDatabases : public DatabaseFolder {
protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    const QString seeded = SeededTemplate();
    ASSERT_FALSE(seeded.isEmpty()) << "the seeded database could not be built";
    ASSERT_TRUE(QDir().mkpath(Path("bd")));
    for (const QString& name : {Source(), Target()}) {
      // QFile::copy does not overwrite an existing file, so both names must be new in this test's
      // folder.
      ASSERT_TRUE(QFile::copy(seeded, name));
      QFile(name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    Open(Source());
  }
  void TearDown() override { module_.reset(); }

  QString Source() const { return Path("bd/origem.fdb"); }
  QString Target() const { return Path("bd/destino.fdb"); }

  void Open(const QString& file) {
    // The old connection is closed before the new one is made, so only one connection is ever
    // open.
    module_.reset();
    qputenv("OSTRELINA_DB", file.toUtf8());
    module_ = NewModule();
    ASSERT_TRUE(module_->ConectarAoBanco());
  }

  QSqlDatabase Db() const { return module_->Conexao(); }

  PackageContents Export(PackageKind kind, const QStringList& keys) {
    return PackageExporter(Db(), module_->RecuperarInfoBD()).Export(kind, keys);
  }

  ImportSummary Import(const PackageContents& package, ConflictChoice choice, const QString& farm = {}) {
    ImportOptions options;
    options.Farm = farm;
    // One choice answers every conflict of this import; an empty farm is passed unless one is
    // given.
    options.Resolve = FixedPolicy(choice);
    return PackageImporter(Db()).Import(package, options);
  }

  // Rows of every table of the open database.
  std::map<QString, long long> Counts() {
    std::map<QString, long long> counts;
    QSqlQuery tables(Db());
    // Lists user tables (system flag 0) and leaves out views (no view BLR); names are trimmed of
    // the padding the engine stores.
    tables.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
                               "RDB$VIEW_BLR IS NULL"));
    while (tables.next()) {
      const QString name = tables.value(0).toString();
      QSqlQuery count(Db());
      count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
      count.next();
      // Keyed by table name, so two results compare with == as the tests do before and after an
      // import.
      counts[name] = count.value(0).toLongLong();
    }
    return counts;
  }

  QVariant Scalar(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(Db());
    query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    // A failed query or an empty result gives a null QVariant, which callers' toInt turns into 0.
    if (!query.exec() || !query.next()) return {};
    return query.value(0);
  }

  std::unique_ptr<Connection> module_;
};

}  // namespace ostrelina::testing
