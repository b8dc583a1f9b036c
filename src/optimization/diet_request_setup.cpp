#include "optimization/diet_request_setup.h"

#include "models/nrc2000.h"
#include "optimization/min_dmc_diet_problem.h"
#include "optimization/diet_optimization_scenario.h"
#include "scenario/scenario_setup.h"

namespace ostrelina {

void ApplyDietRequest(const DietRequest& r, DietOptimizationScenario& o) {
  const AnimalsDescription& a = r.animals;
  o.ConfigBovine(a.lot, a.matureWeightFactor, a.matureWeight, a.maintenanceCoef, a.intakeCoef, a.proteinCoef,
                 a.initialWeight, a.bodyCondition, a.carcassDressing, a.intakeAdjustment / 100,
                 a.proteinAdjustment / 100, a.finalWeight.value_or(-1), a.count);
  o.ConfigOpt(r.run);
  o.ConfigTDNRange(r.tdnRange.min, r.tdnRange.max, r.tdnRange.step);

  o.SetCalcPBReq(r.requirements.crudeProtein);
  o.SetCalcPDRReq(r.requirements.degradableProtein);
  o.SetCalcCaReq(r.requirements.calcium);
  o.SetCalcPReq(r.requirements.phosphorus);
  o.SetMaxFeedingTime(r.feeding.maxFeedingDays);
  o.SetCrescimentoMicrobiano(r.feeding.microbialGrowth);
  o.SetNNPMaxTol(r.feeding.dipMaxTolerance);
  o.SetMicromineralsConstrained(r.feeding.constrainMicrominerals);

  // Feeding starts on day 0 of the simulated animals' run.
  AddTechnologies(r.technologies, 0, o);

  for (const DietFeed& f : r.feeds) {
    const FeedComposition& c = f.composition;
    // The program prices a food per tonne of its dry matter.
    const double pricePerTonneDM = f.pricePerTonne * 100 / c.dm;
    o.AddIngredient(f.code, f.name, 0, f.minShare, f.maxShare, pricePerTonneDM, FeedContents(c));
  }

  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const auto type = static_cast<DietConstraintType>(t);
    const NutrientLimit& limit = r.Limit(type);
    o.AddDietConstraint(type, limit.min.value_or(MinDmcDietProblem::kUndefinedMin), 'G');
    o.AddDietConstraint(type, limit.max.value_or(MinDmcDietProblem::kUndefinedMax), 'L');
  }
}

}  // namespace ostrelina
