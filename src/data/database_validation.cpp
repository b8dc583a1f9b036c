#include "data/database_validation.h"

#include <ibase.h>

#include <atomic>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "data/database_error.h"
#include "data/database_parameter_block.h"
#include "data/database_schema.h"
#include "data/firebird_environment.h"
#include "data/firebird_service.h"
#include "data/firebird_status.h"

namespace ostrelina {

namespace {

// The on-disk structure this engine writes and reads (Firebird 3).
constexpr int kEngineOds = 12;

// The engine's names of the parts it counts, as the person reads them.
struct ErrorKind {
  const char* Engine;
  const char* Kind;
};

constexpr ErrorKind kErrorKinds[] = {
    {"database page", "páginas do banco de dados"}, {"record level", "registros"},
    {"blob page", "páginas de blobs"},               {"data page", "páginas de dados"},
    {"index page", "páginas de índices"},            {"pointer page", "páginas de ponteiros"},
    {"transaction page", "páginas de transações"},
};

// The engine's failure, said in Portuguese where the program knows what it
// means for the person.
QString Explained(const QString& engineText) {
  if (engineText.contains(QStringLiteral("secondary server attachments cannot validate"))) {
    return QStringLiteral(
        "O banco de dados está aberto em outro programa (o Ostrelina ou outro ostrelina-cli). Feche-o e tente "
        "de novo.");
  }
  if (engineText.contains(QStringLiteral("is not a valid database"))) {
    return QStringLiteral("O arquivo não é um banco de dados do Firebird.");
  }
  if (engineText.contains(QStringLiteral("unsupported on-disk structure"))) {
    return QStringLiteral("O banco de dados é de um formato que esta versão do Firebird não abre.\n") + engineText;
  }
  return engineText;
}

// A native attachment, detached when it goes.
class Attachment {
public:
  Attachment(const QString& location, const DatabaseLogin& login, const DatabaseParameterBlock& dpb) : login_(login) {
    PrepareEmbeddedFirebird();
    const QByteArray name = location.toUtf8();
    ISC_STATUS_ARRAY status{};
    if (isc_attach_database(status, 0, name.constData(), &handle_, short(dpb.Bytes().size()),
                            dpb.Bytes().constData())) {
      throw EDatabaseError(Explained(HidePassword(FirebirdStatusText(status), login)));
    }
  }
  ~Attachment() {
    ISC_STATUS_ARRAY status{};
    if (handle_) isc_detach_database(status, &handle_);
  }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  // The numeric answers of the engine to `items`, in their order.
  std::vector<long long> Info(const std::vector<ISC_UCHAR>& items) {
    std::vector<char> request(items.begin(), items.end());
    request.push_back(char(isc_info_end));
    char buffer[1024];
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &handle_, short(request.size()), request.data(), sizeof buffer, buffer)) {
      throw EDatabaseError(HidePassword(FirebirdStatusText(status), login_));
    }
    std::vector<long long> values(items.size(), 0);
    const char* p = buffer;
    while (p < buffer + sizeof buffer && *p != char(isc_info_end)) {
      const auto item = static_cast<ISC_UCHAR>(*p++);
      const int length = int(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), 2));
      p += 2;
      if (item == isc_info_truncated || item == isc_info_error) break;
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) values[i] = isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), short(length));
      }
      p += length;
    }
    return values;
  }

private:
  DatabaseLogin login_;
  isc_db_handle handle_ = 0;
};

// A Qt connection of its own on a database, for one question, removed
// when it goes.
class OwnConnection {
public:
  OwnConnection(const QString& location, const DatabaseLogin& login) {
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("OstrelinaVerificacao%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    db.setDatabaseName(location);
    db.setUserName(login.UserName);
    db.setPassword(login.Password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
      const QString reason = Explained(HidePassword(db.lastError().text(), login));
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name_);
      throw EDatabaseError(reason);
    }
  }
  ~OwnConnection() {
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
  QString name_;
};

}  // namespace

bool ValidationReport::Clean() const { return Problems() == 0; }

long long ValidationReport::Problems() const {
  long long total = 0;
  for (const Count& count : Counts) total += count.Problems();
  return total;
}

ValidationReport ValidateDatabase(const QString& location, const DatabaseLogin& login) {
  QString summary;
  try {
    summary = FirebirdService(location, login).Validate();
  } catch (const EDatabaseError& error) {
    throw EDatabaseError(Explained(error.Text()));
  }
  // "Number of data page errors : 2", "Number of database page warnings : 1"
  static const QRegularExpression line(QStringLiteral("Number of (.+) (errors|warnings)\\s*:\\s*(\\d+)"));
  ValidationReport report;
  for (const ErrorKind& kind : kErrorKinds) report.Counts.push_back({QString::fromUtf8(kind.Kind), 0, 0});
  bool understood = summary.isEmpty();
  for (auto match = line.globalMatch(summary); match.hasNext();) {
    const auto m = match.next();
    const long long count = m.captured(3).toLongLong();
    size_t i = 0;
    while (i < std::size(kErrorKinds) && m.captured(1).trimmed() != QLatin1String(kErrorKinds[i].Engine)) ++i;
    if (i == std::size(kErrorKinds)) {
      report.Counts.push_back({m.captured(1).trimmed(), 0, 0});
    }
    ValidationReport::Count& c = report.Counts[i];
    (m.captured(2) == QLatin1String("errors") ? c.Errors : c.Warnings) += count;
    understood = true;
  }
  // A summary in words the program does not know still means "not clean".
  if (!understood) report.Counts.push_back({QStringLiteral("banco de dados (sem detalhes do Firebird)"), 1, 0});
  return report;
}

void CheckUsableDatabase(const QString& file, const DatabaseLogin& login) {
  try {
    Attachment attachment(file, login, DatabaseParameterBlock(login));
    const long long ods = attachment.Info({isc_info_ods_version}).front();
    if (ods != kEngineOds) {
      throw Exception(QStringLiteral("O banco de dados é do formato %1, e esta versão do Firebird usa o formato %2.")
                          .arg(ods)
                          .arg(kEngineOds)
                          .toStdString());
    }
  } catch (const EDatabaseError& error) {
    throw Exception(error.Text().toStdString());
  }
  QString version;
  try {
    OwnConnection connection(file, login);
    QSqlQuery query(connection.Database());
    if (!query.exec(QStringLiteral("SELECT FIRST 1 VERSAO FROM OSTRELINA_INI"))) {
      throw Exception("O banco de dados não é do Ostrelina: não tem a tabela OSTRELINA_INI.");
    }
    if (query.next()) version = query.value(0).toString().trimmed();
  } catch (const EDatabaseError& error) {
    throw Exception(error.Text().toStdString());
  }
  if (version != QString::fromLatin1(kVersaoBancoEsperada)) {
    throw Exception(QStringLiteral("O banco de dados é da versão \"%1\", e esta versão do sistema usa a versão \"%2\".")
                        .arg(version, QString::fromLatin1(kVersaoBancoEsperada))
                        .toStdString());
  }
}

bool DatabaseInUseByOthers(const QString& location, const DatabaseLogin& login) {
  OwnConnection connection(location, login);
  QSqlQuery query(connection.Database());
  if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                 "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0")) ||
      !query.next()) {
    throw EDatabaseError(query.lastError().text());
  }
  return query.value(0).toLongLong() > 0;
}

}  // namespace ostrelina
