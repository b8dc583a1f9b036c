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

  // Seconds are kept to hundredths, finer than the five decimals a stored
  // coordinate has (1e-5 degree is 0.036 second), so degrees, minutes and
  // seconds taken from a stored value give that value back exactly.
  static constexpr int kSecondsDecimals = 2;
  static constexpr int kStoredDecimals = 5;
  // Degrees, minutes and seconds to the signed decimal degrees a farm or a
  // station stores (rounded to its five decimals); `southOrWest` gives the
  // sign, also for 0 whole degrees, and 0 is neither.
  static double StoredDegrees(int degrees, int minutes, double seconds, bool southOrWest);
  // Why an angle cannot be stored, or an empty text: degrees beyond
  // `maxDegrees` (90 for a latitude, 180 for a longitude, the whole angle
  // included), negative parts, minutes or seconds of 60 or more. `what` is
  // "latitude" or "longitude".
  static QString CheckAngle(int degrees, int minutes, double seconds, int maxDegrees, const QString& what);
};

}  // namespace ostrelina
