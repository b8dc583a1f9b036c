#pragma once
// The growable array behind every stored series. Capacity starts at 64 and
// grows by 4 below 9, by 16 below 65, and by a quarter from then on
// (64, 80, 100, 125, 156, ...), so a daily step usually just stores a value.

#include <cstddef>
#include <vector>

namespace ostrelina {

class ValueSeries {
public:
  static constexpr int kInitialCapacity = 64;

  ValueSeries() { Reset(); }

  // Drops the values; capacity back to 64.
  void Reset();
  // Makes room for at least `capacity` values without changing the count.
  void Reserve(int capacity);
  void Append(double value) {
    if (count_ == capacity_) Grow();
    values_[static_cast<std::size_t>(count_++)] = value;
  }
  double At(int index) const { return values_[static_cast<std::size_t>(index)]; }
  int Count() const { return count_; }
  int Capacity() const { return capacity_; }

private:
  void Grow();

  std::vector<double> values_;
  int count_ = 0;
  int capacity_ = 0;
};

}  // namespace ostrelina
