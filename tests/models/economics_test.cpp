// Costs, returns, the optimum slaughter day and the discounted cash flow of
// one animal, driven day by day on a real clock.

#include "models/economics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/slaughter_prices.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

Currency Money(double value) { return Currency::FromDouble(value); }

// Stands for the models economics reads: plain values that tests set, and a
// carcass that grows by the day's gain (gains[d] on day d, the last one
// thereafter), stepped before economics like the mob is.
class DayInputs : public SimObject {
public:
  using SimObject::SimObject;

  void Initialize() override {
    cwt = initialCwt;
    accCwtGain = 0;
  }
  void Calculate(double dt) override {
    const double t = CurrentTime();
    if (onDay) onDay(t);
    cwtGain = GainOn(t);
    cwt += cwtGain * dt;
    accCwtGain += cwtGain * dt;
  }

  std::vector<double> gains;
  double initialCwt = 0;
  std::function<void(double time)> onDay;
  Extended dmi = 0, omCost = 0, rationDM = 0, techCost = 0, stockingRate = 0;
  Extended cwtGain = 0, accCwtGain = 0, cwt = 0, fatMalePrice = 0;

private:
  double GainOn(double t) const {
    if (gains.empty()) return 0;
    const auto day = static_cast<std::size_t>(t);
    return gains[day < gains.size() ? day : gains.size() - 1];
  }
};

// What economics published at the end of each step, by the day it describes
// (time 0 for the opening zero-length step, d for the step that ends on day d).
class EconomicsRecorder : public SimObject {
public:
  struct Day {
    double price, revenue, grossMargin, marginalReturn, dailyCost, costOfGain, unitaryCost,
        cost, feedingCost, optimumTime;
  };

  EconomicsRecorder(Component* owner, const EconomicsModel& economics)
      : SimObject(owner), economics_(economics) {}
  void Calculate(double dt) override {
    const EconomicsModel& e = economics_;
    days[CurrentTime() + dt] = {e.OutCattleSlaughterPrice().Value(), e.OutRevenue().Value(),
                                e.OutGrossMargin().Value(),       e.OutMarginalDailyReturn().Value(),
                                e.OutMarginalDailyCost().Value(), e.OutMarginalCostofGain().Value(),
                                e.OutUnitaryCost().Value(),       e.OutCost().Value(),
                                e.OutFeedingCost().Value(),       e.OutOptimumTime().Value()};
  }

  std::map<double, Day> days;

private:
  const EconomicsModel& economics_;
};

struct EconomicsRun : ::testing::Test {
  EconomicsRun() {
    economics.LinkDMI(&inputs.dmi);
    economics.LinkOMCost(&inputs.omCost);
    economics.LinkMSRacao(&inputs.rationDM);
    economics.LinkTechCost(&inputs.techCost);
    economics.LinkStockingRate(&inputs.stockingRate);
    economics.LinkCwtGain(&inputs.cwtGain);
    economics.LinkAccCwtGain(&inputs.accCwtGain);
    economics.LinkCwt(&inputs.cwt);
  }
  void Run(double days) {
    clock.Setdt(1);
    clock.SetEndTime(days);
    clock.Run();
  }
  const EconomicsRecorder::Day& On(double day) {
    EXPECT_TRUE(recorder.days.count(day)) << "day " << day;
    return recorder.days[day];
  }
  // The animals valued at a linked fat-male price, R$ per arroba.
  void PriceAt(double pricePerArroba) {
    economics.AddCattleSlaughterPrice(0, Money(pricePerArroba));
    inputs.fatMalePrice = pricePerArroba;
    economics.LinkFatMalekgValue(&inputs.fatMalePrice);
  }

  testing::RecordingInteraction ui;
  SimulationControl clock;
  DayInputs& inputs = clock.CreateOwned<DayInputs>();
  SlaughterPriceTable& prices = clock.CreateOwned<SlaughterPriceTable>();
  EconomicsModel& economics = clock.CreateOwned<EconomicsModel>();
  EconomicsRecorder& recorder = clock.CreateOwned<EconomicsRecorder>(economics);
};

TEST(Economics, RatesConvertBetweenAnnualAndDaily) {
  // 1.12^(1/365) = e^(ln 1.12 / 365)
  EXPECT_NEAR(EconomicsModel::DailyRate(0.12), std::exp(std::log(1.12) / 365) - 1, 1e-15);
  EXPECT_NEAR(EconomicsModel::AnnualRate(EconomicsModel::DailyRate(0.12)), 0.12, 1e-12);
  EXPECT_EQ(EconomicsModel::DailyRate(0), 0);
}

TEST(Economics, OptimumOutputsHaveTheirOwnCatalogueRows) {
  // Several rows share a name ("Custo_Arroba" is 1401 and 1417): stored
  // results are keyed by the Id, so each output must carry its own.
  EconomicsModel e(nullptr);
  const struct {
    const OutputVariable& output;
    int id;
  } rows[] = {
      {e.OutCattleSlaughterPrice(), 1403}, {e.OutMarginalCostofGain(), 1401},
      {e.OutCost(), 1407},                 {e.OutVariableCosts(), 1413},
      {e.OutOptimumTime(), 1416},          {e.OutIRR(), 1410},
      {e.OutNPV(), 1411},                  {e.OutOptMarginalCostofGain(), 1417},
      {e.OutOptCattleSlaughterPrice(), 1419}, {e.OutOptFeedingCost(), 1421},
      {e.OutOptCost(), 1422},              {e.OutOptCostOverAnimalPurch(), 1427},
      {e.OutOptVariableCosts(), 1428},     {e.OutOptIRR(), 1425},
      {e.OutOptNPV(), 1426},               {e.OutOptUnitaryCost(), 1430},
  };
  for (const auto& row : rows) { EXPECT_EQ(row.output.ID(), row.id) << row.output.Name(); }
  EXPECT_EQ(e.OutputCount(), 30);
}

TEST_F(EconomicsRun, DailyCostsOfTroughPastureOverheadAndTechnology) {
  const struct {
    const char* what;
    double dmi, omCost, rationDM, stockingRate, pastureMonthly, overhead, tech;
    double feeding, pasture;  // expected per head per day
  } cases[] = {
      // 600 R$/t as fed at 80 % DM is 750 R$/t DM; 8 kg DM cost 6.
      {"feedlot", 8, 600, 80, 0, 30.5, 2.5, 1.5, 6, 0},
      // 30.5 R$/ha/month shared by 2 head: 0.5 each per day.
      {"grazing", 0, 600, 80, 2, 30.5, 1, 0, 0, 0.5},
      // 10 / (3 x 30.5) = 0.109289... rounds to the currency's 0.1093.
      {"grazing, rounded to currency", 0, 0, 0, 3, 10, 0, 0, 0, 0.1093},
      // 500 R$/t as fed at 90 % DM is 5000/9 R$/t DM; 2 kg DM cost 10/9.
      {"supplement on pasture", 2, 500, 90, 1.5, 45.75, 0.5, 0, 10.0 / 9, 1},
      {"ration without dry matter", 8, 600, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inputs.dmi = c.dmi;
    inputs.omCost = c.omCost;
    inputs.rationDM = c.rationDM;
    inputs.stockingRate = c.stockingRate;
    inputs.techCost = c.tech;
    economics.SetState(Money(0), Money(0), Money(c.overhead), Money(0), 0.1);
    economics.SetPastureOpportunityCost(Money(c.pastureMonthly));
    Run(3);

    const double daily = c.feeding + c.pasture + c.overhead + c.tech;
    EXPECT_NEAR(economics.OutMarginalDailyCost().Value(), daily, 1e-12);
    EXPECT_NEAR(economics.OutFeedingCost().Value(), 3 * c.feeding, 1e-12);
    EXPECT_NEAR(economics.OutCost().Value(), 3 * daily, 1e-12);
    ASSERT_EQ(economics.CashFlowCount(), 5);  // time 0, three days, the sale
    for (int day = 1; day <= 3; ++day) {
      EXPECT_EQ(economics.CashFlow().Time(day), day);
      EXPECT_NEAR(economics.CashFlow().Value(day), -daily, 1e-12);
    }
  }
}

TEST_F(EconomicsRun, EachDayIsCostedAtTheOverheadOfItsFeedingPeriod) {
  economics.SetState(Money(0), Money(0), Money(2), Money(0), 0.1);
  // A new feeding period on day 2 brings its own overhead, as the feeding
  // events do.
  inputs.onDay = [this](double t) {
    if (t == 2) economics.SetDailyOverhead(Money(5));
  };
  Run(4);
  EXPECT_NEAR(On(2).cost, 4, 1e-12);
  EXPECT_NEAR(On(4).cost, 2 + 2 + 5 + 5, 1e-12);
  EXPECT_NEAR(economics.CashFlow().Value(2), -2, 1e-12);
  EXPECT_NEAR(economics.CashFlow().Value(3), -5, 1e-12);
  EXPECT_EQ(economics.DailyOverhead(), Money(5));
}

TEST_F(EconomicsRun, CostPerArrobaGainedOnlyWhereCarcassWasGained) {
  const struct {
    const char* what;
    double gain;  // kg carcass/day, every day
    double costOfGain, unitaryCost;
  } cases[] = {
      // 10 R$ a day for 0.6 kg = 0.04 @: 250 R$/@; 30 R$ over 1.8 kg = 0.12 @: 250.
      {"gaining", 0.6, 250, 250},
      {"not gaining: nothing to divide by", 0, -1, -1},
      {"losing carcass: no arroba was gained", -0.3, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inputs.gains = {c.gain};
    economics.SetState(Money(0), Money(0), Money(10), Money(0), 0.1);
    Run(3);
    EXPECT_NEAR(On(3).costOfGain, c.costOfGain, 1e-9);
    EXPECT_NEAR(On(3).unitaryCost, c.unitaryCost, 1e-9);
    EXPECT_TRUE(std::isfinite(On(0).costOfGain));
  }
}

TEST_F(EconomicsRun, AnimalsAreValuedAtTheFatMalePriceOnlyWhenCattlePricesWereGiven) {
  inputs.initialCwt = 240;  // 16 arrobas of carcass
  const struct {
    const char* what;
    std::function<void()> setUp;
    double price;
  } cases[] = {
      {"no cattle prices", [] {}, 100},
      {"a linked fat-male price",
       [this] {
         economics.AddCattleSlaughterPrice(0, Money(140));
         inputs.fatMalePrice = 150;
         economics.LinkFatMalekgValue(&inputs.fatMalePrice);
       },
       150},
      {"the price tables of the run",
       [this] {
         economics.AddCattleSlaughterPrice(0, Money(140));
         prices.AddFatMalekgValue(EncodeDate(1900, 1, 15), Money(162.5));
         economics.LinkSlaughterPrices(prices);
       },
       162.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    economics.ClearConfig();
    c.setUp();
    Run(2);
    EXPECT_EQ(economics.OutCattleSlaughterPrice().Value(), c.price);
    EXPECT_NEAR(economics.OutRevenue().Value(), 16 * c.price, 1e-9);
  }
}

TEST_F(EconomicsRun, SlaughterPriceFollowsTheLinkedPriceDayByDay) {
  inputs.initialCwt = 150;  // 10 arrobas
  PriceAt(150);
  inputs.onDay = [this](double t) { inputs.fatMalePrice = t < 2 ? 150 : 165; };
  Run(3);
  EXPECT_EQ(On(1).price, 150);
  EXPECT_EQ(On(3).price, 165);
  EXPECT_NEAR(On(3).revenue, 1650, 1e-9);
}

TEST_F(EconomicsRun, ValuingAnimalsWithoutAFatMalePriceIsRefused) {
  economics.AddCattleSlaughterPrice(0, Money(150));
  economics.LinkSlaughterPrices(prices);  // no fat-male price in the tables
  try {
    Run(2);
    FAIL() << "the run started without a price for the animals";
  } catch (const Exception& error) {
    EXPECT_NE(std::string(error.what()).find("Tabela de preços do boi gordo vazia"),
              std::string::npos)
        << error.what();
  }

  SimulationControl other;
  EconomicsModel& unlinked = other.CreateOwned<EconomicsModel>();
  unlinked.AddCattleSlaughterPrice(0, Money(150));
  EXPECT_THROW(other.Run(), Exception);
}

TEST_F(EconomicsRun, CurrentCattlePriceInterpolatesTheScenarioPrices) {
  economics.AddCattleSlaughterPrice(0, Money(140));
  economics.AddCattleSlaughterPrice(10, Money(160));
  PriceAt(150);
  Run(5);
  EXPECT_EQ(economics.CurrentCattlePrice(), Money(150));  // half way, on day 5
  economics.ClearConfig();
  EXPECT_EQ(economics.CattlePriceCount(), 0);
}

// A 6-day finishing run whose carcass gain slows from 1 kg/day to nothing:
// the animal, 200 kg of carcass at 150 R$/@ (10 R$/kg), costs 1990 plus 200
// of other capital and 5 a day (3 overhead, 2 technology).
struct FinishingRun : EconomicsRun {
  FinishingRun() {
    inputs.initialCwt = 200;
    inputs.gains = {1.0, 0.8, 0.6, 0.4, 0.2, 0.0};
    inputs.techCost = 2;
    PriceAt(150);
    economics.SetState(Money(1990), Money(200), Money(3), Money(0), 0.12);
    economics.SetOnNewOptimumGM([this](Object&) { ++newOptima; });
  }
  int newOptima = 0;
};

// Present value of flows at times 0, 1, 2, ... for a daily rate.
double PresentValue(const std::vector<double>& flows, double daily) {
  double sum = 0;
  for (std::size_t i = 0; i < flows.size(); ++i) sum += flows[i] / std::pow(1 + daily, i);
  return sum;
}

// The daily rate that zeroes the flows' present value, by bisection, as
// percent a year.
double AnnualIrrPercent(const std::vector<double>& flows) {
  double low = -0.5, high = 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = (low + high) / 2;
    (PresentValue(flows, mid) > 0 ? low : high) = mid;
  }
  return (std::pow(1 + low, 365) - 1) * 100;
}

TEST_F(FinishingRun, RevenueAndGrossMarginDayByDay) {
  Run(6);
  // Carcass 200, 201, 201.8, 202.4, 202.8, 203, 203 kg at 10 R$/kg, less
  // 2190 and 5 a day.
  const double revenue[] = {2000, 2010, 2018, 2024, 2028, 2030, 2030};
  const double margin[] = {-190, -185, -182, -181, -182, -185, -190};
  const double marginalReturn[] = {10, 10, 8, 6, 4, 2, 0};
  for (int day = 0; day <= 6; ++day) {
    SCOPED_TRACE(day);
    EXPECT_NEAR(On(day).revenue, revenue[day], 1e-9);
    EXPECT_NEAR(On(day).grossMargin, margin[day], 1e-9);
    EXPECT_NEAR(On(day).marginalReturn, marginalReturn[day], 1e-9);
    EXPECT_NEAR(On(day).cost, 5.0 * day, 1e-12);
  }
  EXPECT_EQ(economics.OutSteerPrice().Value(), 1990);
  EXPECT_NEAR(economics.OutCostOverAnimalPurch().Value(), 200 + 30, 1e-12);
  EXPECT_EQ(economics.OutDepreciation().Value(), 0);
}

TEST_F(FinishingRun, BreakEvenPricesAreThoseOfTheSaleAtTheEnd) {
  Run(6);
  // 203 kg of carcass (13.53 arrobas) against a head that cost 1990 + 200
  // + 6 days at 5: the margin of -190 vanishes at 2220 / 13.53 R$/@, or
  // with the animal bought for 190 less.
  EXPECT_NEAR(economics.BreakEvenSalePrice(), 2220 / (203.0 / 15), 1e-9);
  EXPECT_NEAR(economics.BreakEvenPurchasePrice(), 1800, 1e-9);
}

TEST_F(FinishingRun, OptimumIsTheDayOfTheLargestMarginEvenWhenAllAreLosses) {
  Run(6);
  const double optimumSoFar[] = {0, 1, 2, 3, 3, 3, 3};
  for (int day = 0; day <= 6; ++day) EXPECT_EQ(On(day).optimumTime, optimumSoFar[day]) << day;
  EXPECT_EQ(newOptima, 4) << "days 0, 1, 2 and 3 each beat the margins before them";

  // Day 3: 0.6 kg gained for 5 R$ is 125 R$/@; 15 R$ over 2.4 kg is 93.75 R$/@.
  const EconomicsModel& e = economics;
  EXPECT_EQ(e.OutOptimumTime().Value(), 3);
  EXPECT_NEAR(e.OutOptGrossMargin().Value(), -181, 1e-9);
  EXPECT_NEAR(e.OutOptRevenue().Value(), 2024, 1e-9);
  EXPECT_NEAR(e.OutOptCost().Value(), 15, 1e-12);
  EXPECT_NEAR(e.OutOptCostOverAnimalPurch().Value(), 215, 1e-12);
  EXPECT_NEAR(e.OutOptMarginalDailyCost().Value(), 5, 1e-12);
  EXPECT_NEAR(e.OutOptMarginalDailyReturn().Value(), 6, 1e-9);
  EXPECT_NEAR(e.OutOptMarginalCostofGain().Value(), 125, 1e-9);
  EXPECT_NEAR(e.OutOptUnitaryCost().Value(), 93.75, 1e-9);
  EXPECT_EQ(e.OutOptCattleSlaughterPrice().Value(), 150);
  EXPECT_EQ(e.OutOptFeedingCost().Value(), 0);
  EXPECT_EQ(e.OutOptDepreciation().Value(), 0);
  EXPECT_EQ(e.OutOptVariableCosts().Value(), -1);
}

TEST_F(FinishingRun, CashFlowOutAtPurchaseOneDayAtATimeAndBackAtSale) {
  Run(6);
  const TimeSeriesD& flow = economics.CashFlow();
  ASSERT_EQ(economics.CashFlowCount(), 8);
  EXPECT_EQ(flow.Time(0), 0);
  EXPECT_EQ(flow.Value(0), -2190);
  for (int day = 1; day <= 6; ++day) {
    EXPECT_EQ(flow.Time(day), day);
    EXPECT_NEAR(flow.Value(day), -5, 1e-12);
  }
  // The capital comes back with the carcass sold: 200 + 2030.
  EXPECT_EQ(flow.Time(7), 6);
  EXPECT_NEAR(flow.Value(7), 2230, 1e-9);
}

TEST_F(FinishingRun, PresentValueAndReturnOfTheRunAndOfTheOptimumSale) {
  Run(6);
  const double daily = std::pow(1.12, 1.0 / 365) - 1;
  // Sold on day 6 with the last day's cost, or on day 3.
  const std::vector<double> whole = {-2190, -5, -5, -5, -5, -5, -5 + 2230};
  const std::vector<double> optimum = {-2190, -5, -5, -5 + 200 + 2024};

  EXPECT_NEAR(economics.OutNPV().Value(), PresentValue(whole, daily), 1e-8);
  EXPECT_NEAR(economics.OutOptNPV().Value(), PresentValue(optimum, daily), 1e-8);
  EXPECT_GT(economics.OutNPV().Value(), 0);
  const double irr = AnnualIrrPercent(whole);
  const double optIrr = AnnualIrrPercent(optimum);
  EXPECT_NEAR(economics.OutIRR().Value(), irr, 1e-6 * irr);
  EXPECT_NEAR(economics.OutOptIRR().Value(), optIrr, 1e-6 * optIrr);
  EXPECT_GT(optIrr, irr) << "selling on the optimum day pays better";
}

TEST_F(FinishingRun, ReturnWithoutAnyInflowIsNotApplicable) {
  inputs.fatMalePrice = 0;  // the carcass sells for nothing
  economics.SetState(Money(1990), Money(0), Money(3), Money(0), 0.12);
  Run(6);
  EXPECT_EQ(economics.OutIRR().Value(), -1);
  EXPECT_EQ(economics.OutOptIRR().Value(), -1);
  const double daily = std::pow(1.12, 1.0 / 365) - 1;
  EXPECT_NEAR(economics.OutNPV().Value(),
              PresentValue({-1990, -5, -5, -5, -5, -5, -5}, daily), 1e-8);
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(FinishingRun, RunningAgainStartsFromAFreshCashFlowAndOptimum) {
  Run(6);
  const double npv = economics.OutNPV().Value();
  newOptima = 0;
  Run(6);
  EXPECT_EQ(economics.CashFlowCount(), 8);
  EXPECT_EQ(economics.OutNPV().Value(), npv);
  EXPECT_EQ(economics.OutOptimumTime().Value(), 3);
  EXPECT_EQ(newOptima, 4);
}

TEST_F(EconomicsRun, RunThatNeverStartedLeavesTheMeasuresNotComputed) {
  clock.EndSimulation();
  EXPECT_EQ(economics.CashFlowCount(), 0);
  EXPECT_EQ(economics.OutNPV().Value(), -1);
  EXPECT_EQ(economics.OutIRR().Value(), -1);
  EXPECT_EQ(economics.OutGrossMargin().Value(), -1);
  EXPECT_EQ(economics.BreakEvenSalePrice(), -1);
  EXPECT_EQ(economics.BreakEvenPurchasePrice(), -1);
}

}  // namespace
}  // namespace ostrelina
