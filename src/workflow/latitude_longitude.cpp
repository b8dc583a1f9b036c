#include "workflow/latitude_longitude.h"

#include <cmath>

namespace ostrelina {

DegreesMinutesSeconds LatitudeLongitude::RetornarLatitudeLongitudeString(double decimal) {
  DegreesMinutesSeconds g;
  g.Negativo = decimal < 0;
  const double a = std::fabs(decimal);
  g.Grau = static_cast<int>(std::trunc(a));
  const double r = (a - g.Grau) * 60;
  g.Minutos = static_cast<int>(std::trunc(r));
  // Hundredths of a second: the binary fraction of the input may leave
  // 59.99999 seconds, which carries into the minutes.
  const double escala = std::pow(10.0, kSecondsDecimals);
  g.Segundos = std::round((r - g.Minutos) * 60 * escala) / escala;
  if (g.Segundos >= 60) {
    g.Segundos = 0;
    if (++g.Minutos == 60) {
      g.Minutos = 0;
      ++g.Grau;
    }
  }
  return g;
}

QString LatitudeLongitude::FormatarLatitudeLongitude(double decimal) {
  const DegreesMinutesSeconds g = RetornarLatitudeLongitudeString(decimal);
  return QStringLiteral("%1%2º %3' %4\"")
      .arg(g.Negativo ? QStringLiteral("-") : QString())
      .arg(g.Grau)
      .arg(g.Minutos)
      .arg(static_cast<int>(std::trunc(g.Segundos + 1e-6)));
}

double LatitudeLongitude::RetornarLatitudeLongitudeDecimal(int grau, int minutos, double segundos, bool negativo) {
  const double a = std::abs(grau) + minutos / 60.0 + segundos / 3600.0;
  return (negativo || grau < 0) ? -a : a;
}

double LatitudeLongitude::StoredDegrees(int degrees, int minutes, double seconds, bool southOrWest) {
  const double escala = std::pow(10.0, kStoredDecimals);
  const double a = std::round((std::abs(degrees) + minutes / 60.0 + seconds / 3600.0) * escala) / escala;
  return southOrWest && a != 0 ? -a : a;
}

QString LatitudeLongitude::CheckAngle(int degrees, int minutes, double seconds, int maxDegrees, const QString& what) {
  if (degrees < 0 || minutes < 0 || seconds < 0)
    return QStringLiteral("Informe a %1 sem sinal: o hemisfério indica norte ou sul, leste ou oeste.").arg(what);
  if (minutes >= 60) return QStringLiteral("Os minutos da %1 devem ser menores que 60.").arg(what);
  if (seconds >= 60) return QStringLiteral("Os segundos da %1 devem ser menores que 60.").arg(what);
  if (degrees + minutes / 60.0 + seconds / 3600.0 > maxDegrees)
    return QStringLiteral("A %1 deve estar entre 0° e %2°.").arg(what).arg(maxDegrees);
  return {};
}

}  // namespace ostrelina
