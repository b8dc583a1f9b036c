#pragma once
// Future events: feeding-regime switches scheduled at a simulated time, kept
// in a binary min-heap so the clock can fire the ones that fall due at the
// start of each step.

#include <memory>
#include <vector>

#include "kernel/object.h"

namespace ostrelina {

class SimEvent : public Object {
public:
  explicit SimEvent(double startTime) : time_(startTime) {}

  double EventTime() const { return time_; }
  void SetEventTime(double time) { time_ = time; }
  const NotifyEvent& ExecuteProc() const { return execute_proc_; }
  void SetExecuteProc(NotifyEvent proc) { execute_proc_ = std::move(proc); }

  // Calls the handler with the event itself as sender, when one is set.
  virtual void Execute() { Fire(execute_proc_, *this); }

private:
  double time_;
  NotifyEvent execute_proc_;
};

// Move the mob to a paddock, grazing only.
class GrazingOnlyEvent : public SimEvent {
public:
  GrazingOnlyEvent(double startTime, int paddockCode, double grazingEff, double residualMass,
                    double moPastureOportunityCost, double dailyOperCost)
      : SimEvent(startTime),
        PaddockCode(paddockCode),
        GrazingEff(grazingEff),
        ResidualMass(residualMass),
        MoPastureOportunityCost(moPastureOportunityCost),
        DailyOperCost(dailyOperCost) {}

  int PaddockCode;
  double GrazingEff;
  double ResidualMass;
  double MoPastureOportunityCost;
  double DailyOperCost;
};

// Move the mob to a paddock and offer a supplement in the trough.
class GrazingSupplementEvent : public SimEvent {
public:
  GrazingSupplementEvent(double startTime, int paddockCode, double grazingEff, double residualMass,
                     int rationCode, double qtyOffered, double lossesPerc,
                     double moPastureOportunityCost, double dailyOperCost)
      : SimEvent(startTime),
        RationCode(rationCode),
        PaddockCode(paddockCode),
        QtyOffered(qtyOffered),
        LossesPerc(lossesPerc),
        GrazingEff(grazingEff),
        ResidualMass(residualMass),
        MoPastureOportunityCost(moPastureOportunityCost),
        DailyOperCost(dailyOperCost) {}

  int RationCode;
  int PaddockCode;
  double QtyOffered;
  double LossesPerc;
  double GrazingEff;
  double ResidualMass;
  double MoPastureOportunityCost;
  double DailyOperCost;
};

// Put the mob in the feedlot on a ration.
class FeedlotEvent : public SimEvent {
public:
  FeedlotEvent(double startTime, int rationCode, double qtyOffered, double lossesPerc,
                double dailyOperCost)
      : SimEvent(startTime),
        RationCode(rationCode),
        QtyOffered(qtyOffered),
        LossesPerc(lossesPerc),
        DailyOperCost(dailyOperCost) {}

  int RationCode;
  double QtyOffered;
  double LossesPerc;
  double DailyOperCost;
};

// Min-heap on event time in slots 1..k; slot 0 holds a sentinel at -1e32
// that stops the climb and is never returned. Owns the queued events.
class FutureEvents {
public:
  FutureEvents();
  ~FutureEvents();
  FutureEvents(const FutureEvents&) = delete;
  FutureEvents& operator=(const FutureEvents&) = delete;

  // Queues an event; true when the earliest queued time is not negative.
  bool Push(std::unique_ptr<SimEvent> alfa);
  // Removes and returns the earliest event; null when the queue is empty.
  std::unique_ptr<SimEvent> Pull();

  // Time of the earliest queued event, -1 when the queue is empty.
  double NextEventTime() const { return next_event_time_; }
  // The earliest event, or the sentinel when the queue is empty.
  const SimEvent& NextEvent() const { return *heap_[count_ > 0 ? 1 : 0]; }
  int Count() const { return count_; }
  // Queued event by heap position 0..Count-1 (heap order, not time order),
  // for checks over the whole feeding plan.
  const SimEvent& QueuedEvent(int index) const { return *heap_[static_cast<size_t>(index) + 1]; }

private:
  std::vector<std::unique_ptr<SimEvent>> heap_;
  int count_ = 0;
  double next_event_time_ = -1;
};

}  // namespace ostrelina
