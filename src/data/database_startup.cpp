#include "data/database_startup.h"

#include <QCoreApplication>

#include "data/database_update.h"
#include "data/diet_update.h"
#include "data/connection.h"
#include "data/database_schema.h"
#include "data/version_check.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

DatabasePreparation PrepararBanco(Connection& conexao, const QString& pastaPrograma) {
  QString failure;
  conexao.SetMostrarErro([&failure](const QString& message, const QString& detail) {
    failure = message + QLatin1Char('\n') + detail;
  });
  conexao.SetOnBancoCriado(PreencherBancoCriado);
  if (!conexao.ConectarAoBanco()) throw Exception(failure.toStdString());

  // Checked before upgrading: an upgrade would write to a database this
  // program then refuses.
  if (!VersionCheck(conexao).VerificarVersao()) {
    throw Exception(VersionCheck::kMensagemVersaoIncompativel);
  }
  DatabasePreparation result;
  result.Criado = conexao.BancoCriado();
  DatabaseUpdate atualiza(conexao);
  result.ModelosImportados = atualiza.AtualizarModelo(pastaPrograma);
  result.Atualizacoes = atualiza.Executar();
  result.CenariosFormulacao = DietUpdate(conexao).TratarAlteracoesDieta();
  return result;
}

DatabasePreparation PrepararBanco(Connection& conexao) {
  return PrepararBanco(conexao, QCoreApplication::applicationDirPath());
}

}  // namespace ostrelina
