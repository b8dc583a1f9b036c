#include "data/database_schema.h"

#include <QDir>
#include <QStringList>

#include "data/data_conexao.h"
#include "data/database_error.h"
#include "data/database_files.h"
#include "kernel/user_interaction.h"

namespace ostrelina {

void CriarEsquema(TdtmdlConexao& conexao, const QString& schemaFolder) {
  const QDir folder(schemaFolder);
  const QStringList scripts = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (scripts.isEmpty()) {
    throw EDatabaseError(QStringLiteral("Nenhum script do esquema do banco de dados em \"%1\".").arg(schemaFolder));
  }
  for (const QString& script : scripts) conexao.ExecutarScript(folder.filePath(script));
  conexao.ExecutarComando(QStringLiteral("INSERT INTO OSTRELINA_INI (VERSAO) VALUES (?)"),
                          {QString::fromLatin1(kVersaoBancoEsperada)});
}

void CarregarReferencias(TdtmdlConexao& conexao, const QString& seedFolder) {
  const QDir folder(seedFolder);
  const QStringList scripts = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  // Thousands of rows: one transaction, not a commit per row.
  conexao.GravarEmTransacao({{QStringLiteral("linhas de referência"), [&](QSqlDatabase&) {
                                for (const QString& script : scripts) conexao.ExecutarScript(folder.filePath(script));
                              }}});
}

void PreencherBancoCriado(TdtmdlConexao& conexao) {
  const QDir files(DatabaseFilesFolder());
  CriarEsquema(conexao, files.filePath(QStringLiteral("schema")));
  CarregarReferencias(conexao, files.filePath(QStringLiteral("seed")));
  CurrentUserInteraction().ShowMessage(
      QStringLiteral("Banco de dados criado em \"%1\".").arg(conexao.Local()).toStdString());
}

}  // namespace ostrelina
