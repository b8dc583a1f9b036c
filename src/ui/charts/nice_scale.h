#pragma once
// Axis ticks a person reads at a glance: round values (1, 2, 2.5 or 5 times
// a power of ten apart), about five of them across the axis.

namespace ostrelina {

// The round distance between ticks for an axis from `min` to `max`, for
// about `wantedTicks` ticks.
double NiceTickStep(double min, double max, int wantedTicks = 6);

}  // namespace ostrelina
