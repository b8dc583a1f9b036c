#include "models/pasture_growth_estimator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A tropical grass at 20° S with a dry winter: rains end in May, June to
// September run a deficit (August has no rain at all), October refills the
// profile. Nitrogen in January, March, August and November.
struct Site {
  double lat = -20, cad = 100, magnitude = 80;
  double base = 15, opt = 30, slope = 4, nResponse = 25;
  std::array<double, 12> rain = {240, 190, 170, 100, 90, 10, 5, 0, 80, 140, 190, 230};
  std::array<double, 12> nitrogen = {50, 0, 50, 0, 0, 0, 0, 40, 0, 0, 50, 0};
  std::array<double, 12> tmin = {20.5, 20.7, 20.4, 18.8, 15.9, 14.6,
                                 14.1, 15.7, 17.7, 19.3, 19.9, 20.5};
  std::array<double, 12> tmed = {25.6, 25.6, 25.3, 23.9, 21.3, 20.0,
                                 19.9, 21.9, 23.8, 25.2, 25.5, 25.6};
};

void Configure(SimpleDmarModel& model, const Site& s) {
  model.SetInLat(s.lat);
  model.SetInCAD(s.cad);
  model.SetInMagnitude(s.magnitude);
  model.SetInPastureBaseTmin(s.base);
  model.SetInDmarOptTemperature(s.opt);
  model.SetInPastureTminSlope(s.slope);
  model.SetInNResponseRate(s.nResponse);
  for (int m = 1; m <= 12; ++m) {
    model.SetInRain(m, s.rain[m - 1]);
    model.SetInNApplication(m, s.nitrogen[m - 1]);
    model.SetInTMin(m, s.tmin[m - 1]);
    model.SetInTmed(m, s.tmed[m - 1]);
  }
}

std::unique_ptr<SimpleDmarModel> Estimate(const Site& s) {
  auto model = std::make_unique<SimpleDmarModel>();
  Configure(*model, s);
  model->Calculate();
  return model;
}

// Monthly water balance of the month: rainfall less potential evapotranspiration.
double Balance(const SimpleDmarModel& model, const Site& s, int m) {
  return s.rain[m - 1] - model.ETP(m);
}

TEST(PastureGrowthEstimator, WorksThroughADryAugust) {
  const auto model = Estimate(Site{});

  // August ends on day 243, at φ = -20°:
  //   b = 243·360/365 = 239.671°, dr = 1 + 0.033·cos b = 0.983338
  //   δ = 23.45·sin(163·360/365 °) = 7.7243°
  //   ωs = arccos(-tan φ·tan δ) = arccos(0.049366) = 87.170°
  //   Ra = 37.6·dr·(ωs[rad]·sin φ·sin δ + cos φ·cos δ·sin ωs) = 31.800427
  EXPECT_NEAR(model->Ra(8), 31.800427, 1e-5);
  // ETP = 0.01·31·21.9·Ra/2.45 = 88.119633.
  EXPECT_NEAR(model->ETP(8), 88.119633, 1e-5);
  // July ran a deficit too (5 - 67.588218), so storage decays with both:
  // 100·exp((-62.588218 - 88.119633)/100) = 22.155631.
  EXPECT_NEAR(model->ARM(8), 22.155631, 1e-5);
  // No rain: the water drawn from storage, |22.155631 - 32.729888|.
  EXPECT_NEAR(model->ETR(8), 10.574257, 1e-5);
  EXPECT_NEAR(model->ISNA(8), 10.574257 / 88.119633, 1e-7);
  // Minimum 15.7 °C, 0.7 degree above the base: G = 0.7·4·0.8 = 2.24;
  // r = 1 - exp(-4·0.7/15) = 0.170280; 40 kg N over 31 days at 25 kg DM/kg N
  // gives r·32.258065 = 5.492895.
  EXPECT_NEAR(model->PotDMAR(8), 7.7328947, 1e-6);
  EXPECT_NEAR(model->DMAR(8), 7.7328947 * 0.11999887, 1e-6);
}

TEST(PastureGrowthEstimator, WholeYearMatchesAnIndependentCalculation) {
  const auto model = Estimate(Site{});
  struct Month {
    double etp, arm, etr, isna, pot, dmar;
  };
  const Month expected[12] = {
      {133.23714, 100, 133.23714, 1, 48.620436, 48.620436},
      {112.89064, 100, 112.89064, 1, 18.24, 18.24},
      {108.4132, 100, 108.4132, 1, 48.049042, 48.049042},
      {83.856272, 100, 83.856272, 1, 12.16, 12.16},
      {66.851998, 100, 66.851998, 1, 2.88, 2.88},
      {59.099936, 61.201447, 48.798553, 0.82569554, 0, 0},
      {67.588218, 32.729888, 33.471559, 0.49522772, 0, 0},
      {88.119633, 22.155631, 10.574257, 0.11999887, 7.7328947, 0.92793865},
      {107.00902, 31.622965, 89.467335, 0.8360728, 8.64, 7.223669},
      {128.3153, 100, 128.3153, 1, 13.76, 13.76},
      {130.6801, 100, 130.6801, 1, 46.066627, 46.066627},
      {136.54306, 100, 136.54306, 1, 17.6, 17.6},
  };
  for (int m = 1; m <= 12; ++m) {
    const Month& e = expected[m - 1];
    SCOPED_TRACE("month " + std::to_string(m));
    EXPECT_NEAR(model->ETP(m), e.etp, 1e-4);
    EXPECT_NEAR(model->ARM(m), e.arm, 1e-5);
    EXPECT_NEAR(model->ETR(m), e.etr, 1e-4);
    EXPECT_NEAR(model->ISNA(m), e.isna, 1e-7);
    EXPECT_NEAR(model->PotDMAR(m), e.pot, 1e-6);
    EXPECT_NEAR(model->DMAR(m), e.dmar, 1e-6);
  }
}

TEST(PastureGrowthEstimator, StorageDecaysWithThisAndOnlyThePreviousDeficit) {
  Site s;
  const auto model = Estimate(s);
  const double d6 = Balance(*model, s, 6), d7 = Balance(*model, s, 7), d8 = Balance(*model, s, 8),
               d9 = Balance(*model, s, 9);
  ASSERT_GT(Balance(*model, s, 5), 0) << "May must be a surplus month";
  ASSERT_LT(d6, 0);
  ASSERT_LT(d9, 0);

  // June follows a surplus: its own deficit only.
  EXPECT_NEAR(model->ARM(6), 100 * std::exp(d6 / 100), 1e-9);
  // Two and three dry months in a row: each adds only its predecessor.
  EXPECT_NEAR(model->ARM(7), 100 * std::exp((d6 + d7) / 100), 1e-9);
  EXPECT_NEAR(model->ARM(8), 100 * std::exp((d7 + d8) / 100), 1e-9);
  EXPECT_NEAR(model->ARM(9), 100 * std::exp((d8 + d9) / 100), 1e-9);
  // September's small deficit follows August's large one, so storage rises;
  // the size of the change still counts as water available to evaporate.
  ASSERT_GT(model->ARM(9), model->ARM(8));
  EXPECT_NEAR(model->ETR(9), 80 + (model->ARM(9) - model->ARM(8)), 1e-9);
}

TEST(PastureGrowthEstimator, JanuaryFollowsTheDecemberOfTheFirstPass) {
  Site s;
  s.rain = {0, 190, 170, 100, 90, 80, 70, 60, 80, 140, 190, 0};
  const auto model = Estimate(s);
  const double d12 = Balance(*model, s, 12), d1 = Balance(*model, s, 1);
  ASSERT_LT(d12, 0);
  ASSERT_GT(Balance(*model, s, 11), 0);

  EXPECT_NEAR(model->ARM(12), 100 * std::exp(d12 / 100), 1e-9);
  EXPECT_NEAR(model->ARM(1), 100 * std::exp((d12 + d1) / 100), 1e-9);
  EXPECT_NEAR(model->ARM(1), 6.7353395, 1e-6);  // independent calculation
  EXPECT_NEAR(model->ETR(1), model->ARM(12) - model->ARM(1), 1e-9);
  EXPECT_NEAR(model->ETR(1), 18.791735, 1e-6);
}

TEST(PastureGrowthEstimator, SurplusMonthsKeepTheProfileFull) {
  Site s;
  s.rain.fill(400);
  const auto model = Estimate(s);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE("month " + std::to_string(m));
    EXPECT_EQ(model->ARM(m), 100);
    EXPECT_EQ(model->ETR(m), model->ETP(m));
    EXPECT_EQ(model->ISNA(m), 1);
    EXPECT_DOUBLE_EQ(model->DMAR(m), model->PotDMAR(m));
  }
}

TEST(PastureGrowthEstimator, RainEqualToDemandRefillsTheProfileAfterADryMonth) {
  // Potential evapotranspiration does not depend on rainfall, so September's
  // rain can be set to exactly its ETP; August before it is dry.
  Site s;
  s.rain[8] = Estimate(s)->ETP(9);
  const auto model = Estimate(s);
  ASSERT_EQ(Balance(*model, s, 9), 0);
  ASSERT_LT(Balance(*model, s, 8), 0);
  EXPECT_EQ(model->ARM(9), 100);
  EXPECT_EQ(model->ETR(9), model->ETP(9));
  EXPECT_EQ(model->ISNA(9), 1);
}

TEST(PastureGrowthEstimator, NoGrowthUnlessTheMinimumIsAboveTheBase) {
  Site s;
  s.rain.fill(400);
  s.nitrogen.fill(100);
  s.tmin[5] = 14.6;  // June, below the base
  s.tmin[6] = 15;    // July, at the base
  s.tmin[7] = 15.1;  // August, just above
  const auto model = Estimate(s);
  for (int m : {6, 7}) {
    SCOPED_TRACE("month " + std::to_string(m));
    EXPECT_GT(model->ETP(m), 0);
    EXPECT_EQ(model->PotDMAR(m), 0);
    EXPECT_EQ(model->DMAR(m), 0);
  }
  // 0.1 degree: G = 0.1·4·0.8, r = 1 - exp(-4·0.1/15), 100 kg N over 31 days.
  const double r = 1 - std::exp(-0.4 / 15);
  EXPECT_NEAR(model->PotDMAR(8), r * 25 * 100 / 31 + 0.32, 1e-9);
}

TEST(PastureGrowthEstimator, AboveTheOptimumGrowsAsAtTheOptimum) {
  Site s;
  s.rain.fill(400);
  s.nitrogen.fill(0);
  s.nitrogen[0] = s.nitrogen[2] = 31;  // 1 kg N per day in January and March
  s.tmin[0] = 36;                      // January, 6 degrees above the optimum
  s.tmin[2] = 30;                      // March, at the optimum
  const auto model = Estimate(s);
  // r = 1 - e^-4 of 25 kg DM per kg N per day, plus 15 degrees · 4 · 0.8.
  const double atOptimum = (1 - std::exp(-4.0)) * 25 + 48;
  EXPECT_NEAR(model->PotDMAR(3), atOptimum, 1e-9);
  EXPECT_NEAR(model->PotDMAR(1), atOptimum, 1e-9);
  EXPECT_NEAR(model->DMAR(1), atOptimum, 1e-9);
}

TEST(PastureGrowthEstimator, NoEvaporativeDemandWithoutWarmth) {
  // A cold-tolerant grass (base -5 °C) in a month whose mean is 0 °C still
  // grows where irrigated, but the water index is 0, and so is the rain-fed
  // rate. A mean below 0 °C gives no evapotranspiration either, not a
  // negative one.
  Site s;
  s.base = -5;
  s.opt = 10;
  s.nitrogen.fill(0);
  s.nitrogen[6] = 20;
  s.tmin[6] = -2, s.tmed[6] = 0;   // July
  s.tmin[5] = -8, s.tmed[5] = -3;  // June
  const auto model = Estimate(s);

  EXPECT_EQ(model->ETP(7), 0);
  EXPECT_EQ(model->ISNA(7), 0);
  EXPECT_EQ(model->DMAR(7), 0);
  // 3 degrees above the base: r = 1 - exp(-4·3/15), G = 3·4·0.8.
  EXPECT_NEAR(model->PotDMAR(7), 18.481791, 1e-6);

  EXPECT_EQ(model->ETP(6), 0);
  EXPECT_EQ(model->ETR(6), 0);
  EXPECT_EQ(model->ARM(6), 100);
}

TEST(PastureGrowthEstimator, RefusesInputsTheArithmeticCannotTake) {
  struct Case {
    const char* what;
    void (*spoil)(Site&);
    const char* message;
  };
  const Case cases[] = {
      {"arctic", [](Site& s) { s.lat = 67; }, "além do círculo polar"},
      {"antarctic", [](Site& s) { s.lat = -67; }, "além do círculo polar"},
      {"pole", [](Site& s) { s.lat = 90; }, "além do círculo polar"},
      {"not a latitude", [](Site& s) { s.lat = 120; }, "fora do intervalo de -90° a 90°"},
      {"latitude NaN", [](Site& s) { s.lat = std::nan(""); }, "Latitude"},
      {"no soil water", [](Site& s) { s.cad = 0; }, "Capacidade de armazenamento"},
      {"negative soil water", [](Site& s) { s.cad = -10; }, "Capacidade de armazenamento"},
      {"optimum at base", [](Site& s) { s.opt = s.base; }, "Temperatura ótima"},
      {"optimum below base", [](Site& s) { s.opt = 10; }, "deve ser maior que a temperatura base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Site s;
    SimpleDmarModel model;
    Configure(model, s);
    model.Calculate();
    const double before = model.DMAR(8);
    c.spoil(s);
    Configure(model, s);
    try {
      model.Calculate();
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(model.DMAR(8), before) << "a refused run must leave the last results";
  }
}

TEST(PastureGrowthEstimator, AcceptsHighLatitudesShortOfThePolarCircle) {
  for (double lat : {66.5, -66.5}) {
    Site s;
    s.lat = lat;
    const auto model = Estimate(s);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_GE(model->Ra(m), 0) << lat << " month " << m;
      EXPECT_TRUE(std::isfinite(model->DMAR(m))) << lat << " month " << m;
    }
  }
}

TEST(PastureGrowthEstimator, MonthsOutsideTheYearAreIgnored) {
  const auto plain = Estimate(Site{});
  SimpleDmarModel model;
  Configure(model, Site{});
  for (int month : {-1, 0, 13, 100}) {
    model.SetInRain(month, 1000);
    model.SetInTMin(month, 40);
    model.SetInTmed(month, 40);
    model.SetInNApplication(month, 500);
  }
  model.Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(model.DMAR(m), plain->DMAR(m)) << m;
    EXPECT_EQ(model.ETP(m), plain->ETP(m)) << m;
  }
  EXPECT_THROW(model.DMAR(0), Exception);
  EXPECT_THROW(model.ISNA(13), Exception);
}

}  // namespace
}  // namespace ostrelina
