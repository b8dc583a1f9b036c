#pragma once
// Reference leaf, reference stem and dead material for the paddock tests;
// every nutrient has its own value, so one taken from the wrong feed shows.

#include "models/feed_samples.h"
#include "models/paddock.h"

namespace ostrelina::testing {

inline Composition LeafFeed() {
  return {22, 2.4, 3.0, 16, 4, 11, 25, 58, 30, 4, 0.45, 0.32, 2.1, 0.21, 0.03, 0.5, 0.22, 0.11,
          8, 150, 0.4, 60, 0.07, 28, 900, 80, 25};
}
inline Composition StemFeed() {
  return {30, 2.0, 2.0, 8, 6, 5, 15, 70, 40, 6, 0.30, 0.20, 1.5, 0.15, 0.02, 0.4, 0.18, 0.09,
          6, 120, 0.3, 50, 0.05, 22, 700, 60, 18};
}
inline Composition DeadFeed() {
  return {60, 1.5, 1.0, 4, 9, 2, 6, 78, 50, 10, 0.25, 0.10, 0.6, 0.10, 0.01, 0.2, 0.12, 0.05,
          4, 90, 0.2, 40, 0.03, 15, 0, 0, 0};
}

using ConfigFn = void (PaddockModel::*)(int, const NutrientProfile&);
inline void Config(PaddockModel& p, ConfigFn fn, int code, const Composition& c) {
  (p.*fn)(code, c.Contents());
}

// Leaf code 11, stem 12, dead 13.
inline void ConfigureFeeds(PaddockModel& p) {
  Config(p, &PaddockModel::ConfigLeaf, 11, LeafFeed());
  Config(p, &PaddockModel::ConfigStem, 12, StemFeed());
  Config(p, &PaddockModel::ConfigDead, 13, DeadFeed());
}

}  // namespace ostrelina::testing
