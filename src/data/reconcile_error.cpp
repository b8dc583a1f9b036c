#include "data/reconcile_error.h"

namespace ostrelina {

TReconcileErrorText ReconcileErrorText(TUpdateKind kind, const QString& errorText) {
  QString message;
  switch (kind) {
    case TUpdateKind::ukModify:
      message = QStringLiteral("Não foi possível alterar o registro.");
      break;
    case TUpdateKind::ukInsert:
      message = QStringLiteral("Não foi possível incluir o registro.");
      break;
    case TUpdateKind::ukDelete:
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
