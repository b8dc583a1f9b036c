#pragma once
// "Not given" is one notion across the system: a value nobody supplied, or one
// that does not apply, is -1 wherever it is stored or exchanged (database
// columns, result rows, packages). In code it must never take part in
// arithmetic: anything computed from a value that is not given is itself not
// given, and so is a result that comes out infinite or undefined.

#include <cmath>

namespace ostrelina {

inline constexpr double kNotGiven = -1.0;

// True for a usable figure: not the marker, not NaN, not infinite.
inline bool IsGiven(double value) { return value != kNotGiven && std::isfinite(value); }

// The value itself when given, the marker otherwise (NaN and infinities
// collapse to the marker so they never reach a table or the database).
inline double GivenOrNotGiven(double value) { return IsGiven(value) ? value : kNotGiven; }

// Applies `compute` only when every argument is given; its result passes
// through GivenOrNotGiven, so a division by zero or an overflow is not given.
template <typename F, typename... Args>
double ComputeIfGiven(F&& compute, Args... values) {
  if (!(IsGiven(static_cast<double>(values)) && ...)) return kNotGiven;
  return GivenOrNotGiven(static_cast<double>(compute(values...)));
}

}  // namespace ostrelina
