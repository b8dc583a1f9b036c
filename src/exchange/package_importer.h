#pragma once
// Re-creates a data package's content in the database, all of it in one
// transaction: any failure, refusal or cancel rolls everything back and the
// database is as it was.
//
// Each record with its own key (lots, feeds, diets, quotations, ...) is
// looked up by its identity (the name; a paddock or pasture within the
// target farm). When none exists it is created under a new key from its
// generator. When one exists the conflict policy decides: reuse the
// existing record, create a new copy under a free name, or skip it (and the
// rows of the package that depend on it). The main record (the scenario,
// or the diet of a formulation scenario) is always new; a sex or a category
// that exists is always kept, as the growth model knows them by their keys; the farm of a
// scenario is the one the person picks. Keys in the rows are translated
// through the key map. A dependent row (prices, feeding periods, ...) is
// inserted when it belongs to something created by this import; one whose
// keys all point to reused records is left out, as the existing record
// keeps its own.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "common/work_progress.h"
#include "exchange/package_contents.h"

namespace ostrelina {

enum class ConflictChoice { Reuse, NewCopy, Skip };

// A record of the package whose identity matches an existing record.
struct ImportConflict {
  QString Table;
  // "Durante a importação de Lote, foi encontrado um registro parecido ao
  // registro sendo importado."
  QString Message;
  PackageRow Incoming;
  // The existing record, with the same fields.
  PackageRow Existing;
  // The field that names the record and a free name for a new copy.
  QString NameField;
  QString SuggestedName;
  // Only a new copy is allowed (a diet after a feed was copied under a new name).
  bool NewCopyOnly = false;
  // Set when the previous answer's name was refused, with the reason.
  QString Problem;
};

struct ConflictAnswer {
  ConflictChoice Choice = ConflictChoice::Reuse;
  QString NewName;
};

// Asks what to do with one conflict; throwing EAbort cancels the import.
using ConflictResolver = std::function<ConflictAnswer(const ImportConflict&)>;
// The same choice for every conflict (new copies take the suggested name).
ConflictResolver FixedPolicy(ConflictChoice choice);

enum class ImportOutcome { Created, Reused, Skipped, Mapped };
QString ImportOutcomeWord(ImportOutcome outcome);

struct ImportedRecord {
  QString Table;
  QString Name;
  QString OldKey;
  QString NewKey;  // empty when skipped
  ImportOutcome Outcome = ImportOutcome::Created;
};

struct ImportSummary {
  std::vector<ImportedRecord> Records;
  // Rows inserted per table.
  std::map<QString, int> Inserted;
};

struct ImportOptions {
  // The farm (ID_FAZENDA) that receives a scenario package; required then.
  QString Farm;
  // The name of the main record; empty: the package's, or a free variant.
  QString Name;
  ConflictResolver Resolve = FixedPolicy(ConflictChoice::Reuse);
};

class PackageImporter {
public:
  explicit PackageImporter(QSqlDatabase db);

  // Throws Exception with the reason (a package of another database
  // version: "A versão \"...\" do arquivo não é suportada!"; a table or
  // field this database lacks; a value of the wrong type; the database's
  // refusal) or EAbort when asked to stop; nothing stays changed then.
  ImportSummary Import(const PackageContents& package, const ImportOptions& options, WorkProgress* progress = nullptr);

  // Whether a record of `table` already has that name (for the conflict
  // dialog, which keeps asking while the name is taken).
  bool NameTaken(const QString& table, const QString& nameField, const QString& name) const;

private:
  QSqlDatabase db_;
};

}  // namespace ostrelina
