/*
 * Turns coordinates into a map address and opens it. The replaceable opener lives in a
 * function-local static; when it is empty, the desktop's URL handler is used. The pattern is read
 * from the settings file on every call, so a changed setting applies without restarting.
 */
#include "app/library/map_link.h"

#include <QDesktopServices>
#include <QSettings>

#include "data/database_login.h"

namespace ostrelina {
namespace {

MapOpener& CurrentOpener() {
  static MapOpener opener;
  return opener;
}

}  // namespace

QUrl MapAddress(double latitude, double longitude) {
  const QSettings settings(DatabaseSettingsFile(), QSettings::IniFormat);
  QString pattern = settings.value(QStringLiteral("Mapa/Endereco")).toString().trimmed();
  if (pattern.isEmpty()) pattern = QString::fromLatin1(kDefaultMapAddress);
  // Five decimals with "." regardless of locale: -23.5 becomes "-23.50000". `replace` fills every
  // occurrence of a placeholder.
  pattern.replace(QStringLiteral("{lat}"), QString::number(latitude, 'f', 5));
  pattern.replace(QStringLiteral("{lon}"), QString::number(longitude, 'f', 5));
  return QUrl(pattern);
}

MapOpener SetMapOpener(MapOpener opener) {
  MapOpener previous = std::move(CurrentOpener());
  CurrentOpener() = std::move(opener);
  return previous;
}

bool OpenMap(double latitude, double longitude) {
  const QUrl address = MapAddress(latitude, longitude);
  if (CurrentOpener()) return CurrentOpener()(address);
  return QDesktopServices::openUrl(address);
}

}  // namespace ostrelina
