#pragma once
// Calendar dates as day numbers counted from 30 December 1899 (the fraction
// is the time of day). A run's date is its initial date plus simulated time.

#include <chrono>
#include <string>

namespace ostrelina {

using DateTime = double;

// Day number of 30 Dec 1899 relative to the Unix epoch (1 Jan 1970 = 25569).
inline constexpr int kUnixEpochDayNumber = 25569;

DateTime EncodeDate(int year, unsigned month, unsigned day);
std::chrono::year_month_day ToCalendarDate(DateTime date);
DateTime FromCalendarDate(std::chrono::year_month_day ymd);

// Day of the year of the date, 1 for 1 January.
int DayOfTheYear(DateTime date);

// ISO 8601 text "yyyy-mm-dd" of the date part, and back. ParseIsoDate throws
// std::invalid_argument for text that is not a valid calendar date.
std::string FormatIsoDate(DateTime date);
DateTime ParseIsoDate(const std::string& text);

// "dd/mm/yyyy", the way dates are shown to Brazilian users.
std::string FormatBrazilianDate(DateTime date);

}  // namespace ostrelina
