#include "scenario/scenario_setup.h"

#include <algorithm>
#include <cmath>

#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "models/nrc2000.h"
#include "scenario/growing_finishing_scenario.h"

namespace ostrelina {
namespace {

// Whole days from the start of the run.
double DaysFrom(DateTime start, DateTime date) { return std::floor(date) - std::floor(start); }

template <class Operation>
void ConfigureFraction(Operation operation, int paddockCode, const FeedComposition& c) {
  operation(paddockCode, c.feedCode, FeedContents(c));
}

}  // namespace

NutrientProfile FeedContents(const FeedComposition& c) {
  return {c.dm, nrc2000::TDNToME(c.tdn), c.ee, c.cp, c.nAdf, c.dip, c.npn, c.ndf, c.adf, c.lignin,
          c.ca, c.p, c.k, c.s, c.na, c.cl, c.mg, c.co, c.cu, c.fe, c.i, c.mn, c.se, c.zn, c.vitA,
          c.vitD, c.vitE};
}

bool StoreIntervalLongerThanRun(const SimulationSettings& s) {
  return s.storeIntervalDays > DaysFrom(s.startDate, s.endDate);
}

void ConfirmStoreInterval(const ScenarioDescription& d) {
  if (!StoreIntervalLongerThanRun(d.simulation)) return;
  if (!CurrentUserInteraction().Confirm(
          "O tempo de simulação é menor que o passo de gravação. Somente os registros inicial e final serão "
          "gravados. Você deseja continuar?"))
    throw EAbort();
}

void ApplyScenario(const ScenarioDescription& d, GrowingFinishingScenario& scenario, NotifyEvent afterStep) {
  const DateTime start = d.simulation.startDate;
  const AnimalsDescription& a = d.animals;

  scenario.ConfigEndSim(a.finalWeight.has_value());
  scenario.ConfigBovine(a.lot, a.matureWeightFactor, a.matureWeight, a.maintenanceCoef, a.intakeCoef,
                        a.proteinCoef, a.initialWeight, a.bodyCondition, a.carcassDressing,
                        a.intakeAdjustment / 100, a.proteinAdjustment / 100, a.finalWeight.value_or(-1),
                        a.count);

  AddTechnologies(d.technologies, start, scenario);

  const EconomicsDescription& e = d.economics;
  scenario.ConfigEconomics(e.purchasePrice, e.nonAnimalCapital, e.monthlyCostPerHead, e.discountRate);

  // Quotations are read by the day of the year of their date.
  for (const PriceDescription& p : d.prices) {
    scenario.AddCattleSlaughterPrice(static_cast<int>(p.cattleClass), p.date, Currency::FromDouble(p.price));
  }

  for (const ClimateMonth& c : d.climate) {
    scenario.AddClimateRecord(c.month, c.tmin, c.tmean, c.tmax, c.rain, c.radiation);
  }

  for (const PaddockDescription& p : d.paddocks) {
    scenario.AddPaddock(p.code, p.area, p.baseTemperature, p.upperTemperature, p.growthPerDegreeDay,
                        p.initialLeaf, p.initialStem, p.initialDead);
    for (const auto& [month, rate] : p.growthRates) scenario.AddPastureAccumulationRecord(p.code, month, rate);
    ConfigureFraction([&](auto... args) { scenario.ConfigLeaf(args...); }, p.code, p.leaf);
    ConfigureFraction([&](auto... args) { scenario.ConfigStem(args...); }, p.code, p.stem);
    ConfigureFraction([&](auto... args) { scenario.ConfigDead(args...); }, p.code, p.dead);
  }

  // The model keeps one table of monthly accumulation rates for the whole
  // run, whichever paddock is grazed, and a month given again replaces its
  // rate. The rates are given once more in feeding-plan order so that the
  // paddock grazed last sets the table, as stored scenarios have always
  // been loaded (for a file whose last paddock is also the last one grazed
  // this changes nothing).
  for (const FeedingRecord& f : d.feedingPlan) {
    if (f.kind == FeedingKind::Feedlot) continue;
    const auto paddock = std::find_if(d.paddocks.begin(), d.paddocks.end(),
                                      [&](const PaddockDescription& p) { return p.code == f.paddock; });
    if (paddock == d.paddocks.end()) continue;
    for (const auto& [month, rate] : paddock->growthRates) scenario.AddPastureAccumulationRecord(f.paddock, month, rate);
  }

  for (const RationDescription& r : d.rations) {
    const FeedComposition& c = r.composition;
    scenario.AddDiet(r.code, r.name, Currency::FromDouble(r.pricePerTonne), FeedContents(c),
                     c.microbialGrowth);
  }

  for (const FeedingRecord& f : d.feedingPlan) {
    const double time = DaysFrom(start, f.startDate);
    const double offered = f.offered.value_or(-1);      // -1: at will
    const double residual = f.residualMass.value_or(-1);  // -1: continuous grazing
    switch (f.kind) {
      case FeedingKind::Feedlot:
        scenario.AddFeedingRecFeedlot(FeedingType::ftFeedlot, time, f.ration, offered, f.losses,
                                      f.dailyOperatingCost);
        break;
      case FeedingKind::Grazing:
        scenario.AddFeedingRecGrazing(FeedingType::ftGrazing, time, f.paddock, f.grazingEfficiency, residual,
                                      f.pastureOpportunityCost, f.dailyOperatingCost);
        break;
      case FeedingKind::GrazingWithSupplement:
        scenario.AddFeedingRecSupplGrazing(FeedingType::ftGrazingAndSuppl, time, f.paddock, false,
                                           f.grazingEfficiency, residual, f.ration, offered, f.losses,
                                           f.pastureOpportunityCost, f.dailyOperatingCost);
        break;
    }
  }

  const SimulationSettings& s = d.simulation;
  const double days = DaysFrom(s.startDate, s.endDate);
  // A store interval longer than the run stores the first and final days.
  scenario.ConfigSim(start, s.stepDays, s.timeUnit, std::min(s.storeIntervalDays, days), days,
                     std::move(afterStep));
}

}  // namespace ostrelina
