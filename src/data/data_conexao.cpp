#include "data/data_conexao.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "data/connection_failure.h"
#include "data/database_creation.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/firebird_environment.h"
#include "data/sql_script.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"

namespace ostrelina {

namespace {

Connection* gInstance = nullptr;

QString DriverText(const QSqlError& error) { return error.text(); }

}  // namespace

Connection::Connection() {
  if (gInstance != nullptr) {
    throw Exception("A conexão com o banco de dados já foi criada.");
  }
  FConexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::fromLatin1(kConnectionName));
  FMostrarErro = [](const QString& message, const QString& detail) {
    CurrentUserInteraction().ShowError((message + QLatin1Char('\n') + detail).toStdString());
  };
  gInstance = this;
}

Connection::~Connection() {
  FConexao.close();
  FConexao = QSqlDatabase();
  QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
  gInstance = nullptr;
}

Connection* Connection::Instance() { return gInstance; }

bool Connection::Conectado() const { return FConexao.isOpen(); }

bool Connection::Falhar(const QString& detail) {
  FMostrarErro(QString::fromUtf8(kMensagemFalhaConexao), ExplicarFalhaConexao(HidePassword(detail, FLogin), FLocal));
  return false;
}

bool Connection::Criar() {
  try {
    CreateFirebirdDatabase(FLocal, FLogin);
  } catch (const EDatabaseError& error) {
    return Falhar(error.Text());
  }
  FBancoCriado = true;
  FArquivoNovo = true;
  // Filling a new database commits many times: without waiting for the disk
  // at each commit it takes a fraction of the time. Nobody else uses the
  // file yet, and a failure removes it.
  try {
    SetForcedWrites(FLocal, FLogin, false);
  } catch (const EDatabaseError& error) {
    Descartar();
    return Falhar(error.Text());
  }
  return true;
}

void Connection::Descartar() {
  FConexao.close();
  // A database found empty belongs to whoever made it: it stays.
  if (!FArquivoNovo) return;
  FArquivoNovo = false;
  if (!IsServerLocation(FLocal)) {
    QFile::remove(FLocal);
    return;
  }
  try {
    DropFirebirdDatabase(FLocal, FLogin);
  } catch (const EDatabaseError&) {
    // The reason of the failure that led here is what the person is told.
  }
}

bool Connection::Abrir() {
  FConexao.setDatabaseName(FLocal);
  FConexao.setUserName(FLogin.UserName);
  FConexao.setPassword(FLogin.Password);
  FConexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  return FConexao.open();
}

bool Connection::SemTabelas() {
  QSqlQuery query(FConexao);
  return query.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) &&
         query.next() && query.value(0).toInt() == 0;
}

bool Connection::ConectarAoBanco() {
  PrepareEmbeddedFirebird();
  FConexao.close();
  FBancoCriado = false;
  FArquivoNovo = false;
  FLocal = DatabaseLocation();
  FLogin = LoadDatabaseLogin();
  const bool servidor = IsServerLocation(FLocal);

  if (!servidor && !QFileInfo::exists(FLocal)) {
    const QString folder = QFileInfo(FLocal).absolutePath();
    if (!QDir().mkpath(folder)) {
      return Falhar(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    }
    if (!Criar()) return false;
  }

  if (!Abrir()) {
    const QString reason = DriverText(FConexao.lastError());
    // A server cannot be asked whether the file exists; its answer to the
    // connection says so. Only a caller that fills new databases creates one.
    if (servidor && !FBancoCriado && FOnBancoCriado && IsMissingDatabaseError(reason)) {
      if (!Criar()) return false;
      if (Abrir()) return Preencher();
    }
    const QString failure = FBancoCriado ? DriverText(FConexao.lastError()) : reason;
    if (FBancoCriado) Descartar();
    return Falhar(failure);
  }
  // A database made empty by hand (or by a server's administrator) is
  // filled like a new one.
  if (!FBancoCriado && FOnBancoCriado && SemTabelas()) FBancoCriado = true;
  return Preencher();
}

bool Connection::Preencher() {
  if (!FBancoCriado) return true;
  QString reason;
  if (FOnBancoCriado) {
    try {
      FOnBancoCriado(*this);
    } catch (const std::exception& error) {
      reason = QString::fromUtf8(error.what());
    }
  }
  if (reason.isNull()) {
    // From now on every commit is on disk before it returns. The engine
    // reads the setting when a connection opens, so this connection is
    // opened again to write the safe way too.
    try {
      SetForcedWrites(FLocal, FLogin, true);
      FConexao.close();
      if (!Abrir()) reason = DriverText(FConexao.lastError());
    } catch (const EDatabaseError& error) {
      reason = error.Text();
    }
  }
  if (!reason.isNull()) {
    // A half-filled database would be taken for a good one at the next start.
    Descartar();
    FMostrarErro(QString::fromUtf8(kMensagemFalhaConexao),
                 ExplicarFalhaGravacao(HidePassword(reason, FLogin), FLocal));
    return false;
  }
  return true;
}

std::int32_t Connection::GerarCodigo(const QString& generatorName) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
  if (!identifier.match(generatorName).hasMatch()) {
    throw EDatabaseError(QStringLiteral("Nome de gerador inválido: \"%1\"").arg(generatorName));
  }
  QSqlQuery query(FConexao);
  if (!query.exec(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generatorName)) || !query.next()) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  const qlonglong value = query.value(0).toLongLong();
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
    throw EDatabaseError(
        QStringLiteral("O gerador %1 passou do maior código possível (%2).").arg(generatorName).arg(value));
  }
  return static_cast<std::int32_t>(value);
}

void Connection::ExecutarComando(const QString& command, const QVariantList& values) {
  QSqlQuery query(FConexao);
  if (!query.prepare(command)) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
}

void Connection::ExecutarScript(const QString& fileName) { ostrelina::ExecutarScript(FConexao, fileName); }

QString Connection::RecuperarInfoBD() {
  QSqlQuery query(FConexao);
  if (!query.exec(QStringLiteral("SELECT FIRST 1 VERSAO FROM OSTRELINA_INI"))) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  if (!query.next()) return QString();
  return query.value(0).toString().trimmed();
}

void Connection::GravarEmTransacao(const std::vector<SaveStage>& etapas) {
  if (!FConexao.transaction()) {
    throw EDatabaseError(DriverText(FConexao.lastError()));
  }
  auto rollBack = [this](const QString& reason) {
    if (!FConexao.rollback()) {
      throw EDatabaseError(reason + QStringLiteral("\nA transação não pôde ser desfeita: ") +
                           DriverText(FConexao.lastError()));
    }
  };
  for (const SaveStage& etapa : etapas) {
    try {
      etapa.Aplicar(FConexao);
    } catch (const std::exception& error) {
      rollBack(QString::fromUtf8(error.what()));
      throw;
    } catch (...) {
      rollBack(etapa.Nome);
      throw;
    }
  }
  if (!FConexao.commit()) {
    const QString reason = DriverText(FConexao.lastError());
    rollBack(reason);
    throw EDatabaseError(reason);
  }
}

}  // namespace ostrelina
