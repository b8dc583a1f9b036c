#pragma once
// What a person is told when the database refuses a cached change, one
// fixed message per kind of change, with the engine's text as the detail.
// The cached dataset cancels the failed change and refreshes itself; the
// error dialog ("Erro", message, "+ Detalhes") belongs to the desktop program.

#include <QString>

namespace ostrelina {

enum class UpdateKind { ukModify, ukInsert, ukDelete };

struct ReconcileMessage {
  QString Message;
  QString Detail;
};

ReconcileMessage ReconcileErrorText(UpdateKind kind, const QString& errorText);

}  // namespace ostrelina
