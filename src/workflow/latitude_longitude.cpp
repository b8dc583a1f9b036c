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
  g.Segundos = (r - g.Minutos) * 60;
  // Rounding of the input may leave 59.99999 seconds: carry it.
  if (g.Segundos > 59.9995) {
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

}  // namespace ostrelina
