#include "kernel/future_events.h"

namespace ostrelina {

FutureEvents::FutureEvents() { a.push_back(std::make_unique<SimEvent>(-1e32)); }

FutureEvents::~FutureEvents() {
  while (k > 0) Pull();
}

bool FutureEvents::Push(std::unique_ptr<SimEvent> alfa) {
  ++k;
  a.resize(static_cast<size_t>(k) + 1);
  if (k == 1) {
    a[1] = std::move(alfa);
  } else {
    int j = k;
    int i = k / 2;
    // Strictly greater: the sentinel at slot 0 always stops the climb.
    while (a[static_cast<size_t>(i)]->EventTime() > alfa->EventTime()) {
      a[static_cast<size_t>(j)] = std::move(a[static_cast<size_t>(i)]);
      j = i;
      i = i / 2;
    }
    a[static_cast<size_t>(j)] = std::move(alfa);
  }
  fNextEventTime = a[1]->EventTime();
  return fNextEventTime >= 0;
}

std::unique_ptr<SimEvent> FutureEvents::Pull() {
  if (k == 0) {
    fNextEventTime = -1;
    return nullptr;
  }
  auto time = [this](int index) { return a[static_cast<size_t>(index)]->EventTime(); };
  std::unique_ptr<SimEvent> result = std::move(a[1]);
  int i = 1;
  do {
    // The last element, then each child, replacing the choice only when
    // strictly earlier.
    int chosen = k;
    if (2 * i <= k && time(2 * i) < time(chosen)) chosen = 2 * i;
    if (2 * i + 1 <= k && time(2 * i + 1) < time(chosen)) chosen = 2 * i + 1;
    if (chosen != i) a[static_cast<size_t>(i)] = std::move(a[static_cast<size_t>(chosen)]);
    i = chosen;
  } while (i < k);
  --k;
  a.resize(static_cast<size_t>(k) + 1);
  fNextEventTime = k > 0 ? a[1]->EventTime() : -1;
  return result;
}

}  // namespace ostrelina
