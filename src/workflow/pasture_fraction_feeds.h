#pragma once
// The feeds that describe a pasture's leaf, stem and dead material, as the
// pasture registry shows and edits them: their name, whether they are
// shipped (standard) or the user's, and the eight contents the fractions
// show (MS, NDT, EE, PB, N_FDA, PDR, CA, P). A standard feed is never
// changed: edited contents go into a copy (a new user feed), which then
// describes the fraction in the scenario; a user feed takes them directly.
// The writes run inside the caller's transaction, with the pasture's save.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "workflow/pasture_fractions.h"

namespace ostrelina {

struct FractionFeed {
  QVariant key;  // ALIMENTO.ID_ALIMENTO; null when the fraction has none
  QString name;
  int record_type = 0;  // kStandardFeed or kUserFeed; 0 when there is no feed
  FractionContents contents{-1, -1, -1, -1, -1, -1, -1, -1};
};

// The feed `key`; a blank FractionFeed when the key is null or unknown.
FractionFeed ReadFractionFeed(const QSqlDatabase& database, const QVariant& key);

// The first content out of its range, as the message to show ("" when all
// are acceptable): required contents must be given, the others may be not
// given (-1); a given content lies within the feed library's range.
QString FractionContentsProblem(const FractionContents& contents, const QString& fraction);

// Inserts the user feed `newKey` named `name`: a copy of `source` (class and
// all 27 contents) with the fraction's eight contents replaced.
void ReplicateFractionFeed(QSqlDatabase& database, int newKey, const QVariant& source, const QString& name,
                           const FractionContents& contents);

// Writes the eight contents into the user feed `feed`. Throws
// ERecordRefused for a standard (or missing) feed: those are never changed.
void WriteFractionFeed(QSqlDatabase& database, const QVariant& feed, const FractionContents& contents);

}  // namespace ostrelina
