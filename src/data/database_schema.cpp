#include "data/database_schema.h"

#include <QDir>
#include <QStringList>

#include "data/connection.h"
#include "data/database_error.h"
#include "data/database_files.h"
#include "common/user_interaction.h"

namespace ostrelina {

void CriarEsquema(Connection& conexao, const QString& schemaFolder) {
  const QDir folder(schemaFolder);
  const QStringList scripts = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (scripts.isEmpty()) {
    throw EDatabaseError(QStringLiteral("Nenhum script do esquema do banco de dados em \"%1\".").arg(schemaFolder));
  }
  for (const QString& script : scripts) conexao.ExecutarScript(folder.filePath(script));
  conexao.ExecutarComando(QStringLiteral("INSERT INTO OSTRELINA_INI (VERSAO) VALUES (?)"),
                          {QString::fromLatin1(kVersaoBancoEsperada)});
}

namespace {

QStringList Scripts(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

}  // namespace

void CarregarReferencias(Connection& conexao, const QString& seedFolder,
                         const std::function<void(int feitos, int total)>& avanco) {
  const QDir folder(seedFolder);
  const QStringList scripts = Scripts(seedFolder);
  // Thousands of rows: one transaction, not a commit per row.
  conexao.GravarEmTransacao({{QStringLiteral("linhas de referência"), [&](QSqlDatabase&) {
                                for (int i = 0; i < scripts.size(); ++i) {
                                  if (avanco) avanco(i, int(scripts.size()));
                                  conexao.ExecutarScript(folder.filePath(scripts[i]));
                                }
                              }}});
}

void PreencherBancoCriado(Connection& conexao) {
  const QDir files(DatabaseFilesFolder());
  // The steps shown: the tables, then each file of reference rows.
  const QString seed = files.filePath(QStringLiteral("seed"));
  const int total = 1 + int(Scripts(seed).size());
  conexao.InformarProgresso(QStringLiteral("Criando as tabelas do banco de dados"), 0, total);
  CriarEsquema(conexao, files.filePath(QStringLiteral("schema")));
  CarregarReferencias(conexao, seed, [&](int feitos, int) {
    conexao.InformarProgresso(QStringLiteral("Carregando a biblioteca de referência"), 1 + feitos, total);
  });
  conexao.InformarProgresso(QStringLiteral("Banco de dados pronto"), total, total);
  CurrentUserInteraction().ShowMessage(
      QStringLiteral("Banco de dados criado em \"%1\".").arg(conexao.Local()).toStdString());
}

}  // namespace ostrelina
