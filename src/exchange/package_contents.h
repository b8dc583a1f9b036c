#pragma once
// What a data package holds once read, or before it is written: the header
// (database version, date, kind) and the table extracts with their field
// definitions and rows. Values are kept as the package's text, in the
// data-packet formats (dates "yyyymmdd", decimals with a point); a field
// absent from a row is null.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exchange/package_kind.h"

namespace ostrelina {

struct PackageField {
  QString Name;
  // Data-packet type: "i2", "i4", "i8", "r8", "fixed", "string", "date",
  // "dateTime", "time".
  QString Type;
  int Width = 0;
  int Decimals = 0;
  bool Required = false;
};

using PackageRow = QMap<QString, QString>;

struct PackageRelationship {
  QString DependentTable;
  QStringList DependentFields;
  QStringList MasterFields;
};

struct PackageTable {
  QString Name;
  QString Generator;
  TableRole Role = TableRole::Independent;
  QStringList IdentifierFields;
  QStringList VerificationFields;
  std::vector<PackageField> Fields;
  std::vector<PackageRow> Rows;
  std::vector<PackageRelationship> Relationships;

  const PackageField* Field(const QString& name) const {
    for (const auto& f : Fields) {
      if (f.Name == name) return &f;
    }
    return nullptr;
  }
};

struct PackageContents {
  QString Version;
  QDate Date;
  PackageKind Kind = PackageKind::Scenario;
  std::vector<PackageTable> Tables;

  const PackageTable* Table(const QString& name) const {
    for (const auto& t : Tables) {
      if (t.Name == name) return &t;
    }
    return nullptr;
  }
};

}  // namespace ostrelina
