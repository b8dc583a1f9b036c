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

DatabaseLogin LoadDatabaseLogin() {
  return {Setting("OSTRELINA_DB_USER", "BancoDeDados/Usuario", kDefaultDatabaseUser),
          Setting("OSTRELINA_DB_PASSWORD", "BancoDeDados/Senha", kDefaultDatabasePassword)};
}

QString HidePassword(const QString& text, const DatabaseLogin& login) {
  const QString& password = login.Password;
  if (password.isEmpty()) return text;
  // Only the password as a whole value: where a connection text holds it,
  // it stands between separators ("sysdba/secret", "password=secret;"). A
  // short password inside a word ("a" in "operation") is left alone, so
  // the message stays readable and does not show where the password is.
  const auto partOfWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
  QString hidden;
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(password); at >= 0; at = text.indexOf(password, at + 1)) {
    const qsizetype end = at + password.size();
    const bool starts = at == 0 || !partOfWord(text[at - 1]);
    const bool ends = end == text.size() || !partOfWord(text[end]);
    if (at < from || !starts || !ends) continue;
    hidden += text.mid(from, at - from) + QStringLiteral("****");
    from = end;
  }
  return hidden + text.mid(from);
}

}  // namespace ostrelina
