#pragma once
// The one formatting object for numbers shown to people or written to the
// system's text files "with locale separators". Its default is Portuguese
// (Brazil): decimal comma, thousands dot. Front ends may install another.

#include <string>
#include <string_view>

namespace ostrelina {

class NumberFormat {
public:
  constexpr NumberFormat(char decimalSeparator, char thousandsSeparator)
      : decimal_(decimalSeparator), thousands_(thousandsSeparator) {}

  static constexpr NumberFormat BrazilianPortuguese() { return {',', '.'}; }
  static constexpr NumberFormat Plain() { return {'.', ','}; }

  // The process-wide format, Portuguese (Brazil) unless a front end set another.
  static const NumberFormat& Current();
  static void SetCurrent(const NumberFormat& format);

  char DecimalSeparator() const { return decimal_; }
  char ThousandsSeparator() const { return thousands_; }

  // The default float text: the shortest form with up to `precision`
  // significant digits, fixed notation while the integer part has at most
  // `precision` digits and |x| >= 1e-5, otherwise "1,5E-6" style.
  std::string General(double value, int precision = 15) const;

  // Number text with thousands separators: rounded to `precision`
  // significant digits and shown with exactly `decimals` decimals.
  std::string Number(double value, int precision, int decimals) const;

  // Reads a float written with this format's decimal separator (a "." is
  // accepted too). Throws std::invalid_argument naming the text otherwise.
  double Parse(std::string_view text) const;

private:
  char decimal_;
  char thousands_;
};

}  // namespace ostrelina
