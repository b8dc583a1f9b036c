#include "data/data_conexao.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "data/database_creation.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/firebird_environment.h"
#include "data/sql_script.h"
#include "kernel/sim_exceptions.h"
#include "kernel/user_interaction.h"

namespace ostrelina {

namespace {

TdtmdlConexao* gInstance = nullptr;

QString DriverText(const QSqlError& error) { return error.text(); }

}  // namespace

TdtmdlConexao::TdtmdlConexao() {
  if (gInstance != nullptr) {
    throw Exception("A conexão com o banco de dados já foi criada.");
  }
  FConexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::fromLatin1(kConnectionName));
  FMostrarErro = [](const QString& message, const QString& detail) {
    CurrentUserInteraction().ShowError((message + QLatin1Char('\n') + detail).toStdString());
  };
  gInstance = this;
}

TdtmdlConexao::~TdtmdlConexao() {
  FConexao.close();
  FConexao = QSqlDatabase();
  QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
  gInstance = nullptr;
}

TdtmdlConexao* TdtmdlConexao::Instance() { return gInstance; }

bool TdtmdlConexao::Conectado() const { return FConexao.isOpen(); }

bool TdtmdlConexao::Falhar(const QString& detail) {
  FMostrarErro(QString::fromUtf8(kMensagemFalhaConexao), HidePassword(detail, FLogin));
  return false;
}

bool TdtmdlConexao::ConectarAoBanco() {
  PrepareEmbeddedFirebird();
  FConexao.close();
  FBancoCriado = false;
  FLocal = DatabaseLocation();
  FLogin = LoadDatabaseLogin();

  if (!IsServerLocation(FLocal) && !QFileInfo::exists(FLocal)) {
    const QString folder = QFileInfo(FLocal).absolutePath();
    if (!QDir().mkpath(folder)) {
      return Falhar(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    }
    try {
      CreateFirebirdDatabase(FLocal, FLogin);
    } catch (const EDatabaseError& error) {
      return Falhar(error.Text());
    }
    FBancoCriado = true;
  }

  FConexao.setDatabaseName(FLocal);
  FConexao.setUserName(FLogin.UserName);
  FConexao.setPassword(FLogin.Password);
  FConexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (!FConexao.open()) {
    const QString reason = DriverText(FConexao.lastError());
    if (FBancoCriado) QFile::remove(FLocal);
    return Falhar(reason);
  }

  if (FBancoCriado && FOnBancoCriado) {
    QString reason;
    try {
      FOnBancoCriado(*this);
    } catch (const std::exception& error) {
      reason = QString::fromUtf8(error.what());
    }
    if (!reason.isNull()) {
      // A half-filled database would be taken for a good one at the next start.
      FConexao.close();
      QFile::remove(FLocal);
      return Falhar(reason);
    }
  }
  return true;
}

std::int32_t TdtmdlConexao::GerarCodigo(const QString& generatorName) {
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

void TdtmdlConexao::ExecutarComando(const QString& command, const QVariantList& values) {
  QSqlQuery query(FConexao);
  if (!query.prepare(command)) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
}

void TdtmdlConexao::ExecutarScript(const QString& fileName) { ostrelina::ExecutarScript(FConexao, fileName); }

QString TdtmdlConexao::RecuperarInfoBD() {
  QSqlQuery query(FConexao);
  if (!query.exec(QStringLiteral("SELECT FIRST 1 VERSAO FROM OSTRELINA_INI"))) {
    throw EDatabaseError(DriverText(query.lastError()));
  }
  if (!query.next()) return QString();
  return query.value(0).toString().trimmed();
}

void TdtmdlConexao::GravarEmTransacao(const std::vector<TEtapaGravacao>& etapas) {
  if (!FConexao.transaction()) {
    throw EDatabaseError(DriverText(FConexao.lastError()));
  }
  auto rollBack = [this](const QString& reason) {
    if (!FConexao.rollback()) {
      throw EDatabaseError(reason + QStringLiteral("\nA transação não pôde ser desfeita: ") +
                           DriverText(FConexao.lastError()));
    }
  };
  for (const TEtapaGravacao& etapa : etapas) {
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
