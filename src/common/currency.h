#pragma once
// Money as a fixed-point count of ten-thousandths (four decimals), the way
// prices, costs and revenues are kept throughout the system. Made from a float
// it rounds half to even, so repeated conversions do not drift upwards.

#include <compare>
#include <cstdint>
#include <string>

namespace ostrelina {

class Currency {
public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;

  // Exact construction from the raw count of ten-thousandths.
  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // Rounds to the nearest ten-thousandth, ties to even. Throws std::range_error
  // for NaN, infinities and values beyond the 64-bit range.
  static Currency FromDouble(double value);
  // Rounds a value already expressed in ten-thousandths, ties to even.
  static Currency FromScaled(long double tenThousandths);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }

  constexpr Currency operator-() const { return FromRaw(-raw_); }
  constexpr Currency& operator+=(Currency other) { raw_ += other.raw_; return *this; }
  constexpr Currency& operator-=(Currency other) { raw_ -= other.raw_; return *this; }
  friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
  friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
  // Scaling by a quantity (head, kg, days) rounds the product half to even.
  friend Currency operator*(Currency a, double factor);
  friend Currency operator*(double factor, Currency a) { return a * factor; }
  friend constexpr auto operator<=>(Currency, Currency) = default;

  // Plain text with "." and four decimals, for files and SQL literals.
  std::string ToPlainString() const;

private:
  std::int64_t raw_ = 0;
};

}  // namespace ostrelina
