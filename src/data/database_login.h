#pragma once
// The database login. Each value comes from the environment
// (OSTRELINA_DB_USER, OSTRELINA_DB_PASSWORD), else from the settings file
// "Calvora Ostrelina/Ostrelina.ini" in this user's configuration folder
// (group [BancoDeDados], keys Usuario and Senha), else from the fixed
// defaults. The password is never printed, logged or put into a message.

#include <QString>

namespace ostrelina {

struct DatabaseLogin {
  QString UserName;
  QString Password;
};

inline const char* const kDefaultDatabaseUser = "sysdba";
inline const char* const kDefaultDatabasePassword = "quivbrond";

// The settings file the login is read from.
QString DatabaseSettingsFile();

DatabaseLogin LoadDatabaseLogin();

// The text with the login's password masked wherever it stands as a whole
// value (between separators, not inside a word), for error texts that reach
// a person.
QString HidePassword(const QString& text, const DatabaseLogin& login);

}  // namespace ostrelina
