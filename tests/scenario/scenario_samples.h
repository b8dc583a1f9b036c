#pragma once
// Small growing/finishing scenarios assembled through the scenario builder:
// a lot of Nelore steers, a finishing ration, a protein supplement and
// tropical-grass paddocks under a warm climate. Every nutrient has its own
// value, so a composition argument passed to the wrong place shows up.

#include "common/currency.h"
#include "common/date_time.h"
#include "models/nrc2000.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_description.h"
#include "scenario/scenario_setup.h"

namespace ostrelina::testing {

inline DateTime RunStart() { return EncodeDate(2026, 11, 1); }

inline constexpr int kFinishingRation = 20;
inline constexpr int kProteinSupplement = 30;

// Twenty steers of 300 kg (breed mature weight 540 kg), condition 5, 52 %
// dressing, no final weight; sold with the fat-steer quotation of R$ 300.
inline void AddSteers(GrowingFinishingScenario& sc, int count = 20, double initialLW = 300) {
  sc.ConfigEndSim(false);
  sc.ConfigBovine("lote-teste", 1, 540, 0.9, 1, 1, initialLW, 5, 52, 1, 1, -1, count);
  sc.ConfigEconomics(3000, 200, 0, 0.1);
  sc.AddCattleSlaughterPrice(5, RunStart(), Currency::FromDouble(300));
}

// Degradable protein as % of crude protein, as advisors enter it.
inline FeedComposition FinishingRationFeed(double tdn = 72) {
  FeedComposition c;
  c.dm = 60, c.tdn = tdn, c.ee = 3.5, c.cp = 13, c.nAdf = 0.8, c.dip = 65, c.npn = 15;
  c.ndf = 32, c.adf = 18, c.lignin = 3;
  c.ca = 0.6, c.p = 0.35, c.k = 0.8, c.s = 0.2, c.na = 0.2, c.cl = 0.3, c.mg = 0.21;
  c.co = 0.3, c.cu = 15, c.fe = 100, c.i = 0.6, c.mn = 45, c.se = 0.3, c.zn = 60;
  c.vitA = 3000, c.vitD = 300, c.vitE = 25, c.microbialGrowth = 13;
  return c;
}

inline FeedComposition ProteinSupplementFeed() {
  FeedComposition c = FinishingRationFeed(66);
  c.dm = 90, c.cp = 40, c.dip = 78, c.npn = 35, c.ndf = 20, c.ca = 2.4, c.p = 1.1, c.na = 2.5;
  return c;
}

inline FeedComposition LeafFeed(double tdn = 62) {
  FeedComposition c;
  c.dm = 22, c.tdn = tdn, c.ee = 3, c.cp = 14, c.nAdf = 1, c.dip = 70, c.npn = 20;
  c.ndf = 60, c.adf = 30, c.lignin = 4;
  c.ca = 0.45, c.p = 0.3, c.k = 2, c.s = 0.2, c.na = 0.03, c.cl = 0.5, c.mg = 0.25;
  c.co = 0.1, c.cu = 8, c.fe = 150, c.i = 0.4, c.mn = 60, c.se = 0.07, c.zn = 28;
  return c;
}

inline FeedComposition StemFeed(double tdn = 52) {
  FeedComposition c = LeafFeed(tdn);
  c.dm = 30, c.cp = 7, c.dip = 60, c.ndf = 72, c.adf = 40, c.lignin = 6, c.k = 1.5, c.p = 0.2;
  return c;
}

inline FeedComposition DeadFeed(double tdn = 40) {
  FeedComposition c = LeafFeed(tdn);
  c.dm = 60, c.cp = 4, c.dip = 40, c.ndf = 78, c.adf = 50, c.lignin = 10, c.k = 0.6, c.p = 0.1;
  return c;
}

using FractionConfig = void (GrowingFinishingScenario::*)(int, int, const NutrientProfile&);

inline void ConfigFraction(GrowingFinishingScenario& sc, FractionConfig config, int paddock,
                           const FeedComposition& c) {
  (sc.*config)(paddock, c.feedCode, FeedContents(c));
}

inline void AddRation(GrowingFinishingScenario& sc, int code, const FeedComposition& c,
                      double pricePerTonne = 700) {
  sc.AddDiet(code, "ração", Currency::FromDouble(pricePerTonne), FeedContents(c), c.microbialGrowth);
}

// The same warm month all year round.
inline void AddWarmClimate(GrowingFinishingScenario& sc) {
  for (int month = 1; month <= 12; ++month) sc.AddClimateRecord(month, 19, 24, 30, 150, 18);
}

// A paddock of `area` ha with 4500 kg DM/ha of herbage, growing 45 kg
// DM/ha/day all year.
inline void AddPasture(GrowingFinishingScenario& sc, int code, double area = 10,
                       const FeedComposition& leaf = LeafFeed(), const FeedComposition& stem = StemFeed(),
                       const FeedComposition& dead = DeadFeed()) {
  sc.AddPaddock(code, area, 15, 35, 2, 1500, 2000, 1000);
  for (int month = 1; month <= 12; ++month) sc.AddPastureAccumulationRecord(code, month, 45);
  ConfigFraction(sc, &GrowingFinishingScenario::ConfigLeaf, code, leaf);
  ConfigFraction(sc, &GrowingFinishingScenario::ConfigStem, code, stem);
  ConfigFraction(sc, &GrowingFinishingScenario::ConfigDead, code, dead);
}

// Daily steps from RunStart, every day stored.
inline void ConfigRun(GrowingFinishingScenario& sc, double days) {
  sc.ConfigSim(RunStart(), 1, "Dias", 1, days, nullptr);
}

}  // namespace ostrelina::testing
