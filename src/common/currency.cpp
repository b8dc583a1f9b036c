#include "common/currency.h"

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
  // Half to even, by hand: independent of the floating-point rounding mode
  // and without switching it (this runs every simulated day).
  long double whole = std::floor(tenThousandths);
  const long double fraction = tenThousandths - whole;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return FromRaw(static_cast<std::int64_t>(whole));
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
