#include "common/date_time.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ostrelina {

using namespace std::chrono;

DateTime FromCalendarDate(year_month_day ymd) {
  return static_cast<double>(sys_days{ymd}.time_since_epoch().count() + kUnixEpochDayNumber);
}

DateTime EncodeDate(int y, unsigned m, unsigned d) {
  const year_month_day ymd{year{y}, month{m}, day{d}};
  if (!ymd.ok()) throw std::invalid_argument("Data inválida");
  return FromCalendarDate(ymd);
}

year_month_day ToCalendarDate(DateTime date) {
  const auto dayNumber = static_cast<long>(std::floor(date)) - kUnixEpochDayNumber;
  return year_month_day{sys_days{days{dayNumber}}};
}

int DayOfTheYear(DateTime date) {
  const year_month_day ymd = ToCalendarDate(date);
  const sys_days firstOfYear{ymd.year() / January / 1};
  return static_cast<int>((sys_days{ymd} - firstOfYear).count()) + 1;
}

std::string FormatIsoDate(DateTime date) {
  const year_month_day ymd = ToCalendarDate(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

std::string FormatBrazilianDate(DateTime date) {
  const year_month_day ymd = ToCalendarDate(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
  return buf;
}

DateTime ParseIsoDate(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  char tail = 0;
  // Exactly four digits, a dash, two digits, a dash, two digits: sscanf
  // alone would take "-001-07-01" as the year -1.
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                      std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }) &&
                      std::count(text.begin(), text.end(), '-') == 2;
  if (!shaped || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) {
    throw std::invalid_argument("Data inválida (use aaaa-mm-dd): " + text);
  }
  const year_month_day ymd{year{y}, month{m}, day{d}};
  if (!ymd.ok()) throw std::invalid_argument("Data inválida: " + text);
  return FromCalendarDate(ymd);
}

}  // namespace ostrelina
