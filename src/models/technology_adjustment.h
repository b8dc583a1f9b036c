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

class TechnologyAdjustment : public SimObject {
public:
  explicit TechnologyAdjustment(Component* owner);

  // One technology period with its daily cost and its five multipliers.
  void AddTechRecord(double startTime, double endTime, double techDailyCost, double techDMIMult,
                     double techSMult, double techMatWtMult, double techMaintMult,
                     double techRumenEff);
  int PeriodCount() const { return cost_table_->Count(); }

  // Cost of the periods containing time 0; each multiplier as given in the
  // first period (1 without periods).
  void Initialize() override;
  // Today's cost (0 unless positive) and multipliers (1 outside every period).
  void Calculate(double dt) override;

  // Per period: an empty line, "Tecnology <index>", then its times, cost and
  // multipliers.
  std::string GetStateStr() const;

  OutputVariable& TechDailyCost() { return tech_daily_cost_; }
  OutputVariable& TechDmiMult() { return tech_dmi_mult_; }
  OutputVariable& TechSMult() { return tech_s_mult_; }
  OutputVariable& TechMatureWeightMult() { return tech_mat_wt_mult_; }
  OutputVariable& TechMaintMult() { return tech_maint_mult_; }
  OutputVariable& TechRumenEffMult() { return tech_rumen_eff_mult_; }

private:
  // Positions of the five multipliers in adj_table_.
  enum Multiplier { kDMI, kLeanGain, kMatureWeight, kMaintenance, kRumenEff, kMultiplierCount };

  // Product over the periods containing the time, each -1 read as 1; a
  // product of -1 reads as 1 too.
  double MultiplierAt(int multiplier, double time) const;
  // A multiplier as given in one period, -1 read as 1.
  double MultiplierOfPeriod(int multiplier, int period) const;
  OutputVariable& MultiplierOutput(int multiplier);

  std::unique_ptr<PeriodsInputTable> adj_table_;
  std::unique_ptr<PeriodTable> cost_table_;

  // Declared in the order they are registered as outputs.
  OutputVariable& tech_daily_cost_;
  OutputVariable& tech_dmi_mult_;
  OutputVariable& tech_s_mult_;
  OutputVariable& tech_mat_wt_mult_;
  OutputVariable& tech_maint_mult_;
  OutputVariable& tech_rumen_eff_mult_;
};

}  // namespace ostrelina
