#pragma once
// Angles in decimal degrees shown as degrees, minutes and seconds. The
// hemisphere is kept on its own: a latitude of -0.5 has 0 whole degrees,
// and only the sign says it lies south of the equator.

#include <QString>

namespace ostrelina {

struct DegreesMinutesSeconds {
  bool Negativo = false;  // south or west
  int Grau = 0;
  int Minutos = 0;
  double Segundos = 0;
};

class LatitudeLongitude {
public:
  // "22º 30' 0\"" with a leading "-" for south/west, also below one degree.
  static QString FormatarLatitudeLongitude(double decimal);
  static DegreesMinutesSeconds RetornarLatitudeLongitudeString(double decimal);
  // Degrees, minutes and seconds back to decimal degrees; `negativo` (or a
  // negative number of degrees) gives a south/west angle.
  static double RetornarLatitudeLongitudeDecimal(int grau, int minutos, double segundos, bool negativo = false);
};

}  // namespace ostrelina
