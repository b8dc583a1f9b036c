#include "data/connection.h"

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
  conexao_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::fromLatin1(kConnectionName));
  mostrar_erro_ = [](const QString& message, const QString& detail) {
    CurrentUserInteraction().ShowError((message + QLatin1Char('\n') + detail).toStdString());
  };
  gInstance = this;
}

Connection::~Connection() {
  conexao_.close();
  conexao_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
  gInstance = nullptr;
}

Connection* Connection::Instance() { return gInstance; }

bool Connection::Conectado() const { return conexao_.isOpen(); }

bool Connection::Falhar(const QString& detail) {
  mostrar_erro_(QString::fromUtf8(kMensagemFalhaConexao), ExplicarFalhaConexao(HidePassword(detail, login_), local_));
  return false;
}

bool Connection::Criar() {
  try {
    CreateFirebirdDatabase(local_, login_);
  } catch (const EDatabaseError& error) {
    return Falhar(error.Text());
  }
  banco_criado_ = true;
  arquivo_novo_ = true;
  // Filling a new database commits many times: without waiting for the disk
  // at each commit it takes a fraction of the time. Nobody else uses the
  // file yet, and a failure removes it.
  try {
    SetForcedWrites(local_, login_, false);
  } catch (const EDatabaseError& error) {
    Descartar();
    return Falhar(error.Text());
  }
  return true;
}

void Connection::Descartar() {
  conexao_.close();
  // A database found empty belongs to whoever made it: it stays.
  if (!arquivo_novo_) return;
  arquivo_novo_ = false;
  if (!IsServerLocation(local_)) {
    QFile::remove(local_);
    return;
  }
  try {
    DropFirebirdDatabase(local_, login_);
  } catch (const EDatabaseError&) {
    // The reason of the failure that led here is what the person is told.
  }
}

bool Connection::Abrir() {
  conexao_.setDatabaseName(local_);
  conexao_.setUserName(login_.UserName);
  conexao_.setPassword(login_.Password);
  conexao_.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  return conexao_.open();
}

bool Connection::SemTabelas() {
  QSqlQuery query(conexao_);
  return query.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) &&
         query.next() && query.value(0).toInt() == 0;
}

bool Connection::ConectarAoBanco() {
  PrepareEmbeddedFirebird();
  conexao_.close();
  banco_criado_ = false;
  arquivo_novo_ = false;
  local_ = DatabaseLocation();
  login_ = LoadDatabaseLogin();
  const bool servidor = IsServerLocation(local_);

  if (!servidor && !QFileInfo::exists(local_)) {
    const QString folder = QFileInfo(local_).absolutePath();
    if (!QDir().mkpath(folder)) {
      return Falhar(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    }
    if (!Criar()) return false;
  }

  if (!Abrir()) {
    const QString reason = DriverText(conexao_.lastError());
    // A server cannot be asked whether the file exists; its answer to the
    // connection says so. Only a caller that fills new databases creates one.
    if (servidor && !banco_criado_ && on_banco_criado_ && IsMissingDatabaseError(reason)) {
      if (!Criar()) return false;
      if (Abrir()) return Preencher();
    }
    const QString failure = banco_criado_ ? DriverText(conexao_.lastError()) : reason;
    if (banco_criado_) Descartar();
    return Falhar(failure);
  }
  // A database made empty by hand (or by a server's administrator) is
  // filled like a new one.
  if (!banco_criado_ && on_banco_criado_ && SemTabelas()) banco_criado_ = true;
  return Preencher();
}

bool Connection::Preencher() {
  if (!banco_criado_) return true;
  QString reason;
  if (on_banco_criado_) {
    try {
      on_banco_criado_(*this);
    } catch (const std::exception& error) {
      reason = QString::fromUtf8(error.what());
    }
  }
  if (reason.isNull()) {
    // From now on every commit is on disk before it returns. The engine
    // reads the setting when a connection opens, so this connection is
    // opened again to write the safe way too.
    try {
      SetForcedWrites(local_, login_, true);
      conexao_.close();
      if (!Abrir()) reason = DriverText(conexao_.lastError());
    } catch (const EDatabaseError& error) {
      reason = error.Text();
    }
  }
  if (!reason.isNull()) {
    // A half-filled database would be taken for a good one at the next start.
    Descartar();
    mostrar_erro_(QString::fromUtf8(kMensagemFalhaConexao),
                 ExplicarFalhaGravacao(HidePassword(reason, login_), local_));
    return false;
  }
  return true;
}

std::int32_t Connection::GerarCodigo(const QString& generatorName) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
  if (!identifier.match(generatorName).hasMatch()) {
    throw EDatabaseError(QStringLiteral("Nome de gerador inválido: \"%1\"").arg(generatorName));
  }
  QSqlQuery query(conexao_);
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
  QSqlQuery query(conexao_);
  if (!query.prepare(command)) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
}

void Connection::ExecutarScript(const QString& fileName) { ostrelina::ExecutarScript(conexao_, fileName); }

QString Connection::RecuperarInfoBD() {
  QSqlQuery query(conexao_);
  if (!query.exec(QStringLiteral("SELECT FIRST 1 VERSAO FROM OSTRELINA_INI"))) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  if (!query.next()) return QString();
  return query.value(0).toString().trimmed();
}

void Connection::GravarEmTransacao(const std::vector<SaveStage>& etapas) {
  if (gravando_) {
    // Part of the save already under way: its transaction holds these rows.
    for (const SaveStage& etapa : etapas) etapa.Aplicar(conexao_);
    return;
  }
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  };
  if (!conexao_.transaction()) {
    throw EDatabaseError(DriverText(conexao_.lastError()));
  }
  auto rollBack = [this](const QString& reason) {
    if (!conexao_.rollback()) {
      throw EDatabaseError(reason + QStringLiteral("\nA transação não pôde ser desfeita: ") +
                           DriverText(conexao_.lastError()));
    }
  };
  for (const SaveStage& etapa : etapas) {
    try {
      const Running running(gravando_);
      etapa.Aplicar(conexao_);
    } catch (const std::exception& error) {
      rollBack(QString::fromUtf8(error.what()));
      throw;
    } catch (...) {
      rollBack(etapa.Nome);
      throw;
    }
  }
  if (!conexao_.commit()) {
    const QString reason = DriverText(conexao_.lastError());
    rollBack(reason);
    throw EDatabaseError(reason);
  }
}

}  // namespace ostrelina
