#include "common/currency.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace ostrelina {

Currency Currency::FromScaled(long double tenThousandths) {
  if (!std::isfinite(tenThousandths) ||
      std::fabs(tenThousandths) >= 9.2e18L) {
    throw std::range_error("Valor monetário fora da faixa permitida");
  }
  // nearbyint follows the current rounding mode, which is round-to-nearest-even
  // unless someone changed it; force it so the result never depends on that.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyint(tenThousandths);
  std::fesetround(saved);
  return FromRaw(static_cast<std::int64_t>(rounded));
}

Currency Currency::FromDouble(double value) {
  return FromScaled(static_cast<long double>(value) * kScale);
}

Currency operator*(Currency a, double factor) {
  return Currency::FromScaled(static_cast<long double>(a.raw_) * factor);
}

std::string Currency::ToPlainString() const {
  const std::int64_t whole = raw_ / kScale;
  std::int64_t frac = raw_ % kScale;
  if (frac < 0) frac = -frac;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld.%04lld", (raw_ < 0 && whole == 0) ? "-" : "",
                static_cast<long long>(whole), static_cast<long long>(frac));
  return buf;
}

}  // namespace ostrelina
