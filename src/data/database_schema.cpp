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

void PreencherBancoCriado(TdtmdlConexao& conexao) {
  CriarEsquema(conexao, QDir(DatabaseFilesFolder()).filePath(QStringLiteral("schema")));
  CurrentUserInteraction().ShowMessage(
      QStringLiteral("Banco de dados criado em \"%1\".").arg(conexao.Local()).toStdString());
}

}  // namespace ostrelina
