#include "common/number_format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ostrelina {
namespace {

NumberFormat& CurrentStorage() {
  static NumberFormat format = NumberFormat::BrazilianPortuguese();
  return format;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value > 0 ? "INF" : "-INF";
}

// |value| = 0.d1d2d3... x 10^pointPos. Empty digits mean zero.
struct DecimalDigits {
  std::string digits;
  int pointPos = 0;
};

// Rounds |value| to `keep` significant digits, ties away from zero (the
// way amounts are rounded for people, not banker's rounding). Trailing zeros
// are removed.
DecimalDigits RoundedDigits(double value, int keepSignificant, int maxDecimals) {
  DecimalDigits d;
  if (value == 0) return d;
  // 41 correctly rounded significant digits are far more than any caller keeps.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.40e", std::fabs(value));
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  d.pointPos = std::atoi(p + 1) + 1;

  const int keep = std::min(keepSignificant,
                            maxDecimals == INT_MAX ? INT_MAX : d.pointPos + maxDecimals);
  if (keep < 0) return {};
  if (keep < static_cast<int>(d.digits.size())) {
    const bool roundUp = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
      int i = keep - 1;
      while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
      } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.pointPos;
      }
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
  return d;
}

// Integer and fraction digits of a rounded number, the fraction padded or
// cut to `decimals` digits (decimals < 0: as many as there are).
void SplitFixed(const DecimalDigits& d, int decimals, std::string& integer, std::string& fraction) {
  const int n = static_cast<int>(d.digits.size());
  integer.clear();
  fraction.clear();
  for (int i = 0; i < d.pointPos; ++i) integer += i < n ? d.digits[static_cast<size_t>(i)] : '0';
  if (integer.empty()) integer.push_back('0');
  for (int i = d.pointPos; i < n; ++i) fraction += i < 0 ? '0' : d.digits[static_cast<size_t>(i)];
  if (decimals >= 0) fraction.resize(static_cast<size_t>(decimals), '0');
}

}  // namespace

const NumberFormat& NumberFormat::Current() { return CurrentStorage(); }
void NumberFormat::SetCurrent(const NumberFormat& format) { CurrentStorage() = format; }

std::string NumberFormat::General(double value, int precision) const {
  if (!std::isfinite(value)) return NonFinite(value);
  const DecimalDigits d = RoundedDigits(value, precision, INT_MAX);
  if (d.digits.empty()) return "0";
  std::string out = value < 0 ? "-" : "";
  if (d.pointPos <= precision && std::fabs(value) >= 1e-5) {
    std::string integer, fraction;
    SplitFixed(d, -1, integer, fraction);
    out += integer;
    if (!fraction.empty()) out += decimal_ + fraction;
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += decimal_ + d.digits.substr(1);
  out += 'E' + std::to_string(d.pointPos - 1);
  return out;
}

std::string NumberFormat::Number(double value, int precision, int decimals) const {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value != 0 && std::floor(std::log10(std::fabs(value))) + 1 > precision) {
    return General(value, precision);
  }
  const DecimalDigits d = RoundedDigits(value, precision, decimals);
  std::string integer, fraction;
  SplitFixed(d, decimals, integer, fraction);
  std::string out = (value < 0 && !d.digits.empty()) ? "-" : "";
  const int len = static_cast<int>(integer.size());
  for (int i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out += thousands_;
    out += integer[static_cast<size_t>(i)];
  }
  if (!fraction.empty()) out += decimal_ + fraction;
  return out;
}

double NumberFormat::Parse(std::string_view text) const {
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  std::string normal = first == std::string_view::npos ? std::string()
                                                       : std::string(text.substr(first, last - first + 1));
  for (char& c : normal) {
    if (c == decimal_) c = '.';
  }
  const bool looksNumeric = !normal.empty() &&
      normal.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (looksNumeric) {
    char* end = nullptr;
    const double v = std::strtod(normal.c_str(), &end);
    if (end && *end == '\0') return v;
  }
  throw std::invalid_argument("'" + std::string(text) + "' não é um valor numérico válido");
}

}  // namespace ostrelina
