#include "ui/charts/nice_scale.h"

#include <algorithm>
#include <cmath>

namespace ostrelina {

double NiceTickStep(double min, double max, int wantedTicks) {
  const double span = std::abs(max - min);
  if (!std::isfinite(span) || span <= 0) return 1;
  const double raw = span / std::max(1, wantedTicks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 2.5 ? 2.5 : fraction <= 5 ? 5 : 10;
  return nice * power;
}

}  // namespace ostrelina
