#include "data/firebird_service.h"

#include <ibase.h>

#include <chrono>
#include <thread>
#include <type_traits>

#include <QFile>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/firebird_environment.h"
#include "data/firebird_status.h"

namespace ostrelina {

static_assert(std::is_same_v<isc_svc_handle, unsigned int>);

namespace {

// The engine waits this long (seconds) for output before answering a
// query, so that a request to stop is seen within about a second.
constexpr char kQueryTimeout = 1;
// The engine takes the answer buffer's size as a 16-bit count.
constexpr int kBufferSize = 32 * 1024;

void AddString(QByteArray& block, char tag, const QByteArray& value) {
  block.push_back(tag);
  block.push_back(char(value.size() & 0xff));
  block.push_back(char((value.size() >> 8) & 0xff));
  block.append(value);
}

void AddShortString(QByteArray& block, char tag, const QByteArray& value) {
  block.push_back(tag);
  block.push_back(char(value.size()));
  block.append(value);
}

void AddInt(QByteArray& block, char tag, quint32 value) {
  block.push_back(tag);
  for (int i = 0; i < 4; ++i) block.push_back(char((value >> (8 * i)) & 0xff));
}

int ReadLength(const char* p) { return int(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), 2)); }

// The host part of a server location ("host", "host/port", "inet://host"),
// empty for a file of this machine.
QString HostPart(const QString& location) {
  if (!IsServerLocation(location)) return {};
  const qsizetype scheme = location.indexOf(QStringLiteral("://"));
  if (scheme >= 0) {
    const qsizetype slash = location.indexOf(QLatin1Char('/'), scheme + 3);
    return slash < 0 ? location : location.left(slash);
  }
  return location.left(location.indexOf(QLatin1Char(':')));
}

}  // namespace

QString FirebirdService::ManagerName(const QString& location) {
  const QString host = HostPart(location);
  if (host.isEmpty()) return QStringLiteral("service_mgr");
  return host + (host.contains(QStringLiteral("://")) ? QStringLiteral("/service_mgr") : QStringLiteral(":service_mgr"));
}

QString FirebirdService::DatabaseName(const QString& location) {
  const QString host = HostPart(location);
  if (host.isEmpty()) return location;
  return location.mid(host.size() + (host.contains(QStringLiteral("://")) ? 0 : 1));
}

FirebirdService::FirebirdService(const QString& location, const DatabaseLogin& login)
    : location_(location), login_(login) {
  PrepareEmbeddedFirebird();
  QByteArray spb;
  spb.push_back(char(isc_spb_version));
  spb.push_back(char(isc_spb_current_version));
  AddShortString(spb, isc_spb_user_name, login.UserName.toUtf8());
  AddShortString(spb, isc_spb_password, login.Password.toUtf8());
  const QByteArray manager = ManagerName(location).toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_svc_handle handle = 0;
  if (isc_service_attach(status, 0, manager.constData(), &handle, static_cast<unsigned short>(spb.size()),
                         spb.constData())) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(status), login));
  }
  handle_ = handle;
}

FirebirdService::~FirebirdService() {
  ISC_STATUS_ARRAY status{};
  isc_svc_handle handle = handle_;
  isc_service_detach(status, &handle);
}

void FirebirdService::Start(const QByteArray& request) {
  ISC_STATUS_ARRAY status{};
  isc_svc_handle handle = handle_;
  if (isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(request.size()), request.constData())) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(status), login_));
  }
}

void FirebirdService::Backup(const QString& backupFile, WorkProgress* progress) {
  QFile out(backupFile);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw EDatabaseError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(backupFile, out.errorString()));
  }
  // The backup comes back through this session ("stdout"), so a server's
  // database is copied to this machine as well.
  QByteArray request;
  request.push_back(char(isc_action_svc_backup));
  AddString(request, isc_spb_dbname, DatabaseName(location_).toUtf8());
  AddString(request, isc_spb_bkp_file, QByteArrayLiteral("stdout"));
  Start(request);

  const char send[] = {char(isc_info_svc_timeout), 4, 0, 0, 0, kQueryTimeout, 0, 0, 0};
  const char items[] = {char(isc_info_svc_to_eof)};
  std::vector<char> buffer(kBufferSize);
  qint64 written = 0;
  // A cancel, or a file that cannot be written, stops the copy but not the
  // engine: its service thread runs on until the backup ends, so the rest is
  // read and dropped before the session is left. Leaving at once pulls the
  // session from under that thread, which brings the engine down later.
  bool cancelled = false;
  QString write_error;
  for (;;) {
    if (!cancelled && progress != nullptr && progress->CancelRequested()) cancelled = true;
    ISC_STATUS_ARRAY status{};
    isc_svc_handle handle = handle_;
    if (isc_service_query(status, &handle, nullptr, sizeof send, send, sizeof items, items, short(buffer.size()),
                          buffer.data())) {
      throw EDatabaseError(HidePassword(FirebirdStatusText(status), login_));
    }
    const char* p = buffer.data();
    if (*p++ != char(isc_info_svc_to_eof)) {
      throw EDatabaseError(QStringLiteral("Resposta inesperada do gerenciador de serviços do banco de dados."));
    }
    const int length = ReadLength(p);
    p += 2;
    if (!cancelled && write_error.isEmpty() && length > 0 && out.write(p, length) != length) {
      write_error = QStringLiteral("Não foi possível gravar \"%1\": %2").arg(backupFile, out.errorString());
    }
    p += length;
    written += length;
    if (progress != nullptr && !cancelled) progress->Report("Copiando o banco de dados", 0, 0);
    // More output waits (truncated), or the engine is still working
    // (timeout); an empty answer that ends the block: the backup is done.
    if (*p == char(isc_info_end) && length == 0) break;
  }
  if (cancelled) throw EAbort();
  if (!write_error.isEmpty()) throw EDatabaseError(write_error);
  if (!out.flush()) {
    throw EDatabaseError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(backupFile, out.errorString()));
  }
  if (written == 0) throw EDatabaseError(QStringLiteral("O banco de dados não gerou a cópia de segurança."));
}

void FirebirdService::Restore(const QString& backupFile, const QString& newDatabase, WorkProgress* progress) {
  QByteArray request;
  request.push_back(char(isc_action_svc_restore));
  AddString(request, isc_spb_bkp_file, QFile::encodeName(backupFile));
  AddString(request, isc_spb_dbname, newDatabase.toUtf8());
  AddInt(request, isc_spb_options, isc_spb_res_create);
  Start(request);
  WaitForEnd(progress, "Reconstruindo o banco de dados");
}

QString FirebirdService::Validate() {
  QByteArray request;
  request.push_back(char(isc_action_svc_repair));
  AddString(request, isc_spb_dbname, DatabaseName(location_).toUtf8());
  // "check_db": report only, mend nothing.
  AddInt(request, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
  try {
    // The embedded engine may have finished by the time the start returns.
    Start(request);
    WaitForEnd(nullptr, std::string());
  } catch (const EDatabaseError& found) {
    // What the validation finds ends the service with its summary.
    if (found.Text().contains(QStringLiteral("Summary of validation errors"))) return found.Text();
    throw;
  }
  WaitForThreadEnd();
  return {};
}

void FirebirdService::WaitForThreadEnd() {
  // The engine says a clean validation has ended a moment before its
  // thread is done with the session; leaving at once can pull the session
  // from under it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void FirebirdService::WaitForEnd(WorkProgress* progress, const std::string& step) {
  const char send[] = {char(isc_info_svc_timeout), 4, 0, 0, 0, kQueryTimeout, 0, 0, 0};
  std::vector<char> buffer(kBufferSize);
  auto query = [&](char item) {
    ISC_STATUS_ARRAY status{};
    isc_svc_handle handle = handle_;
    if (isc_service_query(status, &handle, nullptr, sizeof send, send, 1, &item, short(buffer.size()),
                          buffer.data())) {
      throw EDatabaseError(HidePassword(FirebirdStatusText(status), login_));
    }
    if (buffer[0] != item) {
      throw EDatabaseError(QStringLiteral("Resposta inesperada do gerenciador de serviços do banco de dados."));
    }
  };
  // A cancel is kept until the engine has ended the service: leaving the
  // session while its thread still works brings the engine down later.
  bool cancelled = false;
  auto note_cancel = [&] {
    if (!cancelled && progress != nullptr && progress->CancelRequested()) cancelled = true;
  };
  // Its output, up to the empty line that ends it...
  for (;;) {
    note_cancel();
    query(char(isc_info_svc_line));
    const int length = ReadLength(buffer.data() + 1);
    if (progress != nullptr && !cancelled && !step.empty()) progress->Report(step, 0, 0);
    if (length == 0 && buffer[3] != char(isc_info_svc_timeout)) break;
  }
  // ...and until the engine says the service has ended: the session is not
  // left while the engine still works on the database.
  for (;;) {
    note_cancel();
    query(char(isc_info_svc_running));
    if (isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(buffer.data() + 1), 4) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (cancelled) throw EAbort();
}

}  // namespace ostrelina
