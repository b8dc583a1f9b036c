#include "data/database_update.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "data/connection.h"
#include "data/database_error.h"
#include "data/report_layout_file.h"
#include "common/user_interaction.h"

namespace ostrelina {

namespace {

// Runs a command text as it is: procedure bodies hold ":name" variables that
// must not be taken for bound values.
void ExecutarTexto(QSqlDatabase& database, const QString& command) {
  QSqlQuery query(database);
  if (!query.exec(command)) throw EDatabaseError(query.lastError().text());
}

}  // namespace

QStringList DatabaseUpdate::VersoesAplicadas() {
  QSqlDatabase database = conexao_.Conexao();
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

void DatabaseUpdate::AplicarScript(const UpgradeScript& script) {
  QSqlDatabase database = conexao_.Conexao();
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

bool DatabaseUpdate::AtualizarModelo(const QString& pasta) {
  const QString fileName = QDir(pasta).filePath(QString::fromLatin1(kArquivoModelo));
  if (!QFile::exists(fileName)) return false;
  const std::vector<ReportLayout> modelos = LerModelosRelatorio(fileName);

  QSqlDatabase database = conexao_.Conexao();
  if (!database.transaction()) throw EDatabaseError(database.lastError().text());
  try {
    for (const ReportLayout& modelo : modelos) {
      // Found by the layout key alone: the row keeps its own form.
      QSqlQuery find(database);
      find.prepare(QStringLiteral("SELECT FIRST 1 ID_FORMULARIO FROM MODELO WHERE ID_MODELO = ? ORDER BY ID_FORMULARIO"));
      find.addBindValue(modelo.IdModelo);
      if (!find.exec()) throw EDatabaseError(find.lastError().text());
      if (find.next()) {
        QString sql = QStringLiteral("UPDATE MODELO SET NOME_MODELO = ?, CONFIG_GRID = ?");
        QVariantList values = {modelo.NomeModelo, modelo.ConfigGrid};
        if (!modelo.ConfigFiltro.isNull()) {
          sql += QStringLiteral(", CONFIG_FILTRO = ?");
          values << modelo.ConfigFiltro;
        }
        if (!modelo.ConfigRelatorio.isNull()) {
          sql += QStringLiteral(", CONFIG_RELATORIO = ?");
          values << modelo.ConfigRelatorio;
        }
        sql += QStringLiteral(" WHERE ID_FORMULARIO = ? AND ID_MODELO = ?");
        values << find.value(0) << modelo.IdModelo;
        conexao_.ExecutarComando(sql, values);
      } else {
        conexao_.ExecutarComando(
            QStringLiteral("INSERT INTO MODELO (ID_FORMULARIO, ID_MODELO, NOME_MODELO, CONFIG_RELATORIO, "
                           "CONFIG_FILTRO, CONFIG_GRID) VALUES (?, ?, ?, ?, ?, ?)"),
            {modelo.IdFormulario, modelo.IdModelo, modelo.NomeModelo, modelo.ConfigRelatorio, modelo.ConfigFiltro,
             modelo.ConfigGrid});
      }
    }
    if (!database.commit()) throw EDatabaseError(database.lastError().text());
  } catch (...) {
    database.rollback();
    throw;
  }
  // Imported once: the next start finds no file.
  QFile::remove(fileName);
  return true;
}

std::vector<QString> DatabaseUpdate::Executar(const std::vector<UpgradeScript>& scripts) {
  const QStringList applied = VersoesAplicadas();
  std::vector<QString> done;
  for (const UpgradeScript& script : scripts) {
    if (applied.contains(script.Nome)) continue;
    AplicarScript(script);
    done.push_back(script.Nome);
  }
  return done;
}

}  // namespace ostrelina
