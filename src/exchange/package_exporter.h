#pragma once
// Builds a data package from the database: the rows of every table the
// kind carries that belong to the selected records (a scenario with its
// lots, feeds, diets, pastures, quotations and the rest it uses; or the
// selected lots, technologies, quotations, feeds or weather stations with
// what they need), every read with its keys bound, never pasted.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/work_progress.h"
#include "exchange/package_contents.h"

namespace ostrelina {

// One record offered for export: its key and name.
struct ExportableRecord {
  QString Key;
  QString Name;
};

class PackageExporter {
public:
  // `version`: the database version text written as VERSAO.
  PackageExporter(QSqlDatabase db, QString version);

  // The records of a kind the person may pick, by name: farm scenarios for
  // "Cenário", formulation scenarios for "Dieta", all lots (by
  // identification), technologies, quotations, feeds or weather stations.
  std::vector<ExportableRecord> Records(PackageKind kind) const;

  // The package of the selected keys. Throws Exception with the reason:
  // nothing selected, more than one record for a scenario or diet, a key
  // that is not among Records(kind); EAbort when the progress asks to stop
  // (checked between tables).
  PackageContents Export(PackageKind kind, const QStringList& keys, WorkProgress* progress = nullptr) const;

private:
  QSqlDatabase db_;
  QString version_;
};

}  // namespace ostrelina
