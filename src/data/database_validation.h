#pragma once
// The engine's validation of a whole database (every page, every record and
// index, and the pages no longer reachable that a process killed in the
// middle of a save leaves behind), run through the client library, and the
// checks that a database file is one this program can use.

#include <vector>

#include <QString>

#include "data/database_login.h"

namespace ostrelina {

// What the validation found, by kind of page or record.
struct ValidationReport {
  struct Count {
    QString Kind;  // as the person reads it ("páginas de dados")
    long long Errors = 0;
    long long Warnings = 0;  // e.g. pages nothing reaches
    long long Problems() const { return Errors + Warnings; }
  };
  std::vector<Count> Counts;
  bool Clean() const;
  long long Problems() const;
};

// Validates the database at `location` without changing it. The engine
// needs it to itself: no other program may have it open. Throws
// EDatabaseError with the reason, in Portuguese where the program knows it
// (in use by another program, not a database, another format).
ValidationReport ValidateDatabase(const QString& location, const DatabaseLogin& login);

// Whether `file` is a database of this program that the engine opens and
// this version uses: its on-disk format is the engine's, it holds the
// table OSTRELINA_INI and the version there is the one the program expects.
// Throws Exception with the reason in Portuguese when it is not.
void CheckUsableDatabase(const QString& file, const DatabaseLogin& login);

// Whether a program other than this one has the database open. Opens its
// own connection to ask and closes it. Throws EDatabaseError when the
// database cannot be opened at all.
bool DatabaseInUseByOthers(const QString& location, const DatabaseLogin& login);

}  // namespace ostrelina
