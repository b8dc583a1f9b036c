/*
 * Tests that ApplyScenario turns a ScenarioDescription into the same calls a
 * GrowingFinishingScenario takes by hand. The three-period plan built below is applied, and the
 * result is checked in four places: the future-event queue (one event per feeding period, dated in
 * days from the start), the mob, technology and paddock models (compared by state string with a
 * scenario built through the builder), the converted feed compositions, and the simulation clock.
 * The single-case tests copy the plan and change one field before applying it.
 */
#include "scenario/scenario_setup.h"

#include <gtest/gtest.h>

#include "kernel/future_events.h"
#include "models/paddock.h"
#include "models/paddock_list.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/technology_adjustment.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_samples.h"

namespace ostrelina {
namespace {

// Grazing paddock 1 from 1 May, paddock 2 with supplement 20 from 31 May,
// the feedlot on ration 20 from 30 June, to 30 July (90 days).
ScenarioDescription ThreePeriodPlan() {
  ScenarioDescription d;
  d.name = "plano";
  d.simulation.startDate = EncodeDate(2026, 5, 1);
  d.simulation.endDate = EncodeDate(2026, 7, 30);
  // Checked below: 2 is kept as is, while a value longer than the 90-day run is cut to 90.
  d.simulation.storeIntervalDays = 2;
  AnimalsDescription& a = d.animals;
  // finalWeight is optional; the final-weight test resets it to check the -1 that marks "not
  // given".
  a.lot = "lote-3", a.count = 20, a.initialWeight = 300, a.finalWeight = 450, a.bodyCondition = 5.5;
  a.matureWeight = 540, a.matureWeightFactor = 1.1, a.maintenanceCoef = 0.9, a.intakeCoef = 1.15;
  a.proteinCoef = 1.05, a.carcassDressing = 53, a.intakeAdjustment = 95, a.proteinAdjustment = 110;
  d.economics = {3200, 250, 40, 0.08};
  TechnologyDescription t;
  // 10 May and 20 June are days 9 and 50 from the 1 May start, matching AddTechnology(9, 50, ...)
  // in the hand-built scenario.
  t.startDate = EncodeDate(2026, 5, 10), t.endDate = EncodeDate(2026, 6, 20), t.dailyCost = 0.07;
  t.intakeFactor = 97, t.leanGainFactor = 103, t.matureWeightFactor = 101, t.maintenanceFactor = 99;
  t.rumenEfficiencyFactor = 105;
  d.technologies.push_back(t);
  for (int month = 1; month <= 12; ++month) d.climate.push_back({month, 19, 24, 30, 150, 18});
  for (int code : {1, 2}) {
    PaddockDescription p;
    p.code = code, p.area = 10.0 * code, p.baseTemperature = 15, p.upperTemperature = 35;
    p.growthPerDegreeDay = 2, p.initialLeaf = 1500, p.initialStem = 2000, p.initialDead = 1000;
    p.leaf = testing::LeafFeed(), p.stem = testing::StemFeed(), p.dead = testing::DeadFeed();
    d.paddocks.push_back(p);
  }
  // ProteinSupplementFeed copies FinishingRationFeed, so the ration keeps its microbial growth of
  // 13 along with the 66 TDN and 40 % crude protein.
  d.rations.push_back({20, "Proteinado", 2400, testing::ProteinSupplementFeed()});

  FeedingRecord grazing;
  // No residualMass is set here, so the grazing event must carry -1.
  grazing.kind = FeedingKind::Grazing, grazing.startDate = d.simulation.startDate, grazing.paddock = 1;
  grazing.grazingEfficiency = 80, grazing.pastureOpportunityCost = 25, grazing.dailyOperatingCost = 0.5;
  FeedingRecord supplemented;
  supplemented.kind = FeedingKind::GrazingWithSupplement, supplemented.startDate = EncodeDate(2026, 5, 31);
  supplemented.paddock = 2, supplemented.ration = 20, supplemented.grazingEfficiency = 75;
  supplemented.residualMass = 1800, supplemented.offered = 1.2, supplemented.losses = 5;
  supplemented.pastureOpportunityCost = 30, supplemented.dailyOperatingCost = 0.6;
  FeedingRecord feedlot;
  // No offered amount is set, so the feedlot event carries QtyOffered -1, an offer at will.
  feedlot.kind = FeedingKind::Feedlot, feedlot.startDate = EncodeDate(2026, 6, 30), feedlot.ration = 20;
  feedlot.losses = 3, feedlot.dailyOperatingCost = 1.1;
  d.feedingPlan = {grazing, supplemented, feedlot};
  return d;
}

// Returns the first queued event whose dynamic type is Event, or null if the queue holds none; the
// queue order is not relied on.
template <class Event>
const Event* Find(const FutureEvents& queue) {
  for (int i = 0; i < queue.Count(); ++i) {
    if (const auto* e = dynamic_cast<const Event*>(&queue.QueuedEvent(i))) return e;
  }
  return nullptr;
}

// Dates become simulated days; a value left out becomes -1 ("not given":
// continuous grazing, an offer at will).
TEST(ScenarioSetup, FeedingPlanBecomesEventsOnSimulatedDays) {
  GrowingFinishingScenario sc;
  ApplyScenario(ThreePeriodPlan(), sc);
  const FutureEvents& queue = sc.SimControl().FEC();
  ASSERT_EQ(queue.Count(), 3);

  const auto* grazing = Find<GrazingOnlyEvent>(queue);
  ASSERT_NE(grazing, nullptr);
  // Days from 1 May: the grazing period starts on day 0, 31 May is day 30, and 30 June is day 60.
  EXPECT_EQ(grazing->EventTime(), 0);
  EXPECT_EQ(grazing->PaddockCode, 1);
  EXPECT_EQ(grazing->GrazingEff, 80);
  EXPECT_EQ(grazing->ResidualMass, -1);
  EXPECT_EQ(grazing->MoPastureOportunityCost, 25);
  EXPECT_EQ(grazing->DailyOperCost, 0.5);

  const auto* supplemented = Find<GrazingSupplementEvent>(queue);
  ASSERT_NE(supplemented, nullptr);
  EXPECT_EQ(supplemented->EventTime(), 30);
  EXPECT_EQ(supplemented->PaddockCode, 2);
  EXPECT_EQ(supplemented->RationCode, 20);
  EXPECT_EQ(supplemented->GrazingEff, 75);
  EXPECT_EQ(supplemented->ResidualMass, 1800);
  EXPECT_EQ(supplemented->QtyOffered, 1.2);
  EXPECT_EQ(supplemented->LossesPerc, 5);
  EXPECT_EQ(supplemented->MoPastureOportunityCost, 30);
  EXPECT_EQ(supplemented->DailyOperCost, 0.6);

  const auto* feedlot = Find<FeedlotEvent>(queue);
  ASSERT_NE(feedlot, nullptr);
  EXPECT_EQ(feedlot->EventTime(), 60);
  EXPECT_EQ(feedlot->RationCode, 20);
  EXPECT_EQ(feedlot->QtyOffered, -1);
  EXPECT_EQ(feedlot->LossesPerc, 3);
  EXPECT_EQ(feedlot->DailyOperCost, 1.1);
}

// The description in advisors' units gives the same models as the builder
// called by hand with the values converted: percentages to fractions, TDN to
// ME (TDN x 0.044 x 0.82), dates to days from the start.
TEST(ScenarioSetup, DescriptionReachesTheModelsInTheirUnits) {
  GrowingFinishingScenario applied;
  ApplyScenario(ThreePeriodPlan(), applied);

  GrowingFinishingScenario byHand;
  byHand.ConfigEndSim(true);
  // Percent entries become fractions here: intake 95 gives 0.95, protein 110 gives 1.10. The
  // mature-weight factor 1.1 and the coefficients pass through unchanged.
  byHand.ConfigBovine("lote-3", 1.1, 540, 0.9, 1.15, 1.05, 300, 5.5, 53, 0.95, 1.10, 450, 20);
  // Technology factors 97, 103, 101, 99 and 105 % become 0.97, 1.03, 1.01, 0.99 and 1.05; days 9
  // to 50 come from the plan's dates.
  byHand.AddTechnology(9, 50, 0.07, 0.97, 1.03, 1.01, 0.99, 1.05);
  byHand.AddPaddock(1, 10, 15, 35, 2, 1500, 2000, 1000);
  byHand.AddPaddock(2, 20, 15, 35, 2, 1500, 2000, 1000);

  // The hand-built scenario has no climate, rations or feeding plan, so only the mob, technology
  // and paddock states are compared as strings.
  const GrowingFinishingModel& a = applied.Model();
  const GrowingFinishingModel& h = byHand.Model();
  EXPECT_EQ(a.Mob().GetStateStr(), h.Mob().GetStateStr());
  EXPECT_EQ(a.Mob().UserAdjDmi(), 0.95);
  EXPECT_NEAR(a.Mob().UserAdjCp(), 1.1, 1e-15);
  EXPECT_EQ(a.Mob().NAnimais(), 20);
  EXPECT_EQ(a.Mob().FinalLW(), 450);
  EXPECT_EQ(a.TechnologyAdj().GetStateStr(), h.TechnologyAdj().GetStateStr());
  EXPECT_EQ(a.PaddocksQueue().GetStateStr(), h.PaddocksQueue().GetStateStr());

  // Compositions: ME from TDN, degradable protein as % of DM.
  const PaddockModel& paddock = *a.PaddockByCode(2);
  // Leaf TDN 62 gives ME 62 × 0.044 × 0.82 ≈ 2.237; its 70 % degradable share of 14 % crude
  // protein gives DIP 9.8 % of DM.
  EXPECT_NEAR(paddock.RefLeaf().nutrients_[Nutrient::ME], 62 * 0.044 * 0.82, 1e-12);
  EXPECT_NEAR(paddock.RefLeaf().nutrients_[Nutrient::DIP], 14 * 0.70, 1e-12);
  EXPECT_NEAR(paddock.RefStem().nutrients_[Nutrient::ME], 52 * 0.044 * 0.82, 1e-12);
  EXPECT_NEAR(paddock.Dead().nutrients_[Nutrient::DIP], 4 * 0.40, 1e-12);
  StaticSupplement& ration = *a.DietsQueue().RationByCode(20);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::ME).Value(), 66 * 0.044 * 0.82, 1e-12);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::DIP).Value(), 40 * 0.78, 1e-12);
  EXPECT_EQ(ration.Price(), Currency::FromDouble(2400));
  // Microbial growth goes to the ration without conversion.
  EXPECT_EQ(ration.OutMicrobialCp().Value(), 13);
}

TEST(ScenarioSetup, WithoutFinalWeightTheRunEndsOnItsEndDate) {
  ScenarioDescription d = ThreePeriodPlan();
  d.animals.finalWeight.reset();
  GrowingFinishingScenario sc;
  ApplyScenario(d, sc);
  // A run with no final weight ends on its end date rather than at a target weight.
  EXPECT_EQ(sc.Model().Mob().FinalLW(), -1);
}

TEST(ScenarioSetup, ClockRunsFromTheStartDateForTheWholeDaysOfTheRun) {
  ScenarioDescription d = ThreePeriodPlan();
  GrowingFinishingScenario sc;
  ApplyScenario(d, sc);
  EXPECT_EQ(sc.SimControl().InitTime(), EncodeDate(2026, 5, 1));
  // The end time is a count of days, here 90 from 1 May to 30 July, while the start stays a date.
  EXPECT_EQ(sc.SimControl().EndTime(), 90);
  EXPECT_EQ(sc.SimControl().TimeStep(), 1);
  EXPECT_EQ(sc.StoreTimeInterval(), 2);

  // A storing interval longer than the run stores its first and last days.
  d.simulation.storeIntervalDays = 400;
  GrowingFinishingScenario longInterval;
  ApplyScenario(d, longInterval);
  // With the interval cut to the 90-day run, only the first and last days are stored.
  EXPECT_EQ(longInterval.StoreTimeInterval(), 90);
}

}  // namespace
}  // namespace ostrelina
