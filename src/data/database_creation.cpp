#include "data/database_creation.h"

#include <ibase.h>


#include "data/database_error.h"
#include "data/database_parameter_block.h"
#include "data/firebird_status.h"
#include "data/firebird_environment.h"

namespace ostrelina {

namespace {

// A text as an SQL string literal: quotes doubled.
QString Quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

}  // namespace

void SetForcedWrites(const QString& location, const DatabaseLogin& login, bool on) {
  PrepareEmbeddedFirebird();
  DatabaseParameterBlock dpb(login);
  dpb.AddByte(isc_dpb_force_write, on ? 1 : 0);
  const QByteArray name = location.toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle database = 0;
  if (isc_attach_database(status, 0, name.constData(), &database, short(dpb.Bytes().size()),
                          dpb.Bytes().constData())) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(status), login));
  }
  ISC_STATUS_ARRAY detachStatus{};
  if (isc_detach_database(detachStatus, &database)) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(detachStatus), login));
  }
}

void DropFirebirdDatabase(const QString& location, const DatabaseLogin& login) {
  PrepareEmbeddedFirebird();
  const DatabaseParameterBlock dpb(login);
  const QByteArray name = location.toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle database = 0;
  if (isc_attach_database(status, 0, name.constData(), &database, short(dpb.Bytes().size()),
                          dpb.Bytes().constData()) ||
      isc_drop_database(status, &database)) {
    if (database) {
      ISC_STATUS_ARRAY detachStatus{};
      isc_detach_database(detachStatus, &database);
    }
    throw EDatabaseError(HidePassword(FirebirdStatusText(status), login));
  }
}

void CreateFirebirdDatabase(const QString& location, const DatabaseLogin& login) {
  PrepareEmbeddedFirebird();
  const QString statement = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                           "DEFAULT CHARACTER SET UTF8")
                                .arg(Quoted(location), Quoted(login.UserName), Quoted(login.Password));
  const QByteArray text = statement.toUtf8();

  ISC_STATUS_ARRAY status{};
  isc_db_handle database = 0;
  isc_tr_handle transaction = 0;
  if (isc_dsql_execute_immediate(status, &database, &transaction, 0, text.constData(), 3, nullptr)) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(status), login));
  }
  ISC_STATUS_ARRAY detachStatus{};
  if (isc_detach_database(detachStatus, &database)) {
    throw EDatabaseError(HidePassword(FirebirdStatusText(detachStatus), login));
  }
}

}  // namespace ostrelina
