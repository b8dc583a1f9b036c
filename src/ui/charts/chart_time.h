#pragma once
// The date axis of a chart counts milliseconds since 1970 in local time;
// the core's times are day numbers from 30 Dec 1899 (fraction = time of day).

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace ostrelina {

inline QDateTime DayNumberToDateTime(double dayNumber) {
  const double day = std::floor(dayNumber);
  const auto msOfDay = static_cast<int>(std::lround((dayNumber - day) * 86400000.0));
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
  return QDateTime(date, QTime(0, 0).addMSecs(msOfDay));
}

inline qint64 DayNumberToMSecs(double dayNumber) { return DayNumberToDateTime(dayNumber).toMSecsSinceEpoch(); }

inline double DateTimeToDayNumber(const QDateTime& dateTime) {
  const QDate date = dateTime.date();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(date)) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

inline double MSecsToDayNumber(qint64 msecs) {
  return DateTimeToDayNumber(QDateTime::fromMSecsSinceEpoch(msecs));
}

}  // namespace ostrelina
