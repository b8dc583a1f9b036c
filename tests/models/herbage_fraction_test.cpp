// A herbage fraction as a chain of age states: how the states are built,
// how herbage ages and senesces, and how grazing selects young herbage.

#include "models/herbage_fraction.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// Four states over 400 degree-days (100 per state) above a base of 10 °C,
// 2400 kg DM/ha: 600 in each state. Young and old herbage differ in every
// interpolated nutrient, so a value taken from the wrong end shows up.
struct FourStates : ::testing::Test {
  HerbageFraction f;

  void SetUp() override {
    f.SetYoungNutVal({20,   2.6, 4,    18,  3, 12,  30,  55, 28,  3,  0.6,  0.4, 2.5, 0.2,
                      0.05, 0.4, 0.25, 0.1, 9, 120, 0.5, 40, 0.2, 30, 1000, 100, 20});
    f.SetOldNutVal({35,   1.7, 2.5,  6,    9, 3,   12,  73, 43,  9,  0.3, 0.1, 1.0, 0.1,
                    0.02, 0.2, 0.15, 0.05, 5, 200, 0.3, 60, 0.1, 20, 500, 50,  10});
    f.SetNumberOfStates(4);
    f.SetLifeSpan(400);
    f.SetBaseTemp(10);
    f.SetTotalMass(2400);
    f.Initialize();
  }

  std::vector<double> Masses() const {
    std::vector<double> m;
    for (int i = 0; i < f.StateCount(); ++i) m.push_back(f.State(i).qtty_);
    return m;
  }
  void SetMasses(const std::vector<double>& masses) {
    for (size_t i = 0; i < masses.size(); ++i) f.SetStateMass(static_cast<int>(i), masses[i]);
  }
};

void ExpectMasses(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "state " << i;
  }
}

TEST_F(FourStates, StatesStepEvenlyFromYoungToOldHerbage) {
  ASSERT_EQ(f.StateCount(), 4);
  ExpectMasses(Masses(), {600, 600, 600, 600});
  EXPECT_EQ(f.State(0).nutrients_[Nutrient::ME], 2.6);
  EXPECT_EQ(f.State(3).nutrients_[Nutrient::ME], 1.7);
  EXPECT_EQ(f.State(0).nutrients_[Nutrient::K], 2.5) << "young herbage keeps every value it was given";

  // State 1 is one third of the way to old herbage, state 2 two thirds.
  struct Expected {
    int state;
    double MS, ME, EE, PB, N_FDA, PDR, NNP, FDN, FDA, Lignina, Ca, P;
  };
  for (const Expected& e : {Expected{1, 25, 2.3, 3.5, 14, 5, 9, 24, 61, 33, 5, 0.5, 0.3},
                            Expected{2, 30, 2.0, 3.0, 10, 7, 6, 18, 67, 38, 7, 0.4, 0.2}}) {
    SCOPED_TRACE(e.state);
    const Feed& s = f.State(e.state);
    EXPECT_EQ(s.cod_alimento_, e.state);
    EXPECT_NEAR(s.nutrients_[Nutrient::DM], e.MS, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::ME], e.ME, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::EE], e.EE, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::CP], e.PB, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::ADIN], e.N_FDA, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::DIP], e.PDR, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::NPN], e.NNP, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::NDF], e.FDN, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::ADF], e.FDA, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::Lignin], e.Lignina, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::Ca], e.Ca, 1e-9);
    EXPECT_NEAR(s.nutrients_[Nutrient::P], e.P, 1e-9);
    // The other minerals and the vitamins are not carried into middle age.
    EXPECT_EQ(s.nutrients_[Nutrient::K], 0);
    EXPECT_EQ(s.nutrients_[Nutrient::Zn], 0);
    EXPECT_EQ(s.nutrients_[Nutrient::VitA], 0);
    // TDN from ME: ME = TDN x 0.044 x 0.82.
    EXPECT_NEAR(s.out_tdn_, e.ME / (0.044 * 0.82), 1e-9);
  }
}

TEST(HerbageFraction, ManyStatesLieBetweenYoungAndOldAndAgeMonotonically) {
  HerbageFraction f;
  f.SetYoungNutVal(
      {20, 2.6, 4, 18, 3, 12, 30, 55, 28, 3, 0.6, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  f.SetOldNutVal(
      {35, 1.7, 2.5, 6, 9, 3, 12, 73, 43, 9, 0.3, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  f.SetNumberOfStates(30);
  f.SetTotalMass(3000);
  f.Initialize();
  ASSERT_EQ(f.StateCount(), 30);
  for (int i = 1; i < 30; ++i) {
    EXPECT_LT(f.State(i).nutrients_[Nutrient::ME], f.State(i - 1).nutrients_[Nutrient::ME])
        << "older is closer to old ME";
    EXPECT_GT(f.State(i).nutrients_[Nutrient::NDF], f.State(i - 1).nutrients_[Nutrient::NDF])
        << "older is closer to old FDN";
    EXPECT_DOUBLE_EQ(f.State(i).qtty_, 100);
  }
}

TEST(HerbageFraction, RefusesFewerThanTwoStates) {
  HerbageFraction f;
  EXPECT_THROW(f.SetNumberOfStates(1), Exception);
  EXPECT_EQ(f.NumberOfStates(), 4);
}

TEST_F(FourStates, InitializeStartsAfreshEveryTime) {
  f.Update(50, 35);
  f.Graze(700);
  f.Waste(0.2);
  ASSERT_GT(f.IngestaME(), 0);
  f.SetTotalMass(2400);
  f.Initialize();
  ASSERT_EQ(f.StateCount(), 4) << "states are rebuilt, not appended";
  ExpectMasses(Masses(), {600, 600, 600, 600});
  EXPECT_NEAR(f.State(1).nutrients_[Nutrient::ME], 2.3, 1e-9);
  EXPECT_EQ(f.IngestaME(), 0);
  EXPECT_EQ(f.Senescence(), 0);
  EXPECT_NEAR(f.OutME(), (2.6 + 2.3 + 2.0 + 1.7) / 4, 1e-12) << "standing value again";
}

// Ageing over one day from 100, 200, 300, 400 kg DM/ha with 50 kg DM/ha of
// growth; each state spans 100 degree-days above 10 °C.
struct AgeingCase {
  const char* name;
  double temperature;
  std::vector<double> masses;
  double senescence;
};

void PrintTo(const AgeingCase& c, std::ostream* os) { *os << c.name; }

class Ageing : public FourStates, public ::testing::WithParamInterface<AgeingCase> {};

TEST_P(Ageing, MovesHerbageOneStateOlderByThermalTime) {
  const AgeingCase& c = GetParam();
  SetMasses({100, 200, 300, 400});
  f.Update(50, c.temperature);
  ExpectMasses(Masses(), c.masses);
  EXPECT_NEAR(f.Senescence(), c.senescence, 1e-9);
  EXPECT_NEAR(f.TotalMass(), 1000 + 50 - c.senescence, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    HerbageFraction, Ageing,
    ::testing::Values(
        // No thermal time: only the growth is added to the youngest state.
        AgeingCase{"AtBase", 10, {150, 200, 300, 400}, 0},
        AgeingCase{"BelowBase", -3, {150, 200, 300, 400}, 0},
        // a = 0.5: the oldest state loses 200; each younger state passes
        // half of its mass on, after its older neighbour passed its share.
        AgeingCase{"HalfAState", 60, {100, 150, 250, 350}, 200},
        // a = 1: every state passes all of its mass one position on.
        AgeingCase{"WholeState", 110, {50, 100, 200, 300}, 400},
        // A day worth 2.5 states still moves each state only once, whole,
        // and leaves no state negative.
        AgeingCase{"MoreThanAState", 260, {50, 100, 200, 300}, 400}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FourStates, GrazingTakesAFifteenthOfAStateThatIsSmallAgainstTheDemand) {
  SetMasses({1200, 600, 400, 200});
  // 1200 is not more than 15 x 100, so a fifteenth (80) comes from it; 600 is
  // more than 15 x 20, so the remaining 20 come from the second state.
  EXPECT_NEAR(f.Graze(100), 100, 1e-12);
  ExpectMasses(Masses(), {1120, 580, 400, 200});
  EXPECT_NEAR(f.IngestaME(), (80 * 2.6 + 20 * 2.3) / 100, 1e-12);
  EXPECT_NEAR(f.IngestaPB(), (80 * 18 + 20 * 14) / 100.0, 1e-12);
  EXPECT_NEAR(f.IngestaPDR(), (80 * 12 + 20 * 9) / 100.0, 1e-12);
  EXPECT_NEAR(f.OutME(), f.IngestaME(), 1e-15) << "what was eaten, once grazed";
  EXPECT_EQ(f.TotalMass(), 2400) << "refreshed by the next Update only";
}

TEST_F(FourStates, GrazingTakesEverythingFromAYoungStateLargeAgainstTheDemand) {
  SetMasses({2000, 600, 400, 200});
  f.Graze(100);
  ExpectMasses(Masses(), {1900, 600, 400, 200});
  EXPECT_NEAR(f.IngestaME(), 2.6, 1e-12);
}

TEST_F(FourStates, GrazingEmptiesSmallYoungStatesAndTakesTheRestFromTheOldest) {
  SetMasses({10, 10, 10, 1000});
  EXPECT_NEAR(f.Graze(100), 100, 1e-12);
  ExpectMasses(Masses(), {0, 0, 0, 930});
  EXPECT_NEAR(f.IngestaME(), (10 * 2.6 + 10 * 2.3 + 10 * 2.0 + 70 * 1.7) / 100, 1e-12);
}

TEST_F(FourStates, GrazingMoreThanStandsEmptiesEveryStateAndDilutesTheValues) {
  EXPECT_NEAR(f.Graze(3000), 2400, 1e-9) << "returns what was really removed";
  ExpectMasses(Masses(), {0, 0, 0, 0});
  // The nutrient sums are divided by the 3000 asked for, not the 2400 eaten.
  EXPECT_NEAR(f.IngestaME(), 600 * (2.6 + 2.3 + 2.0 + 1.7) / 3000, 1e-12);
}

TEST_F(FourStates, NoDemandLeavesStatesAndLastIntakeAlone) {
  f.Graze(100);
  const double me = f.IngestaME();
  for (double q : {0.0, -5.0}) {
    EXPECT_EQ(f.Graze(q), 0);
    EXPECT_EQ(f.IngestaME(), me);
  }
  // Only the first grazing moved herbage: 40 + 40 + 20 from the young end.
  ExpectMasses(Masses(), {560, 560, 580, 600});
}

TEST_F(FourStates, WasteScalesEveryStateAndNeverMakesOneNegative) {
  SetMasses({100, 200, 300, 400});
  f.Waste(0.1);
  ExpectMasses(Masses(), {90, 180, 270, 360});
  EXPECT_EQ(f.TotalMass(), 2400) << "refreshed by the next Update only";
  f.Waste(1.7);
  ExpectMasses(Masses(), {0, 0, 0, 0});
}

TEST_F(FourStates, StandingValueIsTheMassWeightedMeanOfTheStates) {
  SetMasses({300, 100, 0, 100});
  f.Update(0, 10);  // refreshes TotalMass without ageing
  EXPECT_NEAR(f.OutME(), (300 * 2.6 + 100 * 2.3 + 100 * 1.7) / 500, 1e-12);
  EXPECT_NEAR(f.OutPB(), (300 * 18 + 100 * 14 + 100 * 6) / 500.0, 1e-12);
  EXPECT_NEAR(f.OutPDR(), (300 * 12 + 100 * 9 + 100 * 3) / 500.0, 1e-12);
  EXPECT_NEAR(f.OutMS(), (300 * 20 + 100 * 25 + 100 * 35) / 500.0, 1e-12);
}

TEST(HerbageFraction, AnEmptyFractionHasNoNutritiveValue) {
  HerbageFraction f;
  f.SetYoungNutVal(
      {20, 2.6, 4, 18, 3, 12, 30, 55, 28, 3, 0.6, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  f.SetOldNutVal(
      {35, 1.7, 2.5, 6, 9, 3, 12, 73, 43, 9, 0.3, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  f.SetTotalMass(0);
  f.Initialize();
  EXPECT_EQ(f.OutME(), 0);
  EXPECT_EQ(f.OutPB(), 0);
  EXPECT_EQ(f.OutPDR(), 0);
  EXPECT_EQ(f.OutMS(), 0);
}

}  // namespace
}  // namespace ostrelina
