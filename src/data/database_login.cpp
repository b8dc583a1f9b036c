#include "data/database_login.h"

#include <QSettings>
#include <QStandardPaths>

namespace ostrelina {

namespace {

QString Setting(const char* environmentName, const char* key, const char* fallback) {
  const QString fromEnvironment = qEnvironmentVariable(environmentName);
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QSettings settings(DatabaseSettingsFile(), QSettings::IniFormat);
  const QString fromFile = settings.value(QString::fromLatin1(key)).toString();
  if (!fromFile.isEmpty()) return fromFile;
  return QString::fromLatin1(fallback);
}

}  // namespace

QString DatabaseSettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Calvora Ostrelina/Ostrelina.ini");
}

TDatabaseLogin LoadDatabaseLogin() {
  return {Setting("OSTRELINA_DB_USER", "BancoDeDados/Usuario", kDefaultDatabaseUser),
          Setting("OSTRELINA_DB_PASSWORD", "BancoDeDados/Senha", kDefaultDatabasePassword)};
}

QString HidePassword(const QString& text, const TDatabaseLogin& login) {
  if (login.Password.isEmpty()) return text;
  QString hidden = text;
  hidden.replace(login.Password, QStringLiteral("****"));
  return hidden;
}

}  // namespace ostrelina
