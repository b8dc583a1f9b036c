#pragma once
// `FeedRecords`: the feed library (ALIMENTO). Feeds shipped with the
// database (TIPO_REGISTRO 1) are read-only: they are neither changed nor
// deleted, only replicated into a feed of the user, named after the
// original. A content a feed does not give is kept as the not-given marker
// (-1), shown "—" and never taken for 0. Names are unique without regard to
// case; contents must lie within their physical range.

#include "app/library/sql_records.h"

namespace ostrelina {

class FeedRecords : public SqlRecords {
  Q_OBJECT
public:
  explicit FeedRecords(Connection& conexao, QObject* parent = nullptr);

  bool IsStandard(int row) const;
  // Lists the feeds whose name contains `name` (case ignored, typed
  // wildcards taken literally) of the class `feedClass` (0: any class).
  void Search(const QString& name, int feedClass);
  // Starts a new user feed holding the current feed's class and contents,
  // named by the copy rule; the person then edits and saves it.
  void ReplicateCurrent();

protected:
  void Check(int row) override;
  void CheckDeletion(int row) override;
  void AfterLoadRow(int row) override;
  void AfterNewRow(int row) override;
};

}  // namespace ostrelina
