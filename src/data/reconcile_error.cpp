#include "data/reconcile_error.h"

namespace ostrelina {

ReconcileMessage ReconcileErrorText(UpdateKind kind, const QString& errorText) {
  QString message;
  switch (kind) {
    case UpdateKind::ukModify:
      message = QStringLiteral("Não foi possível alterar o registro.");
      break;
    case UpdateKind::ukInsert:
      message = QStringLiteral("Não foi possível incluir o registro.");
      break;
    case UpdateKind::ukDelete:
      // The engine's words for a row that other rows still refer to.
      if (errorText.contains(QStringLiteral("violation of FOREIGN KEY"))) {
        message = QStringLiteral(
            "Registro não pode ser excluído pois está sendo utilizado na configuração de outros cenários.");
      } else {
        message = QStringLiteral("Não foi possível excluir o registro.\nErro: %1").arg(errorText);
      }
      break;
  }
  return {message, errorText};
}

}  // namespace ostrelina
