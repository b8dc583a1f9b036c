#pragma once
// Future events: feeding-regime switches scheduled at a simulated time, kept
// in a binary min-heap so the clock can fire the ones that fall due at the
// start of each step.

#include <memory>
#include <vector>

#include "kernel/object.h"

namespace ostrelina {

class TSimEvent : public TObject {
public:
  explicit TSimEvent(double startTime) : fTime(startTime) {}

  double EventTime() const { return fTime; }
  void SetEventTime(double time) { fTime = time; }
  const TNotifyEvent& ExecuteProc() const { return FExecuteProc; }
  void SetExecuteProc(TNotifyEvent proc) { FExecuteProc = std::move(proc); }

  // Calls the handler with the event itself as sender, when one is set.
  virtual void Execute() { Fire(FExecuteProc, *this); }

private:
  double fTime;
  TNotifyEvent FExecuteProc;
};

// Move the mob to a paddock, grazing only.
class TGrazingOnlySimEv : public TSimEvent {
public:
  TGrazingOnlySimEv(double startTime, int paddockCode, double grazingEff, double residualMass,
                    double moPastureOportunityCost, double dailyOperCost)
      : TSimEvent(startTime),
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
class TGrazingSupplSimEv : public TSimEvent {
public:
  TGrazingSupplSimEv(double startTime, int paddockCode, double grazingEff, double residualMass,
                     int rationCode, double qtyOffered, double lossesPerc,
                     double moPastureOportunityCost, double dailyOperCost)
      : TSimEvent(startTime),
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
class TFeedlotSimEv : public TSimEvent {
public:
  TFeedlotSimEv(double startTime, int rationCode, double qtyOffered, double lossesPerc,
                double dailyOperCost)
      : TSimEvent(startTime),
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
class TFutEvents {
public:
  TFutEvents();
  ~TFutEvents();
  TFutEvents(const TFutEvents&) = delete;
  TFutEvents& operator=(const TFutEvents&) = delete;

  // Queues an event; true when the earliest queued time is not negative.
  bool Push(std::unique_ptr<TSimEvent> alfa);
  // Removes and returns the earliest event; null when the queue is empty.
  std::unique_ptr<TSimEvent> Pull();

  // Time of the earliest queued event, -1 when the queue is empty.
  double NextEventTime() const { return fNextEventTime; }
  // The earliest event, or the sentinel when the queue is empty.
  const TSimEvent& NextEvent() const { return *a[k > 0 ? 1 : 0]; }
  int Count() const { return k; }
  // Queued event by heap position 0..Count-1 (heap order, not time order),
  // for checks over the whole feeding plan.
  const TSimEvent& QueuedEvent(int index) const { return *a[static_cast<size_t>(index) + 1]; }

private:
  std::vector<std::unique_ptr<TSimEvent>> a;
  int k = 0;
  double fNextEventTime = -1;
};

}  // namespace ostrelina
