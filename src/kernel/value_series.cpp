/*
 * Storage sizing for ValueSeries: Reset returns to 64 zeroed slots and releases any extra memory,
 * and Reserve only ever enlarges.
 */
#include "kernel/value_series.h"

namespace ostrelina {

void ValueSeries::Reset() {
  count_ = 0;
  capacity_ = kInitialCapacity;
  values_.assign(static_cast<std::size_t>(capacity_), 0.0);
  values_.shrink_to_fit();
}

void ValueSeries::Reserve(int capacity) {
  if (capacity <= capacity_) return;
  capacity_ = capacity;
  values_.resize(static_cast<std::size_t>(capacity_));
}

void ValueSeries::Grow() {
  // From 64: since 64 < 65 the step is 16, giving 80; then 80 / 4 = 20 gives 100.
  const int delta = capacity_ < 65 ? (capacity_ < 9 ? 4 : 16) : capacity_ / 4;
  capacity_ += delta;
  values_.resize(static_cast<std::size_t>(capacity_));
}

}  // namespace ostrelina
