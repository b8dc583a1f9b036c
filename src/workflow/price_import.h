#pragma once
// Copying prices from one quotation into another: the prices of the source
// dated within a range, each moved to the same day and month of one year
// (so a series of several years folds into that year, the later price of a
// day winning) and scaled by a whole percentage.

#include <QDate>
#include <QList>

namespace ostrelina {

struct DatedPrice {
  QDate date;
  double price = 0;
};

// The prices to write, in date order of the source, one per new date.
// `percentage` 100 keeps the prices, 110 raises them by 10 %.
QList<DatedPrice> ImportedPrices(QList<DatedPrice> source, const QDate& start, const QDate& end, int firstYear,
                                 int percentage);

}  // namespace ostrelina
