#pragma once
// Where the database lives: "Calvora Ostrelina/BD/OSTRELINA.FDB" in this
// user's data folder, unless the environment variable OSTRELINA_DB names
// another file or a team's server database ("host:/path").

#include <QString>

namespace ostrelina {

// The database location to connect to. Throws Exception
// "Diretório \"Dados de aplicativos\" não Encontrado" when OSTRELINA_DB is
// unset and the system has no data folder.
QString DatabaseLocation();

// True when the location names a database on a Firebird server
// ("host:/path", "host/port:/path" or "inet://host/path") rather than a file
// this process opens itself. A one-letter prefix is a drive, not a host.
bool IsServerLocation(const QString& location);

}  // namespace ostrelina
