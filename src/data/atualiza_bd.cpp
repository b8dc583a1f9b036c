#include "data/atualiza_bd.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "data/data_conexao.h"
#include "data/database_error.h"
#include "kernel/user_interaction.h"

namespace ostrelina {

namespace {

// Runs a command text as it is: procedure bodies hold ":name" variables that
// must not be taken for bound values.
void ExecutarTexto(QSqlDatabase& database, const QString& command) {
  QSqlQuery query(database);
  if (!query.exec(command)) throw EDatabaseError(query.lastError().text());
}

}  // namespace

QStringList TAtualizaBD::VersoesAplicadas() {
  QSqlDatabase database = FConexao.Conexao();
  QSqlQuery query(database);
  if (!query.exec(QStringLiteral("SELECT VERSAO FROM VERSAO"))) {
    const QString reason = query.lastError().text();
    if (!(reason.contains(QLatin1String("Table unknown")) && reason.contains(QLatin1String("VERSAO")))) {
      throw EDatabaseError(QStringLiteral("Erro na abertura da tabela versão!\r\n") + reason);
    }
    QSqlQuery create(database);
    if (!create.exec(QString::fromLatin1(kCriarTabelaVersao))) {
      throw EDatabaseError(QStringLiteral("Erro ao criar sistema de versionamento!\r\n") + create.lastError().text());
    }
    if (!query.exec(QStringLiteral("SELECT VERSAO FROM VERSAO"))) {
      throw EDatabaseError(QStringLiteral("Erro na abertura da tabela versão!\r\n") + query.lastError().text());
    }
  }
  QStringList applied;
  while (query.next()) applied << query.value(0).toString();
  return applied;
}

void TAtualizaBD::AplicarScript(const TScriptAtualizacao& script) {
  QSqlDatabase database = FConexao.Conexao();
  try {
    if (!database.transaction()) throw EDatabaseError(database.lastError().text());
    for (const QString& command : ComandosDoScript(script.Linhas)) {
      ExecutarTexto(database, command);
      CurrentUserInteraction().ProcessMessages();
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO VERSAO (VERSAO, DATA) VALUES (?, ?)"));
    insert.addBindValue(script.Nome);
    insert.addBindValue(QDate::currentDate());
    if (!insert.exec()) {
      throw EDatabaseError(QStringLiteral("Erro ao tentar incluir uma atualização no banco de dados!"));
    }
    if (!database.commit()) throw EDatabaseError(database.lastError().text());
  } catch (const std::exception& error) {
    database.rollback();
    throw EDatabaseError(QStringLiteral("Erro na atualização da versão %1 do banco de dados\r\n%2")
                             .arg(script.Nome, QString::fromUtf8(error.what())));
  }
}

std::vector<QString> TAtualizaBD::Executar(const std::vector<TScriptAtualizacao>& scripts) {
  const QStringList applied = VersoesAplicadas();
  std::vector<QString> done;
  for (const TScriptAtualizacao& script : scripts) {
    if (applied.contains(script.Nome)) continue;
    AplicarScript(script);
    done.push_back(script.Nome);
  }
  return done;
}

}  // namespace ostrelina
