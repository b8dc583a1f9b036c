#include "data/database_startup.h"

#include "data/atualiza_bd.h"
#include "data/data_conexao.h"
#include "data/database_schema.h"
#include "data/versao.h"
#include "kernel/sim_exceptions.h"

namespace ostrelina {

TPreparoBanco PrepararBanco(TdtmdlConexao& conexao) {
  QString failure;
  conexao.SetMostrarErro([&failure](const QString& message, const QString& detail) {
    failure = message + QLatin1Char('\n') + detail;
  });
  conexao.SetOnBancoCriado(PreencherBancoCriado);
  if (!conexao.ConectarAoBanco()) throw Exception(failure.toStdString());

  // Checked before upgrading: an upgrade would write to a database this
  // program then refuses.
  if (!TdtmdlVersao(conexao).VerificarVersao()) {
    throw Exception(TdtmdlVersao::kMensagemVersaoIncompativel);
  }
  TPreparoBanco result;
  result.Criado = conexao.BancoCriado();
  result.Atualizacoes = TAtualizaBD(conexao).Executar();
  return result;
}

}  // namespace ostrelina
