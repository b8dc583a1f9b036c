/*
 * Sorts the source prices by date, keeps those dated from `start` to `end`, moves each to the same
 * day and month of `firstYear` and scales it by `percentage`; a price landing on an already moved
 * date replaces that entry in place.
 */
#include "workflow/price_import.h"

#include <algorithm>

namespace ostrelina {

QList<DatedPrice> ImportedPrices(QList<DatedPrice> source, const QDate& start, const QDate& end, int firstYear,
                                 int percentage) {
  // The sort is stable, so of two prices sharing a source date the one listed later is written
  // last and wins.
  std::stable_sort(source.begin(), source.end(),
                   [](const DatedPrice& a, const DatedPrice& b) { return a.date < b.date; });
  QList<DatedPrice> imported;
  for (const DatedPrice& p : source) {
    if (p.date < start || p.date > end) continue;
    // 29 February of a year that has none becomes the 28th.
    const DatedPrice moved{p.date.addYears(firstYear - p.date.year()), percentage * p.price / 100.0};
    auto same = std::find_if(imported.begin(), imported.end(), [&](const DatedPrice& q) { return q.date == moved.date; });
    if (same != imported.end()) *same = moved;
    else imported << moved;
  }
  return imported;
}

}  // namespace ostrelina
