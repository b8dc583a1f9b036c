#include "data/database_location.h"

#include <QStandardPaths>

#include "common/sim_exceptions.h"

namespace ostrelina {

QString DatabaseLocation() {
  const QString fromEnvironment = qEnvironmentVariable("OSTRELINA_DB");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataFolder.isEmpty()) {
    throw Exception("Diretório \"Dados de aplicativos\" não Encontrado");
  }
  return dataFolder + QStringLiteral("/Calvora Ostrelina/BD/OSTRELINA.FDB");
}

bool IsServerLocation(const QString& location) {
  if (location.contains(QStringLiteral("://"))) return true;
  const qsizetype colon = location.indexOf(QLatin1Char(':'));
  if (colon <= 1) return false;  // no host, or a drive letter
  const QString host = location.left(colon);
  return !host.contains(QLatin1Char('\\')) && !host.startsWith(QLatin1Char('/')) &&
         !host.startsWith(QLatin1Char('.'));
}

}  // namespace ostrelina
