/*
 * Reads and writes the chosen skin name in the OSTRELINA_INI configuration row through the shared
 * connection.
 */
#include "workflow/settings.h"

#include <QSqlQuery>

#include "data/connection.h"

namespace ostrelina {

QString Settings::TemaAtivo() const {
  QSqlQuery q(conexao_.Conexao());
  q.setForwardOnly(true);
  // A failed query or an empty table both read as no stored skin.
  if (!q.exec(QStringLiteral("SELECT FIRST 1 TEMA_ATIVO FROM OSTRELINA_INI")) || !q.next()) return {};
  return q.value(0).toString().trimmed();
}

void Settings::GuardarTemaAtivo(const QString& tema) {
  // The name is cut to its first 40 characters before it is written.
  conexao_.ExecutarComando(QStringLiteral("UPDATE OSTRELINA_INI SET TEMA_ATIVO = ?"), {tema.left(40)});
}

}  // namespace ostrelina
