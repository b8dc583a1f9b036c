#include "kernel/input_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/period_tables.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

// ---------------------------------------------------------------------------
// Simple input table

// A table owned by a clock, so that its step reads the clock's time.
class SimpleInputTableTest : public ::testing::Test {
protected:
  SimulationControl clock;
  SimpleInputTable& table = clock.CreateOwned<SimpleInputTable>(
      std::make_unique<OutputVariable>(CatalogueRow(vr::Input_2001)));

  void StepAt(double time) {
    clock.ClockVar().SetValue(time);
    table.Calculate(1);
  }
  double Out() const { return table.OutValue().Value(); }
};

TEST_F(SimpleInputTableTest, TheGivenVariableIsItsOnlyOutput) {
  ASSERT_EQ(table.OutputCount(), 1);
  EXPECT_EQ(&table.OutputVar(0), &table.OutValue());
  EXPECT_EQ(table.OutValue().ID(), 2001);
}

std::string ConfigError(const SimpleInputTable& table) {
  try {
    table.CheckConfig();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "";
}

TEST_F(SimpleInputTableTest, MustStartAtOrBeforeTimeZero) {
  EXPECT_EQ(ConfigError(table), "");
  table.AddTableRecord(0.5, 1);
  const std::string message =
      "Tempo inicial da tabela de dados  de entrada deve menor ou igual a zero";
  EXPECT_EQ(ConfigError(table), message);
  try {
    table.Initialize();
    ADD_FAILURE() << "Initialize accepted a table starting after 0";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), message);
  }
  for (double start : {0.0, -5.0}) {
    table.Clear();
    table.AddTableRecord(start, 1);
    EXPECT_EQ(ConfigError(table), "") << "start " << start;
  }
}

TEST_F(SimpleInputTableTest, InitializeSetsTheValueAtTimeZero) {
  // Starting at 0: the first value, although interpolation at the first
  // record's time would read the last one.
  table.AddTableRecord(0, 10);
  table.AddTableRecord(10, 20);
  table.Initialize();
  EXPECT_EQ(Out(), 10);
  ASSERT_EQ(table.Table().InterpolValue(0), 20);

  // Starting before 0: interpolated at 0.
  table.Clear();
  table.AddTableRecord(-10, 0);
  table.AddTableRecord(10, 20);
  table.Initialize();
  EXPECT_EQ(Out(), 10);

  // Empty: the output is left as it was.
  table.Clear();
  table.OutValue().SetValue(42);
  table.Initialize();
  EXPECT_EQ(Out(), 42);
}

TEST_F(SimpleInputTableTest, CalculateInterpolatesAtTheClockTime) {
  table.OutValue().SetValue(42);
  StepAt(5);
  EXPECT_EQ(Out(), -1) << "empty table";

  table.AddTableRecord(0, 10);
  table.AddTableRecord(10, 20);
  table.AddTableRecord(20, 50);
  struct Case { double time, expected; };
  const Case cases[] = {{5, 15}, {15, 35}, {10, 20}, {30, 50}, {0, 50}};
  for (const auto& c : cases) {
    StepAt(c.time);
    EXPECT_DOUBLE_EQ(Out(), c.expected) << "time " << c.time;
  }
}

TEST_F(SimpleInputTableTest, CalculateByTimeReadsAMonthlyTableByDayOfYear) {
  table.AddTableRecord(EncodeDate(1900, 1, 15), 30);   // day 15
  table.AddTableRecord(EncodeDate(1900, 6, 15), 10);   // day 166
  table.AddTableRecord(EncodeDate(1900, 12, 15), 20);  // day 349
  table.CalculateByTime(166);
  EXPECT_EQ(Out(), 10);
  table.CalculateByTime(350);  // towards January at day 15 + 365 = 380
  EXPECT_DOUBLE_EQ(Out(), 20 + (30 - 20) * (350.0 - 349) / (380 - 349));
  table.CalculateByTime(100);
  EXPECT_DOUBLE_EQ(Out(), 30 + (10 - 30) * (100.0 - 15) / (166 - 15));
}

TEST_F(SimpleInputTableTest, KeepsTheSmallestAndLargestValueAdded) {
  EXPECT_EQ(table.MinValue(), -1);
  EXPECT_EQ(table.MaxValue(), -1);
  for (double value : {5.0, -2.0, 9.0, 3.0}) table.AddTableRecord(0, value);
  EXPECT_EQ(table.MinValue(), -2);
  EXPECT_EQ(table.MaxValue(), 9);
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.MaxValue(), -1);
  table.AddTableRecord(0, 4);
  EXPECT_EQ(table.MinValue(), 4);
  EXPECT_EQ(table.MaxValue(), 4);
}

// ---------------------------------------------------------------------------
// Period tables

class PeriodTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    periods.AddTableRecord(0, 10, 2);
    periods.AddTableRecord(5, 20, 3);
  }
  PeriodTable periods;
};

TEST_F(PeriodTableTest, OverlappingPeriodsMultiplyAndAddWithBothEndsInside) {
  struct Case { double time, product, sum; };
  const Case cases[] = {
      {7, 6, 5},      {30, 1, 0},    {10, 6, 5},      {5, 6, 5},
      {0, 2, 2},      {20, 3, 3},    {4.999, 2, 2},   {10.001, 3, 3},
      {-0.001, 1, 0}, {20.001, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(periods.ProductValue(c.time), c.product) << "time " << c.time;
    EXPECT_EQ(periods.SumValue(c.time), c.sum) << "time " << c.time;
  }
}

TEST_F(PeriodTableTest, PeriodsByIndexAreMinusOnePastTheEnd) {
  EXPECT_EQ(periods.StartTime(1), 5);
  EXPECT_EQ(periods.EndTime(1), 20);
  EXPECT_EQ(periods.Value(1), 3);
  for (int i : {2, 7, -1}) {
    EXPECT_EQ(periods.StartTime(i), -1) << i;
    EXPECT_EQ(periods.EndTime(i), -1) << i;
    EXPECT_EQ(periods.Value(i), -1) << i;
  }
  periods.Clear();
  EXPECT_EQ(periods.Count(), 0);
  EXPECT_EQ(periods.ProductValue(7), 1);
  EXPECT_EQ(periods.Value(0), -1);
}

TEST(PeriodTable, StartAndEndDateAlwaysSpanTimeZero) {
  struct Period { double start, end; };
  struct Case {
    std::vector<Period> periods;
    double startDate, endDate;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{{5, 20}, {3, 8}}, 0, 20},
      {{{-10, -2}}, -10, 0},
      {{{-3, 4}, {-7, 2}}, -7, 4},
  };
  for (const auto& c : cases) {
    PeriodTable table;
    for (const auto& p : c.periods) table.AddTableRecord(p.start, p.end, 1);
    EXPECT_EQ(table.StartDate(), c.startDate);
    EXPECT_EQ(table.EndDate(), c.endDate);
  }
}

// Multiplier variables, as the technology adjustments keep them.
class PeriodsInputTableTest : public ::testing::Test {
protected:
  PeriodsInputTable inputs;
};

TEST_F(PeriodsInputTableTest, RecordsByIndexAndByVariableReachTheirTable) {
  EXPECT_EQ(inputs.PeriodsCount(), 0);
  OutputVariable& intake = inputs.AddVariable(CatalogueRow(vr::Ajuste_IMS_3002));
  OutputVariable& leanGain = inputs.AddVariable(CatalogueRow(vr::Ajuste_ganho_magro_3003));
  ASSERT_EQ(inputs.Count(), 2);
  EXPECT_EQ(&inputs.OutputAt(0), &intake);
  EXPECT_EQ(&inputs.OutputAt(1), &leanGain);
  EXPECT_EQ(intake.Name(), "Ajuste_IMS");

  inputs.AddTableRecord(0, 0, 10, 2);
  inputs.AddTableRecord(leanGain, 5, 20, 3);
  inputs.AddTableRecord(intake, 0, 30, 0.5);

  EXPECT_EQ(inputs.VariableValue(0, 0), 2);
  EXPECT_EQ(inputs.VariableValue(0, 1), 0.5);
  EXPECT_EQ(inputs.VariableValue(1, 0), 3);
  EXPECT_EQ(inputs.VariableValue(1, 1), -1);
  EXPECT_EQ(inputs.VariableValuebyTime(0, 7), 2 * 0.5);
  EXPECT_EQ(inputs.VariableValuebyTime(0, 25), 0.5);
  EXPECT_EQ(inputs.VariableValuebyTime(1, 7), 3);
  EXPECT_EQ(inputs.VariableValuebyTime(1, 25), 1);
  // Counted on the first table only.
  EXPECT_EQ(inputs.PeriodsCount(), 2);
  inputs.AddTableRecord(1, 21, 22, 1);
  inputs.AddTableRecord(1, 23, 24, 1);
  EXPECT_EQ(inputs.PeriodsCount(), 2);

  EXPECT_THROW(inputs.AddTableRecord(2, 0, 1, 1), std::out_of_range);
  inputs.Clear();
  EXPECT_EQ(inputs.Count(), 0);
  EXPECT_EQ(inputs.PeriodsCount(), 0);
}

TEST_F(PeriodsInputTableTest, AVariableThatNamesNoTableIsRefused) {
  inputs.AddVariable(CatalogueRow(vr::Ajuste_IMS_3002));
  // Same catalogue row, but not the table's own variable.
  const OutputVariable stranger(CatalogueRow(vr::Ajuste_IMS_3002));
  try {
    inputs.AddTableRecord(stranger, 0, 10, 2);
    ADD_FAILURE() << "a period was added for a foreign variable";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Error 0001");
  }
  EXPECT_EQ(inputs.PeriodsCount(), 0);
}

}  // namespace
}  // namespace ostrelina
