#include "data/database_creation.h"

#include <ibase.h>

#include <QStringList>

#include "data/database_error.h"
#include "data/firebird_environment.h"

namespace ostrelina {

namespace {

// A text as an SQL string literal: quotes doubled.
QString Quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString StatusText(const ISC_STATUS* status) {
  QStringList lines;
  char buffer[1024];
  const ISC_STATUS* cursor = status;
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
    lines << QString::fromLocal8Bit(buffer);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void CreateFirebirdDatabase(const QString& location, const TDatabaseLogin& login) {
  PrepareEmbeddedFirebird();
  const QString statement = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                           "DEFAULT CHARACTER SET UTF8")
                                .arg(Quoted(location), Quoted(login.UserName), Quoted(login.Password));
  const QByteArray text = statement.toUtf8();

  ISC_STATUS_ARRAY status{};
  isc_db_handle database = 0;
  isc_tr_handle transaction = 0;
  if (isc_dsql_execute_immediate(status, &database, &transaction, 0, text.constData(), 3, nullptr)) {
    throw EDatabaseError(HidePassword(StatusText(status), login));
  }
  ISC_STATUS_ARRAY detachStatus{};
  if (isc_detach_database(detachStatus, &database)) {
    throw EDatabaseError(HidePassword(StatusText(detachStatus), login));
  }
}

}  // namespace ostrelina
