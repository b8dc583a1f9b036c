#pragma once
// Technologies applied over dated periods (growth promoters, feed additives,
// ...) as daily multipliers on intake, lean gain, mature weight, maintenance
// requirement and rumen efficiency, plus their daily cost per head.
// Periods [start, end] are in simulated days, both ends included. Where
// periods overlap, their multipliers multiply and their costs add. A
// multiplier of -1 was not given and has no effect: it reads as 1.

#include <memory>
#include <string>

#include "kernel/period_tables.h"
#include "kernel/sim_object.h"
#include "kernel/variables.h"

namespace ostrelina {

class TTechnologyAdj : public TSimObject {
public:
  explicit TTechnologyAdj(TComponent* owner);

  // One technology period with its daily cost and its five multipliers.
  void AddTechRecord(double startTime, double endTime, double techDailyCost, double techDMIMult,
                     double techSMult, double techMatWtMult, double techMaintMult,
                     double techRumenEff);
  int PeriodCount() const { return FCostTable->Count(); }

  // Cost of the periods containing time 0; each multiplier as given in the
  // first period (1 without periods).
  void Initialize() override;
  // Today's cost (0 unless positive) and multipliers (1 outside every period).
  void Calculate(double dt) override;

  // Per period: an empty line, "Tecnology <index>", then its times, cost and
  // multipliers.
  std::string GetStateStr() const;

  TOutputVariable& Tech_Daily_Cost() { return FTech_Daily_Cost; }
  TOutputVariable& Tech_DMI_Mult() { return FTech_DMI_Mult; }
  TOutputVariable& Tech_S_Mult() { return FTech_S_Mult; }
  TOutputVariable& Tech_MatWt_Mult() { return FTech_MatWt_Mult; }
  TOutputVariable& Tech_Maint_Mult() { return FTech_Maint_Mult; }
  TOutputVariable& Tech_RumenEff_Mult() { return FTech_RumenEff_Mult; }

private:
  // Positions of the five multipliers in FAdjTable.
  enum Multiplier { kDMI, kLeanGain, kMatureWeight, kMaintenance, kRumenEff, kMultiplierCount };

  // Product over the periods containing the time, each -1 read as 1; a
  // product of -1 reads as 1 too.
  double MultiplierAt(int multiplier, double time) const;
  // A multiplier as given in one period, -1 read as 1.
  double MultiplierOfPeriod(int multiplier, int period) const;
  TOutputVariable& MultiplierOutput(int multiplier);

  std::unique_ptr<TPeriodsInputTable> FAdjTable;
  std::unique_ptr<TPeriodTable> FCostTable;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FTech_Daily_Cost;
  TOutputVariable& FTech_DMI_Mult;
  TOutputVariable& FTech_S_Mult;
  TOutputVariable& FTech_MatWt_Mult;
  TOutputVariable& FTech_Maint_Mult;
  TOutputVariable& FTech_RumenEff_Mult;
};

}  // namespace ostrelina
