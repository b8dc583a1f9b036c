#pragma once
// The kinds of data package and what each carries: the tables in the order
// they are written and imported (parents before the rows that refer to
// them), each table's role, key and identity fields, generator, and the
// columns that refer to other tables of the package. This list is also the
// whitelist the reader checks a package against: no table, column or
// generator name reaches the database unless it is named here or found in
// the database's own catalogue.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ostrelina {

// The TIPO of a package (value 1, farms, has no export of its own).
enum class PackageKind {
  Scenario = 0,
  Diet = 2,
  Lot = 3,
  Technology = 4,
  Quotation = 5,
  Feed = 6,
  Station = 7,
};

// The Tipo of a table within a package.
enum class TableRole {
  // Its own generated key; matched with existing records by its identity fields.
  Independent = 0,
  // Keyed by other tables' keys; its key fields are translated.
  Dependent = 1,
  // The package's main record: always a new record under a new key.
  Main = 2,
  // The farm: never inserted, mapped to a farm the person picks.
  Farm = 3,
};

// A column that holds the key of another table of the package.
struct TableReference {
  QString Column;
  QString Table;
  QString KeyField;
};

struct PackageTableDefinition {
  QString Name;
  TableRole Role = TableRole::Independent;
  QStringList IdentifierFields;
  QStringList VerificationFields;
  QString Generator;
  std::vector<TableReference> References;
};

// Relationships written for the library kinds: master table, dependent
// table and the linking field (the same name on both sides).
struct PackageRelationshipDefinition {
  QString Master;
  QString Dependent;
  QString Field;
};

// The kind of a TIPO value, or nothing for an unknown one.
std::optional<PackageKind> PackageKindFromCode(int code);
// "Cenário", "Dieta", "Lote", ...
QString PackageKindCaption(PackageKind kind);
// The command-line word: scenario, diet, lot, technology, quotation, feed, station.
QString PackageKindWord(PackageKind kind);
std::optional<PackageKind> PackageKindFromWord(const QString& word);
const std::vector<PackageKind>& AllPackageKinds();

// The tables of a kind, in writing and import order.
const std::vector<PackageTableDefinition>& PackageTables(PackageKind kind);
// One table of a kind, or nullptr when the kind does not carry it.
const PackageTableDefinition* FindPackageTable(PackageKind kind, const QString& table);
const std::vector<PackageRelationshipDefinition>& PackageRelationships(PackageKind kind);
// The caption of a table in messages ("Lote", "Grupo de Cotação", ...); the
// table name itself for tables without one.
QString PackageTableCaption(const QString& table);

}  // namespace ostrelina
