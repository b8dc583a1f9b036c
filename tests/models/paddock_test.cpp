// One paddock day by day, driven by plain values in place of the climate,
// growth, mob and intake models.

#include "models/paddock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/output_rows.h"
#include "models/pasture_samples.h"

namespace ostrelina {
namespace {

using testing::ConfigureFeeds;

// A 2 ha paddock with base temperatures 10 and 25 °C, driven by plain values.
struct PaddockDay : ::testing::Test {
  // Model under test; the fixture's Start wires it to the fields below and Initializes it before
  // each test.
  PaddockModel paddock{nullptr};
  // The paddock reads these through the links made in Start, so a test changes a day's inputs by
  // assigning to them before Calculate. minT 20 is 10 °C above the 10 °C base, and ppa is the
  // day's pasture accumulation rate in kg DM/ha/day.
  Extended minT = 20, ppa = 40;
  // With animals at 0 the paddock is ungrazed, and its stocking rate reads -1.
  Extended animals = 0, leafDMI = 0, stemDMI = 0, deadDMI = 0;

  // Every test starts from 1000 leaf, 2000 stem and 500 dead on 2 ha. A test that calls SetState
  // again must call Initialize again so the age states are rebuilt.
  void SetUp() override { Start(1000, 2000, 500); }

  // SetState comes before ConfigureFeeds because ConfigureFeeds reads the stored masses and marks
  // non-positive ones as -1. All links are made before Initialize.
  void Start(double leaf, double stem, double dead, double area = 2) {
    paddock.SetState(area, leaf, stem, dead);
    ConfigureFeeds(paddock);
    paddock.LinkMinT(&minT);
    paddock.LinkPastureAccumulation(&ppa);
    paddock.LinkNAnimals(&animals);
    paddock.LinkLeafIntake(&leafDMI);
    paddock.LinkStemIntake(&stemDMI);
    paddock.LinkDeadIntake(&deadDMI);
    // Initialize splits the masses into age states, builds young and old feeds and publishes the
    // first outputs.
    paddock.Initialize();
  }
  // Ten animals on the 2 ha eating 4, 2 and 2 kg/head/day of leaf, stem and
  // dead: 20, 10 and 10 kg DM/ha.
  void Graze() {
    // Ten head on 2 ha give 5 head/ha, so the per-head intakes of 4, 2 and 2 kg become 20, 10 and
    // 10 kg DM/ha.
    animals = 10;
    leafDMI = 4;
    stemDMI = 2;
    deadDMI = 2;
  }
  // A day at the base temperature without growth: nothing grows, ages or
  // decomposes, so only grazing and trampling change the masses.
  void StillDay() {
    // At minT 10 there are 0 degrees above the base, which gives no thermal growth, ageing or
    // decomposition. A ppa of 0 adds no tabled growth either.
    minT = 10;
    ppa = 0;
  }
  // Leaf and stem are summed over their age states, while dead is a single pool quantity.
  double LeafNow() const { return paddock.Leaf().StatesMass(); }
  double StemNow() const { return paddock.Stem().StatesMass(); }
  double DeadNow() const { return paddock.Dead().qtty_; }
};

TEST_F(PaddockDay, InitializeBuildsYoungAndOldHerbageFromTheReferenceFeeds) {
  const HerbageFraction& leaf = paddock.Leaf();
  const HerbageFraction& stem = paddock.Stem();
  // 1000 leaf over 10 states is 100 per state, and 2000 stem over 30 states is 2000/30. At the 10
  // °C base, 300/10 gives 30 degree-days per leaf state and 600/30 gives 20 per stem state, the
  // ageing rates used in the warm-day test.
  EXPECT_EQ(leaf.StateCount(), 10);
  EXPECT_EQ(stem.StateCount(), 30);
  EXPECT_EQ(leaf.LifeSpan(), 300);
  EXPECT_EQ(stem.LifeSpan(), 600);
  EXPECT_EQ(leaf.BaseTemp(), 10);
  EXPECT_EQ(stem.BaseTemp(), 10);
  EXPECT_NEAR(leaf.State(0).qtty_, 100, 1e-12);
  EXPECT_NEAR(stem.State(29).qtty_, 2000.0 / 30, 1e-12);

  // Columns: MS, ME, EE, PB, N_FDA, PDR, NNP, FDN, FDA, lignin; L = leaf,
  // S = stem, D = dead as in the feeds above.
  struct Expected {
    const char* name;
    const Feed& feed;
    double v[10];
  };
  // Young values scale some reference columns, e.g. leaf ME 1.03 × 2.4. Old values are weighted
  // means, e.g. leaf ME halfway between 2.4 and the dead ME 1.5 checked in the next test.
  const Expected cases[] = {
      {"leaf young", leaf.Young(), {22, 1.03 * 2.4, 3, 16, 4, 11, 25, 0.9 * 58, 0.9 * 30, 0.8 * 4}},
      {"leaf old",
       leaf.Old(),
       {(2 * 22 + 60) / 3.0, (1.5 + 2.4) / 2, (1 + 3) / 2.0, 4, (2 * 9 + 4) / 3.0,
        (2 * 2 + 11) / 3.0, (2 * 25 + 6) / 3.0, (2 * 78 + 58) / 3.0, (2 * 50 + 30) / 3.0,
        (2 * 10 + 4) / 3.0}},
      {"stem young", stem.Young(), {30, 0.95 * 2.0, 2, 8, 6, 5, 15, 1.1 * 70, 0.95 * 40, 6}},
      {"stem old",
       stem.Old(),
       {(60 + 30) / 2.0, 1.5, (2 * 2 + 1) / 3.0, 4, (2 * 9 + 6) / 3.0, (2 * 5 + 2) / 3.0,
        (2 * 15 + 6) / 3.0, (2 * 70 + 78) / 3.0, (2 * 40 + 50) / 3.0, (2 * 6 + 10) / 3.0}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.name);
    const Feed& f = e.feed;
    // Built in the same column order as Expected::v, so index i compares the same nutrient on both
    // sides.
    const double actual[10] = {f.nutrients_[Nutrient::DM],   f.nutrients_[Nutrient::ME],
                               f.nutrients_[Nutrient::EE],   f.nutrients_[Nutrient::CP],
                               f.nutrients_[Nutrient::ADIN], f.nutrients_[Nutrient::DIP],
                               f.nutrients_[Nutrient::NPN],  f.nutrients_[Nutrient::NDF],
                               f.nutrients_[Nutrient::ADF],  f.nutrients_[Nutrient::Lignin]};
    // The column index in the message shows which nutrient went wrong.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(actual[i], e.v[i], 1e-12) << "column " << i;
    // The young and old feeds carry no minerals or vitamin A. The published mineral outputs in the
    // next test still show reference values, so those outputs do not come from these feeds.
    EXPECT_EQ(f.nutrients_[Nutrient::Ca], 0);
    EXPECT_EQ(f.nutrients_[Nutrient::Zn], 0);
    EXPECT_EQ(f.nutrients_[Nutrient::VitA], 0);
  }
}

TEST_F(PaddockDay, InitializePublishesMassesAndNutritiveValues) {
  EXPECT_EQ(paddock.OutLeafMass().Value(), 1000);
  EXPECT_EQ(paddock.OutStemMass().Value(), 2000);
  EXPECT_EQ(paddock.OutDeadMass().Value(), 500);
  EXPECT_EQ(paddock.OutHerbageMass().Value(), 3500);
  // -1 marks a value that is not known. There are no animals yet, and no day has been calculated,
  // so no rate or disappearance exists.
  EXPECT_EQ(paddock.OutStockingRate().Value(), -1);
  EXPECT_EQ(paddock.OutPastureAccumulationRate().Value(), -1) << "not known before the first day";
  EXPECT_EQ(paddock.OutperhaDisapRate().Value(), -1);
  // Equal masses in evenly spaced states: the mean of young and old.
  const double leafME = (1.03 * 2.4 + 1.95) / 2, stemME = (1.9 + 1.5) / 2;
  EXPECT_NEAR(paddock.OutPart(HerbagePart::Leaf, Nutrient::ME).Value(), leafME, 1e-12);
  EXPECT_NEAR(paddock.OutPart(HerbagePart::Stem, Nutrient::ME).Value(), stemME, 1e-12);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Dead, Nutrient::ME).Value(), 1.5);
  EXPECT_NEAR(paddock.OutPart(HerbagePart::Leaf, Nutrient::CP).Value(), (16 + 4) / 2.0, 1e-12);
  EXPECT_NEAR(paddock.OutPart(HerbagePart::Stem, Nutrient::DIP).Value(), (5 + 4) / 2.0, 1e-12);
  // The herbage ME is weighted by mass: (2211 + 3400 + 750)/3500 ≈ 1.817.
  const double me = (1000 * leafME + 2000 * stemME + 500 * 1.5) / 3500;
  EXPECT_NEAR(paddock.OutME().Value(), me, 1e-12);
  // TDN is ME divided by 0.03608, about 50.4 here. The looser tolerance allows for the division.
  EXPECT_NEAR(paddock.OutTDN().Value(), me / (0.044 * 0.82), 1e-9);
  // Fibre, fat, NNP and minerals come from the reference feeds unchanged.
  EXPECT_EQ(paddock.OutPart(HerbagePart::Leaf, Nutrient::NDF).Value(), 58);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Leaf, Nutrient::Ca).Value(), 0.45);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Stem, Nutrient::K).Value(), 1.5);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Stem, Nutrient::NPN).Value(), 15);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Dead, Nutrient::Zn).Value(), 15);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Dead, Nutrient::EE).Value(), 1.0);
}

TEST_F(PaddockDay, AnUngrazedWarmDayGrowsAgesAndDecomposes) {
  // Defaults apply: 10 degrees above the base and a rate of 40. Growth is 125, and the leaf share
  // is exp(-0.4167) ≈ 0.659, giving about 82.4 leaf and 42.6 stem.
  paddock.Calculate(1);
  // x = 20 - 10; growth 40 + 0.85 x 10^2; leaf share exp(-0.5 x 1000 /
  // (40 x 300 / 10)).
  const double growth = 40 + 0.85 * 100;
  const double leafShare = std::exp(-0.5 * 1000 / (40.0 * 300 / 10));
  EXPECT_NEAR(paddock.LeafAcc(), growth * leafShare, 1e-9);
  EXPECT_NEAR(paddock.StemAcc(), growth * (1 - leafShare), 1e-9);
  // Leaf ages 10/30 of a state, stem 10/20: a third of the oldest leaf
  // state (100) and half the oldest stem state (2000/30) senesce.
  const double leafSen = 100.0 / 3, stemSen = 2000.0 / 30 / 2;
  // Each senescence is 33.33, and both go to the dead pool.
  EXPECT_NEAR(paddock.Leaf().Senescence(), leafSen, 1e-9);
  EXPECT_NEAR(paddock.Stem().Senescence(), stemSen, 1e-9);
  // Decomposition is x² × dead × 0.001 = 100 × 500 × 0.001 = 50.
  const double decomposition = 100 * 500 * 0.001;
  EXPECT_NEAR(paddock.DeadDecomp(), decomposition, 1e-9);
  // The dead pool gains 66.67 of senescence and loses 50 to decomposition, a net 16.67.
  EXPECT_NEAR(paddock.DeadAcc(), leafSen + stemSen - decomposition, 1e-9);

  EXPECT_NEAR(paddock.OutLeafMass().Value(), 1000 - leafSen + growth * leafShare, 1e-9);
  EXPECT_NEAR(paddock.OutStemMass().Value(), 2000 - stemSen + growth * (1 - leafShare), 1e-9);
  EXPECT_NEAR(paddock.OutDeadMass().Value(), 500 + leafSen + stemSen - decomposition, 1e-9);
  // Senescence only moves mass from live to dead, so herbage changes by growth minus
  // decomposition: 3500 + 125 - 50 = 3575.
  EXPECT_NEAR(paddock.OutHerbageMass().Value(), 3500 + growth - decomposition, 1e-9);
  EXPECT_EQ(paddock.OutStockingRate().Value(), -1) << "no animals";
  EXPECT_NEAR(paddock.OutperhaDisapRate().Value(), decomposition, 1e-9)
      << "without animals only decomposition disappears";
  // The published rate is the linked rate of 40, not the total growth of 125.
  EXPECT_EQ(paddock.OutPastureAccumulationRate().Value(), 40);
}

TEST_F(PaddockDay, WarmthAboveTheUpperLimitDoesNotSpeedGrowthButAgesTheHerbage) {
  // 31 °C is 21 degrees above the 10 °C base and 6 above the 25 °C upper limit.
  minT = 31;
  paddock.Calculate(1);
  // Growth and decomposition see 25 - 10 = 15 degrees.
  const double growth = 40 + 0.85 * 225;
  const double leafShare = std::exp(-0.5 * 1000 * 15 / (40.0 * 300));
  EXPECT_NEAR(paddock.LeafAcc(), growth * leafShare, 1e-9);
  EXPECT_NEAR(paddock.StemAcc(), growth * (1 - leafShare), 1e-9);
  EXPECT_NEAR(paddock.DeadDecomp(), 225 * 500 * 0.001, 1e-9);
  // The fractions age with 21 degrees: 21/30 of the oldest leaf state;
  // 21/20 of a stem state is more than the state, so it all senesces.
  EXPECT_NEAR(paddock.Leaf().Senescence(), 0.7 * 100, 1e-9);
  // Senescence is capped at the whole oldest stem state, 66.67, rather than 21/20 of it.
  EXPECT_NEAR(paddock.Stem().Senescence(), 2000.0 / 30, 1e-9);
  // The excess ageing must not drive any stem state below zero.
  for (int i = 0; i < paddock.Stem().StateCount(); ++i) {
    EXPECT_GE(paddock.Stem().State(i).qtty_, 0);
  }
}

TEST_F(PaddockDay, ANightColderThanTheBaseGrowsNoMoreThanTheTabledRate) {
  // A winter month of a tropical grass: 5 degrees below the 10 °C base, with
  // the rate tabled for the month. Cold must not turn into growth through the
  // squared thermal term, nor speed decomposition up.
  for (double night : {9.0, 5.0, -3.0}) {
    SCOPED_TRACE(night);
    // Initialize restores the SetUp masses, so each night starts from the same paddock.
    paddock.Initialize();
    minT = night;
    // A rate of 9.5 is tabled for a cold night.
    ppa = 9.5;
    paddock.Calculate(1);
    // At -5 degrees, squaring would add 0.85 × 25 = 21.25. Total growth must stay exactly at the
    // tabled 9.5.
    EXPECT_NEAR(paddock.LeafAcc() + paddock.StemAcc(), 9.5, 1e-9);
    EXPECT_EQ(paddock.DeadDecomp(), 0);
  }
}

// One missing-rate day: the night temperature and the estimate, total growth and decomposition the
// paddock must produce from it.
struct MissingRateCase {
  const char* name;
  double minT;
  double estimate;     // x times 9 kg DM/ha/°C/day
  double growth;       // total of leaf and stem growth
  double decomposition;
};

// Makes gtest print a case by its name.
void PrintTo(const MissingRateCase& c, std::ostream* os) { *os << c.name; }

class MissingRate : public PaddockDay, public ::testing::WithParamInterface<MissingRateCase> {};

TEST_P(MissingRate, IsReplacedInItsSourceByTheDegreeDayEstimate) {
  const MissingRateCase& c = GetParam();
  minT = c.minT;
  // -1 marks the day's rate as missing.
  ppa = -1;
  paddock.Calculate(1);
  // The paddock writes its estimate back through the ppa link, so the caller's variable changes.
  EXPECT_NEAR(ppa, c.estimate, 1e-12) << "written into the linked variable";
  EXPECT_NEAR(paddock.OutPastureAccumulationRate().Value(), c.estimate, 1e-12);
  // The estimate then stands in for the tabled rate. For Mild that is 72 + 0.85 × 64 = 126.4, with
  // decomposition 64 × 0.5 = 32.
  EXPECT_NEAR(paddock.LeafAcc() + paddock.StemAcc(), c.growth, 1e-9);
  EXPECT_NEAR(paddock.DeadDecomp(), c.decomposition, 1e-9);
}

// The test names are taken from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Paddock, MissingRate,
    ::testing::Values(
        // 8 degrees above the base: 72 kg DM/ha/day, plus 0.85 x 8^2.
        MissingRateCase{"Mild", 18, 72, 72 + 0.85 * 64, 64 * 500 * 0.001},
        // 6 degrees below the base: no degree above it, so no estimated
        // growth and no decomposition either.
        MissingRateCase{"Cold", 4, 0, 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PaddockDay, StemGrowthFallsOffAboveSixThousandThreeHundred) {
  // Stem is raised to 9000. Initialize must run again to rebuild the age states from the new
  // masses.
  paddock.SetState(2, 1000, 9000, 500);
  paddock.Initialize();
  paddock.Calculate(1);
  const double growth = 40 + 0.85 * 100;
  const double leafShare = std::exp(-0.5 * 1000 / (40.0 * 300 / 10));
  // Leaf mass is unchanged, so leaf growth is the same 82.4 as on the warm day.
  EXPECT_NEAR(paddock.LeafAcc(), growth * leafShare, 1e-9);
  // exp(-(9000 - 6300) / 2700) = 1/e.
  EXPECT_NEAR(paddock.StemAcc(), growth * std::exp(-1.0), 1e-9);
}

// One still day (no growth, ageing or decomposition) of 20, 10 and 10 kg
// DM/ha eaten from 1000 leaf, 2000 stem and 1000 dead; trampling is
// (1/efficiency - 1) x 40, shared 1:2:1 by the morning masses and applied as
// that share of each fraction's morning mass.
struct TramplingCase {
  // One trampling case: the grazing efficiency and the expected end-of-day masses, disappearance
  // and recorded trampling.
  const char* name;
  double efficiencyPercent;  // 0: never set
  // disappearance is grazed plus nominal trampling. trampled is what the mass balance records,
  // which can be less.
  double leaf, stem, dead, disappearance, trampled;
};

void PrintTo(const TramplingCase& c, std::ostream* os) { *os << c.name; }

class Trampling : public PaddockDay, public ::testing::WithParamInterface<TramplingCase> {};

TEST_P(Trampling, FollowsTheGrazingEfficiency) {
  const TramplingCase& c = GetParam();
  paddock.SetState(2, 1000, 2000, 1000);
  // A case with 0 skips the setter and leaves the default in place (GrazingEff() returns 1, as the
  // refusal test shows).
  if (c.efficiencyPercent > 0) paddock.SetGrazingEff(c.efficiencyPercent);
  paddock.Initialize();
  StillDay();
  Graze();
  paddock.Calculate(1);
  // 10 head on 2 ha is 5 head/ha.
  EXPECT_EQ(paddock.OutStockingRate().Value(), 5);
  EXPECT_NEAR(LeafNow(), c.leaf, 1e-9);
  EXPECT_NEAR(StemNow(), c.stem, 1e-9);
  EXPECT_NEAR(DeadNow(), c.dead, 1e-9);
  EXPECT_NEAR(paddock.OutperhaDisapRate().Value(), c.disappearance, 1e-9);
  // For Half, 1% is taken from the grazed leaf 980 and stem 1990, giving 9.8 and 19.9. Dead loses
  // the full 10, from 990 to 980.
  EXPECT_NEAR(paddock.MassBalance().Trampled, c.trampled, 1e-9);
  // The animals eat 20 + 10 + 10 = 40 kg DM/ha whatever the efficiency.
  EXPECT_NEAR(paddock.MassBalance().Grazed(), 40, 1e-9);
  // The fraction masses published are those before the animals came in.
  EXPECT_NEAR(paddock.OutLeafMass().Value(), 1000, 1e-9);
  EXPECT_NEAR(paddock.OutStemMass().Value(), 2000, 1e-9);
  // Dead, unlike leaf and stem, is published as it stands after the day.
  EXPECT_NEAR(paddock.OutDeadMass().Value(), c.dead, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Paddock, Trampling,
    ::testing::Values(
        // Until a grazing event sets it the paddock loses nothing to trampling.
        TramplingCase{"NotSet", 0, 980, 1990, 990, 40, 0},
        TramplingCase{"Full", 100, 980, 1990, 990, 40, 0},
        // 50 %: as much trampled as eaten: 10, 20 and 10.
        TramplingCase{"Half", 50, 980 * 0.99, 1990 * 0.99, 980, 80, 9.8 + 19.9 + 10},
        // 5 %: 19 x 40 = 760 trampled: 190, 380 and 190.
        TramplingCase{"Poor", 5, 980 * 0.81, 1990 * 0.81, 800, 800, 186.2 + 378.1 + 190}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PaddockDay, RemovalsBeyondWhatStandsEmptyThePaddockWithoutGoingNegative) {
  // Only 50 kg of dead stands.
  paddock.SetState(2, 1000, 2000, 50);
  // (100/2 - 1) = 49, so 250 eaten asks for 12250 trampled, far beyond the 2800 left.
  paddock.SetGrazingEff(2);  // 49 kg trampled for every kg eaten
  paddock.Initialize();
  StillDay();
  animals = 10;
  leafDMI = 40;  // 200 kg DM/ha of leaf
  deadDMI = 20;  // 100 kg DM/ha asked of 50 of dead
  paddock.Calculate(1);
  // The dead pool ends at exactly 0, not a small negative value.
  EXPECT_EQ(DeadNow(), 0);
  EXPECT_NEAR(LeafNow(), 0, 1e-9);
  EXPECT_NEAR(StemNow(), 0, 1e-9);
  // The clamping works state by state, so every leaf and stem state must stay at or above zero.
  for (int i = 0; i < paddock.Leaf().StateCount(); ++i) { EXPECT_GE(paddock.Leaf().State(i).qtty_, 0); }
  for (int i = 0; i < paddock.Stem().StateCount(); ++i) { EXPECT_GE(paddock.Stem().State(i).qtty_, 0); }
  const PaddockMassBalance& b = paddock.MassBalance();
  EXPECT_NEAR(b.LeafGrazed, 200, 1e-9);
  EXPECT_NEAR(b.DeadGrazed, 50, 1e-9) << "what was there, not what was asked for";
  // Trampling records only the 800 leaf and 2000 stem still standing after grazing.
  EXPECT_NEAR(b.Trampled, 800 + 2000, 1e-9);
  // Initial mass plus growth minus removals is 0, matching the emptied paddock.
  EXPECT_NEAR(b.Expected(), 0, 1e-9);
}

TEST_F(PaddockDay, RefusesInputThatDescribesNoPaddock) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // Each call must throw an Exception whose message contains the given text.
  const Case cases[] = {
      {"area 0", [&] { paddock.SetState(0, 1000, 2000, 500); }, "área do piquete"},
      {"negative area", [&] { paddock.SetState(-3, 1000, 2000, 500); }, "área do piquete"},
      {"area setter", [&] { paddock.SetPaddockArea(0); }, "área do piquete"},
      {"negative leaf", [&] { paddock.SetState(2, -1, 2000, 500); }, "massa inicial de folhas"},
      {"negative stem", [&] { paddock.SetState(2, 1000, -5, 500); }, "massa inicial de hastes"},
      {"negative dead", [&] { paddock.SetState(2, 1000, 2000, -1); }, "material morto"},
      {"efficiency above 100", [&] { paddock.SetGrazingEff(100.5); },
       "A eficiência de pastejo não pode ser maior que 100%"},
      {"efficiency 0", [&] { paddock.SetGrazingEff(0); }, "eficiência de pastejo deve ser maior"},
      {"negative efficiency", [&] { paddock.SetGrazingEff(-20); },
       "eficiência de pastejo deve ser maior"},
      {"residual 499", [&] { paddock.SetTargetResidualMass(499); },
       "A massa residual de forragem não pode ser menor que 500 kg MS/ha"},
      {"residual -5", [&] { paddock.SetTargetResidualMass(-5); }, "não pode ser menor que 500"},
  };
  // SCOPED_TRACE names the case when a check fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Reached only if the call returned without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
  }
  // Nothing refused was stored.
  EXPECT_EQ(paddock.PaddockArea(), 2);
  EXPECT_EQ(paddock.GrazingEff(), 1);
  EXPECT_EQ(paddock.TargetResidualMass(), -1);
  EXPECT_EQ(paddock.RefLeaf().qtty_, 1000);
}

TEST_F(PaddockDay, ContinuousGrazingHasNoTargetResidualMass) {
  // Both -1 and 0 mean no target, are accepted and are stored as -1, even after a valid 1500.
  for (double notGiven : {-1.0, 0.0}) {
    paddock.SetTargetResidualMass(1500);
    EXPECT_NO_THROW(paddock.SetTargetResidualMass(notGiven));
    EXPECT_EQ(paddock.TargetResidualMass(), -1);
  }
  // 500 is the lowest target accepted, and an efficiency of 100% is allowed.
  paddock.SetTargetResidualMass(500);
  EXPECT_EQ(paddock.TargetResidualMass(), 500);
  EXPECT_NO_THROW(paddock.SetGrazingEff(100));
}

TEST_F(PaddockDay, AResidualMassAboveTheHerbageIsKeptButDoesNotChangeTheDay) {
  // A second paddock wired like Start, but given an 8000 target before Initialize.
  PaddockModel other(nullptr);
  other.SetState(2, 1000, 2000, 500);
  ConfigureFeeds(other);
  other.LinkMinT(&minT);
  other.LinkPastureAccumulation(&ppa);
  other.LinkNAnimals(&animals);
  other.LinkLeafIntake(&leafDMI);
  other.LinkStemIntake(&stemDMI);
  other.LinkDeadIntake(&deadDMI);
  other.SetTargetResidualMass(8000);
  other.Initialize();
  // Both paddocks share the linked inputs, so they see the same grazing and weather.
  Graze();
  for (int day = 0; day < 20; ++day) {
    paddock.Calculate(1);
    other.Calculate(1);
  }
  EXPECT_EQ(other.TargetResidualMass(), 8000);
  // Every output must match after 20 days, so the target is stored but never used by Calculate.
  for (int i = 0; i < paddock.OutputCount(); ++i) {
    EXPECT_EQ(other.OutputVar(i).Value(), paddock.OutputVar(i).Value())
        << paddock.OutputVar(i).Name();
  }
}

TEST_F(PaddockDay, TooLittleHerbageAtDawnStopsTheCalculation) {
  // 30 + 40 + 30 = 100 kg DM/ha at dawn.
  paddock.SetState(2, 30, 40, 30);
  paddock.Initialize();
  try {
    paddock.Calculate(1);
    FAIL() << "100 kg DM/ha is not enough";
  } catch (const Exception& e) {
    // The exact message is thrown by Calculate itself.
    EXPECT_EQ(e.Message(),
              "Erro na simulação: massa de forragem atingiu valor abaixo do mínimo permitido");
  }
  // Through the calculation wrapper it becomes a calculation error.
  try {
    // Calc catches that Exception and rethrows it as an ESimCalculationException carrying the
    // class name and the original message as its first detail.
    paddock.Calc(1);
    FAIL();
  } catch (const ESimCalculationException& e) {
    EXPECT_EQ(e.SimObjectClassName(), "PaddockModel");
    ASSERT_FALSE(e.Detalhe().empty());
    EXPECT_NE(e.Detalhe()[0].find("massa de forragem atingiu valor abaixo"), std::string::npos);
  }
}

TEST_F(PaddockDay, AnOverstockedPaddockIsGrazedDownUntilTheCalculationStops) {
  // 400 head on 2 ha eating 10 kg/head/day: 2000 kg DM/ha a day, in a dry
  // spell without growth.
  ppa = 0;
  animals = 400;
  leafDMI = 6;
  stemDMI = 3;
  deadDMI = 1;
  // At 70%, about 857 kg DM/ha is trampled on top of the 2000 eaten.
  paddock.SetGrazingEff(70);
  // The masses published by Initialize, before the first day.
  double lastHerbage = paddock.OutHerbageMass().Value();
  int day = 0;
  for (; day < 30; ++day) {
    try {
      paddock.Calculate(1);
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("abaixo do mínimo permitido"), std::string::npos);
      break;
    }
    // Any day that calculated must have started from more than 100 kg DM/ha.
    EXPECT_GT(lastHerbage, 100) << "a day was calculated from too little herbage";
    lastHerbage = paddock.OutHerbageMass().Value();
  }
  // The calculation must stop within 30 days, and after at least one successful day.
  EXPECT_LT(day, 30) << "the paddock should have been grazed out";
  EXPECT_GT(day, 0);
  EXPECT_LE(lastHerbage, 100) << "stopped on the morning after the herbage ran out";
  // What is left when the calculation stops is never negative.
  EXPECT_GE(paddock.HerbageNow(), 0);
}

// Weather and growth of day d of a 120-day run: nights between 6 and 24 °C,
// rates between 10 and 70 kg DM/ha/day, and every tenth day without a rate.
void Weather(int day, Extended& minT, Extended& ppa) {
  // The sine spans ±9 around 15 over one 120-day cycle.
  minT = 15 + 9 * std::sin(2 * std::numbers::pi * day / 120.0);
  // Days 3, 13, 23 and so on have no rate, so the paddock estimates one. The next call overwrites
  // the estimate it wrote back.
  ppa = day % 10 == 3 ? -1 : 40 + 30 * std::sin(2 * std::numbers::pi * (day + 20) / 120.0);
}

TEST_F(PaddockDay, MassBalanceHoldsEveryDayOfAGrazedRun) {
  // Ten hectares; with 30 head that is 3 head/ha.
  paddock.SetState(10, 1500, 2500, 800);
  paddock.SetGrazingEff(70);
  paddock.Initialize();
  animals = 30;
  leafDMI = 4;
  stemDMI = 2;
  deadDMI = 0.5;
  const double initial = 1500 + 2500 + 800;
  // InitialHerbage is set from the masses at Initialize.
  EXPECT_EQ(paddock.MassBalance().InitialHerbage, initial);
  for (int day = 0; day < 120; ++day) {
    Weather(day, minT, ppa);
    paddock.Calculate(1);
    const PaddockMassBalance& b = paddock.MassBalance();
    // Checked every day, with a tolerance scaled to the 4800 kg starting mass so rounding over 120
    // days passes.
    ASSERT_NEAR(paddock.HerbageNow(), b.Expected(), 1e-9 * initial) << "day " << day;
    ASSERT_GE(DeadNow(), 0) << "day " << day;
    for (int i = 0; i < paddock.Leaf().StateCount(); ++i) {
      ASSERT_GE(paddock.Leaf().State(i).qtty_, 0) << "day " << day;
    }
    for (int i = 0; i < paddock.Stem().StateCount(); ++i) {
      ASSERT_GE(paddock.Stem().State(i).qtty_, 0) << "day " << day;
    }
  }
  const PaddockMassBalance& b = paddock.MassBalance();
  // Every term took part: 3 head/ha eat 19.5 kg DM/ha a day.
  EXPECT_NEAR(b.Grazed(), 120 * 3 * 6.5, 1e-6);
  EXPECT_GT(b.Trampled, 0);
  EXPECT_GT(b.Growth(), 0);
  EXPECT_GT(b.Decomposed, 0);
  // The balance written out in full, beside Expected().
  EXPECT_NEAR(initial + b.Growth() - b.Grazed() - b.Trampled - b.Decomposed, paddock.HerbageNow(),
              1e-9 * initial);
}

TEST_F(PaddockDay, RunningAgainFromInitializeRepeatsTheRunExactly) {
  paddock.SetGrazingEff(80);
  // -1 means continuous grazing, with no target.
  paddock.SetTargetResidualMass(-1);
  auto run = [&] {
    // Initialize at the start of each run must reset everything, including the mass-balance
    // totals.
    paddock.Initialize();
    std::vector<double> trace;
    for (int day = 0; day < 60; ++day) {
      Weather(day, minT, ppa);
      // Grazed for the first 30 days only, then rested.
      animals = day < 30 ? 12 : 0;
      leafDMI = 4;
      stemDMI = 2;
      deadDMI = 1;
      paddock.Calculate(1);
      // Every output plus the herbage, each day, and then the total grazed, must match to the bit
      // between runs.
      for (int i = 0; i < paddock.OutputCount(); ++i) trace.push_back(paddock.OutputVar(i).Value());
      trace.push_back(paddock.HerbageNow());
    }
    trace.push_back(paddock.MassBalance().Grazed());
    return trace;
  };
  const std::vector<double> first = run();
  const std::vector<double> second = run();
  EXPECT_EQ(first, second);
}

TEST_F(PaddockDay, AnUngrazedPaddockLevelsOffTowardsACeiling) {
  // Warm nights and a steady rate: herbage rises, ever more slowly, while
  // senescence and decomposition catch up with growth.
  std::vector<double> herbage{paddock.HerbageNow()};
  for (int day = 1; day <= 100; ++day) {
    paddock.Calculate(1);
    // Herbage is sampled every 25 days, giving five values from day 0 to day 100.
    if (day % 25 == 0) herbage.push_back(paddock.HerbageNow());
  }
  for (size_t i = 1; i < herbage.size(); ++i) {
    EXPECT_GT(herbage[i], herbage[i - 1]) << "still accumulating in block " << i;
    if (i > 1) {
      // Each 25-day gain must be smaller than the one before.
      EXPECT_LT(herbage[i] - herbage[i - 1], herbage[i - 1] - herbage[i - 2])
          << "accumulation slows in block " << i;
    }
  }
  for (int day = 101; day <= 200; ++day) paddock.Calculate(1);
  const double ceiling = paddock.HerbageNow();
  EXPECT_GT(ceiling, herbage.back());
  // After 200 days, herbage must stay within 1 kg DM/ha of the day-200 value for 200 more days.
  for (int day = 201; day <= 400; ++day) {
    paddock.Calculate(1);
    ASSERT_NEAR(paddock.HerbageNow(), ceiling, 1) << "day " << day;
  }
}

TEST_F(PaddockDay, ZeroInitialMassesStartEmptyNotNegative) {
  PaddockModel p(nullptr);
  // Zero leaf and dead, and 3000 stem.
  p.SetState(2, 0, 3000, 0);
  ConfigureFeeds(p);
  // Configuring the feeds marks a mass that was not positive as not given.
  EXPECT_EQ(p.RefLeaf().qtty_, -1);
  EXPECT_EQ(p.Dead().qtty_, -1);
  EXPECT_EQ(p.RefStem().qtty_, 3000);
  // Only the climate and growth links are made. Without the mob links the paddock is not grazed.
  p.LinkMinT(&minT);
  p.LinkPastureAccumulation(&ppa);
  p.Initialize();
  // The -1 markers are published as 0.
  EXPECT_EQ(p.OutLeafMass().Value(), 0);
  EXPECT_EQ(p.OutDeadMass().Value(), 0);
  EXPECT_EQ(p.HerbageNow(), 3000);
  p.Calculate(1);
  // Leaf grows from nothing, and stem senescence feeds the empty dead pool.
  EXPECT_GT(p.Leaf().StatesMass(), 0) << "leaf grows from nothing";
  EXPECT_GT(p.Dead().qtty_, 0) << "stem senescence feeds the dead pool";
}

TEST_F(PaddockDay, CalculatingWithoutClimateOrGrowthLinksIsRefused) {
  // Unlink drops every link, including minT and ppa.
  paddock.Unlink();
  EXPECT_THROW(paddock.Calculate(1), Exception);
  paddock.LinkMinT(&minT);
  paddock.LinkPastureAccumulation(&ppa);
  // Calculate needs only the climate and growth links.
  EXPECT_NO_THROW(paddock.Calculate(1)) << "without the mob the paddock is simply not grazed";
  EXPECT_EQ(paddock.OutStockingRate().Value(), -1);
}

TEST_F(PaddockDay, StateTextNamesTheConfiguration) {
  // Brazilian Portuguese formatting uses a decimal comma: 12,5 and 7,25.
  NumberFormat::SetCurrent(NumberFormat::BrazilianPortuguese());
  paddock.SetId(42);
  paddock.SetPaddockArea(12.5);
  paddock.SetPastureLBT(9.5);
  paddock.SetPastureUBT(28);
  paddock.SetPasturePGRDDSlope(7.25);
  // Lines end with CRLF. Grazing efficiency and target residual mass print empty when not set.
  EXPECT_EQ(paddock.GetStateStr(),
            "Pasture Id = 42\r\n"
            "Pasture área = 12,5\r\n"
            "Grazing Eff = \r\n"
            "Target Residual Mass = \r\n"
            "Pasture Lower Base Temperature = 9,5\r\n"
            "Pasture Upper Base Temperature = 28\r\n"
            "Pasture Temperature Response = 7,25\r\n");
}

TEST(PaddockOutputs, FollowTheCatalogueRowsInRegistrationOrder) {
  PaddockModel paddock(nullptr);
  // Outputs must appear in registration order, which is not ID order: totals 1813 to 1818 come
  // before the part values 1804 to 1812.
  testing::ExpectOutputRows(paddock, {vr::Massa_folhas_1801,
                                      vr::Massa_hastes_1802,
                                      vr::Massa_Material_Morto_1803,
                                      vr::Massa_Forragem_1813,
                                      vr::Taxa_Lotacao_1814,
                                      vr::EM_Forragem_1815,
                                      vr::NDT_Forragem_1816,
                                      vr::PB_Forragem_1817,
                                      vr::PDR_Forragem_1818,
                                      vr::EM_Folhas_1804,
                                      vr::EM_Hastes_1805,
                                      vr::EM_Material_Morto_1806,
                                      vr::PB_Folhas_1807,
                                      vr::PB_hastes_1808,
                                      vr::PB_Material_Morto_1809,
                                      vr::PDR_Folhas_1810,
                                      vr::PDR_hastes_1811,
                                      vr::PDR_Material_Morto_1812,
                                      vr::LeafCa_1828,
                                      vr::LeafP_1831,
                                      vr::LeafFDN_1819,
                                      vr::LeafEE_1821,
                                      vr::LeafNNP_1823,
                                      vr::LeafI_1834,
                                      vr::LeafSe_1835,
                                      vr::LeafCu_1836,
                                      vr::LeafMn_1837,
                                      vr::LeafCo_1838,
                                      vr::LeafCl_1839,
                                      vr::LeafNa_1840,
                                      vr::LeafZn_1841,
                                      vr::LeafMg_1842,
                                      vr::LeafS_1843,
                                      vr::LeafFe_1844,
                                      vr::LeafK_1845,
                                      vr::StemCa_1829,
                                      vr::StemP_1832,
                                      vr::StemFDN_1820,
                                      vr::StemEE_1822,
                                      vr::StemNNP_1824,
                                      vr::StemI_1846,
                                      vr::StemSe_1847,
                                      vr::StemCu_1848,
                                      vr::StemMn_1849,
                                      vr::StemCo_1850,
                                      vr::StemCl_1851,
                                      vr::StemNa_1852,
                                      vr::StemZn_1853,
                                      vr::StemMg_1854,
                                      vr::StemS_1855,
                                      vr::StemFe_1856,
                                      vr::StemK_1857,
                                      vr::DeadCa_1830,
                                      vr::DeadP_1833,
                                      vr::DeadFDN_1825,
                                      vr::DeadEE_1826,
                                      vr::DeadNNP_1827,
                                      vr::DeadI_1858,
                                      vr::DeadSe_1859,
                                      vr::DeadCu_1860,
                                      vr::DeadMn_1861,
                                      vr::DeadCo_1862,
                                      vr::DeadCl_1863,
                                      vr::DeadNa_1864,
                                      vr::DeadZn_1865,
                                      vr::DeadMg_1866,
                                      vr::DeadS_1867,
                                      vr::DeadFe_1868,
                                      vr::DeadK_1869,
                                      vr::TAF_7200,
                                      vr::Tx_Desaparecimento_Pasto_1870});
  // The table lookups reach the outputs of their own rows.
  EXPECT_EQ(paddock.OutPart(HerbagePart::Stem, Nutrient::Zn).ID(), 1853);
  EXPECT_EQ(paddock.OutPart(HerbagePart::Dead, Nutrient::DIP).ID(), 1812);
}

}  // namespace
}  // namespace ostrelina
