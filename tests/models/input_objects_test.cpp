#include "models/input_objects.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Day of the year of the 15th of each month of 1900, where the monthly rows
// are kept.
constexpr std::array<double, 12> kMidMonth = {15,  46,  74,  105, 135, 166,
                                              196, 227, 258, 288, 319, 349};

// The value on `day` on the straight line through (day0, value0) and (day1, value1).
double Between(double day0, double value0, double day1, double value1, double day) {
  return value0 + (value1 - value0) * (day - day0) / (day1 - day0);
}

// One date of a run and where it falls in a monthly table: between the row of
// `fromMonth` and that of `toMonth`, at the given day numbers (across the turn
// of the year the December row sits at 349 - 365 or the January row at
// 15 + 365).
struct YearDay {
  const char* what;
  DateTime date;
  int fromMonth;
  double fromDay;
  int toMonth;
  double toDay;
  double day;

  double Expected(const std::array<double, 12>& monthly) const {
    return Between(fromDay, monthly[fromMonth - 1], toDay, monthly[toMonth - 1], day);
  }
};

const std::vector<YearDay>& YearDays() {
  static const std::vector<YearDay> days = {
      {"15 Jan, day 15: the January row", EncodeDate(2021, 1, 15), 1, 15, 2, 46, 15},
      {"30 Jan, day 30: half way to February", EncodeDate(2021, 1, 30), 1, 15, 2, 46, 30},
      {"1 Jul, day 182", EncodeDate(2021, 7, 1), 6, 166, 7, 196, 182},
      {"15 Dec, day 349: the December row", EncodeDate(2021, 12, 15), 12, 349, 1, 380, 349},
      {"16 Dec, day 350: towards next January", EncodeDate(2021, 12, 16), 12, 349, 1, 380, 350},
      {"31 Dec, day 365", EncodeDate(2021, 12, 31), 12, 349, 1, 380, 365},
      {"1 Jan, day 1: from last December", EncodeDate(2022, 1, 1), 12, 349 - 365, 1, 15, 1},
  };
  return days;
}

// Created after the inputs, so stepped after them, it keeps what the watched
// outputs read on each date of a run (the last step of a date wins).
class Recorder : public SimObject {
public:
  Recorder(Component* owner, std::vector<const OutputVariable*> watched)
      : SimObject(owner), watched_(std::move(watched)) {}
  void Initialize() override { Record(); }
  void Calculate(double) override { Record(); }

  std::map<DateTime, std::vector<double>> byDate;

private:
  void Record() {
    std::vector<double>& values = byDate[SimControl()->CurrentDate()];
    values.clear();
    for (const OutputVariable* output : watched_) values.push_back(output->Value());
  }
  std::vector<const OutputVariable*> watched_;
};

struct InputRun : ::testing::Test {
  testing::RecordingInteraction ui;
  SimulationControl clock;

  void RunDays(DateTime start, double days) {
    clock.SetInitTime(start);
    clock.SetEndTime(days);
    clock.Run();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front() << "\n" << clock.LastCalculationError();
  }
};

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "";
}

// ---------------------------------------------------------------------------
// Climate

// Minimum temperatures of a typical year; the other four tables are shifted
// and scaled copies, different enough that a mixed-up table shows.
constexpr std::array<double, 12> kTmin = {12.0, 13.5, 11.0, 9.0,  6.5,  4.0,
                                          3.0,  5.5,  8.0,  10.5, 13.0, 15.0};
double Tmed(double tmin) { return tmin + 6; }
double Tmax(double tmin) { return tmin + 12; }
double Rain(double tmin) { return 10 * tmin; }
double Rad(double tmin) { return tmin / 2 + 7; }

std::array<double, 12> Monthly(double (*of)(double)) {
  std::array<double, 12> values{};
  for (int m = 0; m < 12; ++m) values[m] = of(kTmin[m]);
  return values;
}

struct Climate : InputRun {
  ClimateData& climate = clock.CreateOwned<ClimateData>();

  void AddTypicalYear() {
    for (int m = 1; m <= 12; ++m) {
      const double t = kTmin[m - 1];
      climate.AddClimateRecord(m, t, Tmed(t), Tmax(t), Rain(t), Rad(t));
    }
  }
  std::vector<const OutputVariable*> TableOutputs() const {
    return {&climate.MinT(), &climate.MeanT(), &climate.MaxT(), &climate.Rain(), &climate.Rad()};
  }
  std::vector<std::array<double, 12>> TableValues() const {
    return {kTmin, Monthly(Tmed), Monthly(Tmax), Monthly(Rain), Monthly(Rad)};
  }
};

TEST_F(Climate, OutputsComeFromTheClimateRowsInTableOrder) {
  const std::vector<int> ids = {2801, 2602, 2603, 2604, 2605};
  const auto tables = TableOutputs();
  ASSERT_EQ(climate.OutputCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(climate.OutputVar(i).ID(), ids[i]) << "own output " << i;
    EXPECT_EQ(tables[i]->ID(), ids[i]) << "table output " << i;
    EXPECT_NE(tables[i], &climate.OutputVar(i)) << "the table drives its own output";
  }
}

TEST_F(Climate, ReadsEachDateBetweenTheMonthsAroundIt) {
  AddTypicalYear();
  auto& recorder = clock.CreateOwned<Recorder>(TableOutputs());
  RunDays(EncodeDate(2021, 1, 1), 400);

  const auto monthly = TableValues();
  for (const YearDay& day : YearDays()) {
    const std::vector<double>& read = recorder.byDate.at(day.date);
    for (size_t table = 0; table < monthly.size(); ++table) {
      EXPECT_NEAR(read[table], day.Expected(monthly[table]), 1e-9)
          << day.what << ", table " << table;
    }
  }
  // The object's own outputs repeat the table outputs of the last day.
  for (int i = 0; i < 5; ++i) { EXPECT_EQ(climate.OutputVar(i).Value(), TableOutputs()[i]->Value()); }
}

TEST_F(Climate, TheSameCalendarDayReadsTheSameInTheNextYear) {
  // 2021 and 2022 are common years, so a date and the same date a year later
  // are the same day of the year. (In a leap year the days from March on are
  // one day further into the year and read the table one day later.)
  AddTypicalYear();
  auto& recorder = clock.CreateOwned<Recorder>(TableOutputs());
  RunDays(EncodeDate(2021, 1, 1), 730);

  for (DateTime date = EncodeDate(2021, 1, 1); date < EncodeDate(2022, 1, 1); ++date) {
    ASSERT_EQ(recorder.byDate.at(date), recorder.byDate.at(date + 365)) << FormatIsoDate(date);
  }
  // And the year is not flat: the first half reads differently from the second.
  EXPECT_NE(recorder.byDate.at(EncodeDate(2021, 1, 15)),
            recorder.byDate.at(EncodeDate(2021, 7, 15)));
}

TEST_F(Climate, InitializeReadsTheInitialDateBeforeAnyStep) {
  AddTypicalYear();
  clock.SetInitTime(EncodeDate(2021, 12, 16));
  clock.InitSimulation();
  const YearDay& dec16 = YearDays()[4];
  const auto monthly = TableValues();
  for (size_t table = 0; table < monthly.size(); ++table) {
    EXPECT_NEAR(TableOutputs()[table]->Value(), dec16.Expected(monthly[table]), 1e-9) << table;
    EXPECT_EQ(climate.OutputVar(static_cast<int>(table)).Value(), TableOutputs()[table]->Value());
  }
}

TEST_F(Climate, MonthsInAnyOrderOrGivenAgainKeepOneRowPerMonth) {
  // The same year added backwards and then twice more reads as if added once
  // in calendar order.
  for (int pass = 0; pass < 3; ++pass) {
    for (int m = 12; m >= 1; --m) {
      const double t = kTmin[m - 1];
      climate.AddClimateRecord(m, t, Tmed(t), Tmax(t), Rain(t), Rad(t));
    }
  }
  EXPECT_EQ(climate.Count(), 12);
  auto& recorder = clock.CreateOwned<Recorder>(TableOutputs());
  RunDays(EncodeDate(2021, 1, 1), 366);
  for (const YearDay& day : YearDays()) {
    EXPECT_NEAR(recorder.byDate.at(day.date)[0], day.Expected(kTmin), 1e-9) << day.what;
  }
}

TEST_F(Climate, AMonthGivenAgainReplacesItsNormals) {
  AddTypicalYear();
  climate.AddClimateRecord(3, 1, 2, 3, 4, 5);
  EXPECT_EQ(climate.Count(), 12);
  clock.SetInitTime(EncodeDate(2021, 3, 15));
  clock.InitSimulation();
  const std::vector<double> expected = {1, 2, 3, 4, 5};
  for (size_t i = 0; i < expected.size(); ++i) { EXPECT_EQ(TableOutputs()[i]->Value(), expected[i]); }
}

TEST_F(Climate, RefusesBadMonthsAndValuesAndKeepsTheTablesAsTheyWere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Bad {
    int month;
    double tmin, tmed, tmax, rain, rad;
    std::string expected;
  };
  const std::vector<Bad> cases = {
      {0, 10, 15, 20, 100, 15, "Mês inválido na tabela de clima: 0"},
      {13, 10, 15, 20, 100, 15, "Mês inválido na tabela de clima: 13"},
      {-1, 10, 15, 20, 100, 15, "Mês inválido na tabela de clima: -1"},
      {2, 10, 15, 20, -1, 15,
       "Valor negativo para a precipitação pluviométrica na tabela de clima (mês 2)"},
      {2, 10, 15, 20, 100, -0.5,
       "Valor negativo para a radiação global na tabela de clima (mês 2)"},
      {2, nan, 15, 20, 100, 15,
       "Valor inválido para a temperatura mínima na tabela de clima (mês 2)"},
      {2, 10, nan, 20, 100, 15, "Valor inválido para a temperatura média"},
      {2, 10, 15, inf, 100, 15, "Valor inválido para a temperatura máxima"},
      {2, 10, 15, 20, nan, 15, "Valor inválido para a precipitação pluviométrica"},
      {2, 21, 15, 20, 100, 15,
       "Temperatura mínima (21 °C) maior que a máxima (20 °C) na tabela de clima (mês 2)"},
  };
  climate.AddClimateRecord(1, 10, 15, 20, 100, 15);
  for (const Bad& bad : cases) {
    const std::string message = ErrorOf([&] {
      climate.AddClimateRecord(bad.month, bad.tmin, bad.tmed, bad.tmax, bad.rain, bad.rad);
    });
    EXPECT_NE(message.find(bad.expected), std::string::npos) << "got: " << message;
  }
  // Nothing of a refused month reached any table: each reads January alone.
  EXPECT_EQ(climate.Count(), 1);
  clock.SetInitTime(EncodeDate(2021, 8, 1));
  clock.InitSimulation();
  const std::vector<double> january = {10, 15, 20, 100, 15};
  for (size_t i = 0; i < january.size(); ++i)
    EXPECT_EQ(TableOutputs()[i]->Value(), january[i]) << i;
}

TEST_F(Climate, WithoutMonthsPublishesNotGivenAndGrazingRunsAreRefused) {
  // A feedlot run has no climate: it runs, and every output reads -1.
  EXPECT_EQ(ErrorOf([&] { RunDays(EncodeDate(2021, 5, 1), 3); }), "");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(climate.OutputVar(i).Value(), -1);
    EXPECT_EQ(TableOutputs()[i]->Value(), -1);
  }
  EXPECT_EQ(ErrorOf([&] { climate.CheckHasRecords(); }).rfind("Tabela de clima vazia", 0), 0u);
  climate.AddClimateRecord(7, 5, 12, 20, 10, 12);
  EXPECT_EQ(ErrorOf([&] { climate.CheckHasRecords(); }), "");
}

// ---------------------------------------------------------------------------
// Pasture accumulation

constexpr std::array<double, 12> kRates = {60, 75, 70, 55, 30, 15, 10, 12, 20, 45, 60, 65};

struct PastureAccumulationRun : InputRun {
  PastureAccumulation& growth = clock.CreateOwned<PastureAccumulation>();
};

TEST_F(PastureAccumulationRun, OutputsComeFromTheAccumulationRow) {
  ASSERT_EQ(growth.OutputCount(), 1);
  EXPECT_EQ(growth.OutputVar(0).ID(), 7200);
  EXPECT_EQ(growth.PGR().ID(), 7200);
  EXPECT_NE(&growth.PGR(), &growth.OutputVar(0));
}

TEST_F(PastureAccumulationRun, ReadsEachDateBetweenTheMonthsAroundItInEveryYear) {
  for (int m = 1; m <= 12; ++m) growth.AddPGRRecord(m, kRates[m - 1]);
  auto& recorder = clock.CreateOwned<Recorder>(
      std::vector<const OutputVariable*>{&growth.PGR(), &growth.OutputVar(0)});
  RunDays(EncodeDate(2021, 1, 1), 731);  // to 1 Jan 2023; 2021 and 2022 are common years

  for (const YearDay& day : YearDays()) {
    for (DateTime date : {day.date, day.date + 365}) {
      const std::vector<double>& read = recorder.byDate.at(date);
      EXPECT_NEAR(read[0], day.Expected(kRates), 1e-9) << day.what << " " << FormatIsoDate(date);
      EXPECT_EQ(read[1], read[0]) << "own output mirrors the table, " << day.what;
    }
  }
}

TEST_F(PastureAccumulationRun, TheSameRatesAddedTwiceChangeNothingAndALaterRateReplaces) {
  // Two grazing periods on one pasture add its twelve rates twice.
  for (int pass = 0; pass < 2; ++pass) {
    for (int m = 1; m <= 12; ++m) growth.AddPGRRecord(m, kRates[m - 1]);
  }
  EXPECT_EQ(growth.Count(), 12);
  growth.AddPGRRecord(6, 40);
  EXPECT_EQ(growth.Count(), 12);

  auto& recorder = clock.CreateOwned<Recorder>(std::vector<const OutputVariable*>{&growth.PGR()});
  RunDays(EncodeDate(2021, 1, 1), 366);
  std::array<double, 12> rates = kRates;
  rates[5] = 40;
  for (const YearDay& day : YearDays()) {
    EXPECT_NEAR(recorder.byDate.at(day.date)[0], day.Expected(rates), 1e-9) << day.what;
  }
  EXPECT_EQ(recorder.byDate.at(EncodeDate(2021, 6, 15))[0], 40);
}

// Reads the growth rate the way a paddock does: a negative rate is replaced,
// in the linked variable itself, by the degree-day estimate.
class GrazingReader : public SimObject {
public:
  GrazingReader(Component* owner, OutputVariable& rate) : SimObject(owner), rate_(rate) {}
  void Calculate(double) override {
    readRates.push_back(rate_.Value());
    if (rate_.Value() < 0) rate_.SetValue(kDegreeDayEstimate);
  }
  static constexpr double kDegreeDayEstimate = 27;
  std::vector<double> readRates;

private:
  OutputVariable& rate_;
};

TEST_F(PastureAccumulationRun, WithoutRatesEveryDayReadsNegativeSoPaddocksUseDegreeDays) {
  auto& paddock = clock.CreateOwned<GrazingReader>(growth.PGR());
  RunDays(EncodeDate(2021, 9, 1), 5);
  // The estimate a paddock wrote lasts one day: each step starts from -1 again.
  ASSERT_EQ(paddock.readRates.size(), 6u);
  for (double rate : paddock.readRates) { EXPECT_EQ(rate, -1); }
  EXPECT_EQ(growth.PGR().Value(), GrazingReader::kDegreeDayEstimate);
  EXPECT_EQ(growth.OutputVar(0).Value(), -1);
}

TEST_F(PastureAccumulationRun, RefusesBadMonthsAndRates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    int month;
    double rate;
    std::string expected;
  };
  const std::vector<Bad> cases = {
      {0, 50, "Mês inválido na tabela de taxas de acúmulo de forragem: 0"},
      {13, 50, "Mês inválido na tabela de taxas de acúmulo de forragem: 13"},
      {4, -1,
       "Valor negativo para a taxa de acúmulo de forragem na tabela de taxas de acúmulo de "
       "forragem (mês 4)"},
      {4, nan, "Valor inválido para a taxa de acúmulo de forragem"},
  };
  for (const Bad& bad : cases) {
    const std::string message = ErrorOf([&] { growth.AddPGRRecord(bad.month, bad.rate); });
    EXPECT_NE(message.find(bad.expected), std::string::npos) << "got: " << message;
  }
  EXPECT_EQ(growth.Count(), 0);
  growth.AddPGRRecord(4, 0);  // no growth in a month is a rate like any other
  EXPECT_EQ(growth.Count(), 1);
}

// ---------------------------------------------------------------------------
// Cattle prices

struct SlaughterPrices : InputRun {
  SlaughterPriceTable& prices = clock.CreateOwned<SlaughterPriceTable>();

  // Table outputs in table order: fat, lean, weaned male; fat, lean, weaned female.
  std::vector<const OutputVariable*> TableOutputs() const {
    return {&prices.FatMalekgValue(),   &prices.LeanMalekgValue(),   &prices.WeanedMalekgValue(),
            &prices.FatFemalekgValue(), &prices.LeanFemalekgValue(), &prices.WeanedFemalekgValue()};
  }
  std::vector<double> Published() const {
    std::vector<double> values;
    for (const OutputVariable* output : TableOutputs()) values.push_back(output->Value());
    return values;
  }
  std::vector<double> OwnOutputs() const {
    std::vector<double> values;
    for (int i = 0; i < prices.OutputCount(); ++i) values.push_back(prices.OutputVar(i).Value());
    return values;
  }
};

Currency Reais(double value) { return Currency::FromDouble(value); }

TEST_F(SlaughterPrices, OutputsComeFromThePriceRowsInTableOrder) {
  const std::vector<int> ids = {3401, 3402, 3403, 3404, 3405, 3406};
  const auto tables = TableOutputs();
  ASSERT_EQ(prices.OutputCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(prices.OutputVar(i).ID(), ids[i]) << "own output " << i;
    EXPECT_EQ(tables[i]->ID(), ids[i]) << "table output " << i;
  }
}

TEST_F(SlaughterPrices, MoneyIsPublishedAsReais) {
  prices.AddFatMalekgValue(0, Currency::FromRaw(25000));  // 2.5 R$/kg
  RunDays(EncodeDate(2021, 3, 10), 2);
  EXPECT_EQ(prices.FatMalekgValue().Value(), 2.5);
  EXPECT_EQ(prices.OutputVar(0).Value(), 2.5);
}

TEST_F(SlaughterPrices, EachPriceReachesItsOwnClass) {
  // AddPricesRecord takes fat male, lean male, fat female, lean female,
  // weaned male, weaned female; the tables run fat, lean, weaned for males
  // then females.
  prices.AddPricesRecord(0, Reais(1.1), Reais(2.2), Reais(3.3), Reais(4.4), Reais(5.5), Reais(6.6));
  clock.SetInitTime(EncodeDate(2021, 3, 10));
  clock.InitSimulation();
  const std::vector<double> tableOrder = {1.1, 2.2, 5.5, 3.3, 4.4, 6.6};
  EXPECT_EQ(Published(), tableOrder);
  EXPECT_EQ(OwnOutputs(), tableOrder);

  using Adder = void (SlaughterPriceTable::*)(double, Currency);
  const std::vector<Adder> adders = {
      &SlaughterPriceTable::AddFatMalekgValue,    &SlaughterPriceTable::AddLeanMalekgValue,
      &SlaughterPriceTable::AddWeanedMalekgValue, &SlaughterPriceTable::AddFatFemalekgValue,
      &SlaughterPriceTable::AddLeanFemalekgValue, &SlaughterPriceTable::AddWeanedFemalekgValue};
  for (size_t target = 0; target < adders.size(); ++target) {
    SlaughterPriceTable& single = clock.CreateOwned<SlaughterPriceTable>();
    (single.*adders[target])(0, Reais(9.25));
    single.Initialize();
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(single.OutputVar(i).Value(), static_cast<size_t>(i) == target ? 9.25 : -1)
          << "adder " << target << ", class " << i;
    }
  }
}

TEST_F(SlaughterPrices, KeepsTheLargestFatMalePriceEverAdded) {
  EXPECT_EQ(prices.MaxFatMalekgValue(), -1);
  prices.AddFatMalekgValue(0, Reais(3.1));
  prices.AddFatMalekgValue(30, Reais(4.75));
  prices.AddFatMalekgValue(60, Reais(2.0));
  prices.AddLeanMalekgValue(0, Reais(8.0));  // another class does not count
  EXPECT_EQ(prices.MaxFatMalekgValue(), 4.75);
  prices.AddPricesRecord(90, Reais(5.0), Reais(1), Reais(1), Reais(1), Reais(1), Reais(1));
  EXPECT_EQ(prices.MaxFatMalekgValue(), 5.0);
}

TEST_F(SlaughterPrices, RefusesNegativePricesAndTimesThatAreNotNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    const char* what;
    std::function<void()> add;
    std::string expected;
  };
  const std::vector<Bad> cases = {
      {"negative weaned female in a full record",
       [&] {
         prices.AddPricesRecord(0, Reais(3), Reais(3), Reais(3), Reais(3), Reais(3), Reais(-0.01));
       },
       "Valor negativo para o preço na tabela de preços da bezerra (tempo 0)"},
      {"negative fat male", [&] { prices.AddFatMalekgValue(30, Reais(-2)); },
       "Valor negativo para o preço na tabela de preços do boi gordo (tempo 30)"},
      {"negative lean female", [&] { prices.AddLeanFemalekgValue(0, Reais(-1)); },
       "na tabela de preços da vaca magra"},
      {"time not a number", [&] { prices.AddWeanedMalekgValue(nan, Reais(2)); },
       "Valor inválido para o tempo do preço na tabela de preços do bezerro"},
  };
  for (const Bad& bad : cases) {
    const std::string message = ErrorOf(bad.add);
    EXPECT_NE(message.find(bad.expected), std::string::npos) << bad.what << ", got: " << message;
  }
  // The refused full record left every class empty, the fat male included.
  EXPECT_EQ(prices.MaxFatMalekgValue(), -1);
  prices.Initialize();
  EXPECT_EQ(Published(), std::vector<double>(6, -1));
  // A zero price (a class not quoted before the scenario starts) is accepted.
  EXPECT_EQ(ErrorOf([&] { prices.AddFatMalekgValue(0, Reais(0)); }), "");
}

TEST_F(SlaughterPrices, WithoutFatMalePricesTheValuationIsRefused) {
  // A run with no prices at all (a diet formulation) runs; the classes read -1.
  EXPECT_EQ(ErrorOf([&] { RunDays(EncodeDate(2021, 5, 1), 3); }), "");
  EXPECT_EQ(OwnOutputs(), std::vector<double>(6, -1));

  const std::string expected = "Tabela de preços do boi gordo vazia";
  EXPECT_EQ(ErrorOf([&] { prices.CheckFatMalePrices(); }).rfind(expected, 0), 0u);
  prices.AddLeanMalekgValue(0, Reais(10));
  EXPECT_EQ(ErrorOf([&] { prices.CheckFatMalePrices(); }).rfind(expected, 0), 0u)
      << "other classes do not value the animals";
  prices.AddFatMalekgValue(0, Reais(10));
  EXPECT_EQ(ErrorOf([&] { prices.CheckFatMalePrices(); }), "");
}

}  // namespace
}  // namespace ostrelina
