/*
 * Keeps the heap of future events. Push climbs from the new last slot and Pull refills slot 1 by
 * walking down, and both keep count_, the vector size (count_ + 1) and the cached next time in
 * step. Destruction pulls each queued event so it is freed.
 */
#include "kernel/future_events.h"

namespace ostrelina {

FutureEvents::FutureEvents() { heap_.push_back(std::make_unique<SimEvent>(-1e32)); }

FutureEvents::~FutureEvents() {
  while (count_ > 0) Pull();
}

bool FutureEvents::Push(std::unique_ptr<SimEvent> alfa) {
  ++count_;
  // Slot 0 is the sentinel, so three queued events need four slots.
  heap_.resize(static_cast<size_t>(count_) + 1);
  if (count_ == 1) {
    heap_[1] = std::move(alfa);
  } else {
    int j = count_;
    // With count_ 5, the new event starts at slot 5 and compares with parent 2, then 1.
    int i = count_ / 2;
    // Strictly greater: the sentinel at slot 0 always stops the climb.
    while (heap_[static_cast<size_t>(i)]->EventTime() > alfa->EventTime()) {
      heap_[static_cast<size_t>(j)] = std::move(heap_[static_cast<size_t>(i)]);
      j = i;
      i = i / 2;
    }
    heap_[static_cast<size_t>(j)] = std::move(alfa);
  }
  next_event_time_ = heap_[1]->EventTime();
  return next_event_time_ >= 0;
}

std::unique_ptr<SimEvent> FutureEvents::Pull() {
  if (count_ == 0) {
    next_event_time_ = -1;
    return nullptr;
  }
  auto time = [this](int index) { return heap_[static_cast<size_t>(index)]->EventTime(); };
  std::unique_ptr<SimEvent> result = std::move(heap_[1]);
  // With one event, the loop ends at once and the resize drops slot 1.
  int i = 1;
  do {
    // The last element, then each child, replacing the choice only when
    // strictly earlier.
    int chosen = count_;
    // Starting from the last element lets it settle at i when no child is earlier; the walk stops
    // when i reaches count_, the slot the resize then drops.
    if (2 * i <= count_ && time(2 * i) < time(chosen)) chosen = 2 * i;
    if (2 * i + 1 <= count_ && time(2 * i + 1) < time(chosen)) chosen = 2 * i + 1;
    if (chosen != i) heap_[static_cast<size_t>(i)] = std::move(heap_[static_cast<size_t>(chosen)]);
    i = chosen;
  } while (i < count_);
  --count_;
  heap_.resize(static_cast<size_t>(count_) + 1);
  next_event_time_ = count_ > 0 ? heap_[1]->EventTime() : -1;
  return result;
}

}  // namespace ostrelina
