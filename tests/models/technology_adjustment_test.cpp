// Technology periods turned into daily multipliers and costs.

#include "models/technology_adjustment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "models/variable_catalogue.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// What the mob and the economics model would read each day: the technology's
// outputs through linked pointers.
class TechReader : public SimObject {
public:
  // One day's readings. The fields follow the order in which the constructor links the outputs:
  // the cost first, then the five multipliers.
  struct Day {
    double cost, dmi, lean, matureWt, maint, rumen;
  };

  // Each Connect call links one of tech's outputs to the pointer that Calculate dereferences. The
  // pointers start out null, so every link made here must succeed before the clock runs.
  TechReader(Component* owner, TechnologyAdjustment& tech) : SimObject(owner) {
    AddOutput(CatalogueRow(vr::Input_2001));
    tech.TechDailyCost().Connect(in_cost_);
    tech.TechDmiMult().Connect(in_dmi_);
    tech.TechSMult().Connect(in_lean_);
    tech.TechMatureWeightMult().Connect(in_mature_wt_);
    tech.TechMaintMult().Connect(in_maint_);
    tech.TechRumenEffMult().Connect(in_rumen_);
  }
  // Stores a snapshot keyed by CurrentTime(). With dt 1 the keys are whole days, and a second
  // write on the same day replaces the first.
  void Calculate(double) override {
    days[CurrentTime()] = {*in_cost_, *in_dmi_, *in_lean_, *in_mature_wt_, *in_maint_, *in_rumen_};
  }

  std::map<double, Day> days;

private:
  const Extended* in_cost_ = nullptr;
  const Extended* in_dmi_ = nullptr;
  const Extended* in_lean_ = nullptr;
  const Extended* in_mature_wt_ = nullptr;
  const Extended* in_maint_ = nullptr;
  const Extended* in_rumen_ = nullptr;
};

// tech is declared before reader, so it is built first. This order is required because reader's
// constructor connects to tech's outputs.
struct TechnologyRun : ::testing::Test {
  void Run(double endTime) {
    clock.Setdt(1);
    clock.SetEndTime(endTime);
    clock.Run();
  }
  testing::RecordingInteraction ui;
  SimulationControl clock;
  TechnologyAdjustment& tech = clock.CreateOwned<TechnologyAdjustment>();
  TechReader& reader = clock.CreateOwned<TechReader>(tech);
};

// The outputs take Ids 3001 to 3006, so index i has Id 3001 + i.
TEST_F(TechnologyRun, OutputsFollowTheCatalogueRowsInRegistrationOrder) {
  ASSERT_EQ(tech.OutputCount(), 6);
  for (int i = 0; i < 6; ++i) { EXPECT_EQ(tech.OutputVar(i).ID(), 3001 + i); }
  EXPECT_EQ(&tech.OutputVar(1), &tech.TechDmiMult());
  EXPECT_EQ(&tech.OutputVar(5), &tech.TechRumenEffMult());
}

TEST_F(TechnologyRun, OverlappingPeriodsMultiplyAndAddTheirCosts) {
  // A growth promoter on days 0-10 and an ionophore on days 5-20; the second
  // leaves lean gain and mature weight unset (-1).
  tech.AddTechRecord(0, 10, 2.0, 1.1, 1.05, 1.02, 0.97, 1.0);
  // While both records are active, their costs add up and their multipliers multiply. For example,
  // on day 7 the cost is 2 + 3 = 5 and the DMI multiplier is 1.1 × 1.2 = 1.32, while the -1 fields
  // of the second record leave lean gain and mature weight at the first record's 1.05 and 1.02.
  tech.AddTechRecord(5, 20, 3.0, 1.2, -1, -1, 1.0, 1.08);
  Run(30);

  const struct {
    double day;
    TechReader::Day expected;
  } cases[] = {
      {3, {2.0, 1.1, 1.05, 1.02, 0.97, 1.0}},
      {5, {5.0, 1.32, 1.05, 1.02, 0.97, 1.08}},  // both ends of a period count
      {7, {5.0, 1.32, 1.05, 1.02, 0.97, 1.08}},
      {10, {5.0, 1.32, 1.05, 1.02, 0.97, 1.08}},
      {15, {3.0, 1.2, 1.0, 1.0, 1.0, 1.08}},     // unset multipliers read as 1
      {25, {0.0, 1.0, 1.0, 1.0, 1.0, 1.0}},      // outside every period
  };
  for (const auto& c : cases) {
    // Without this check, reader.days[c.day] on the next line would insert an all-zero Day for a
    // missing day and compare against that.
    ASSERT_TRUE(reader.days.count(c.day)) << c.day;
    const TechReader::Day& got = reader.days[c.day];
    EXPECT_NEAR(got.cost, c.expected.cost, 1e-12) << "day " << c.day;
    EXPECT_NEAR(got.dmi, c.expected.dmi, 1e-12) << "day " << c.day;
    EXPECT_NEAR(got.lean, c.expected.lean, 1e-12) << "day " << c.day;
    EXPECT_NEAR(got.matureWt, c.expected.matureWt, 1e-12) << "day " << c.day;
    EXPECT_NEAR(got.maint, c.expected.maint, 1e-12) << "day " << c.day;
    EXPECT_NEAR(got.rumen, c.expected.rumen, 1e-12) << "day " << c.day;
  }
}

// A summed cost that is below zero reads as 0. On days 0 to 4 only the -4 applies, and on days 5
// to 10 the sum is -2.5. Multipliers that are all -1 read as 1.
TEST_F(TechnologyRun, CostThatIsNotPositiveIsNoCost) {
  tech.AddTechRecord(0, 10, -4.0, -1, -1, -1, -1, -1);
  tech.AddTechRecord(5, 10, 1.5, -1, -1, -1, -1, -1);
  Run(12);
  EXPECT_EQ(reader.days[2].cost, 0);
  EXPECT_EQ(reader.days[7].cost, 0) << "-4 + 1.5 is not positive";
  EXPECT_EQ(reader.days[2].dmi, 1);
  EXPECT_EQ(reader.days[11].cost, 0);
}

// Only the expectations define this behaviour. With no records, Init gives a cost of 0 and
// multipliers of 1. With two records that both start at 0, the cost is their sum, 5, but every
// multiplier comes from the first record alone: DMI is 1.1, not 1.32, and its unset S reads 1
// rather than the second record's 1.3.
TEST(TechnologyAdj, InitializeTakesTheFirstPeriod) {
  TechnologyAdjustment none(nullptr);
  none.Init();
  EXPECT_EQ(none.TechDailyCost().Value(), 0);
  EXPECT_EQ(none.TechDmiMult().Value(), 1);
  EXPECT_EQ(none.TechRumenEffMult().Value(), 1);

  TechnologyAdjustment tech(nullptr);
  tech.AddTechRecord(0, 10, 2.0, 1.1, -1, 1.02, 0.97, 1.0);
  tech.AddTechRecord(0, 20, 3.0, 1.2, 1.3, 1.0, 1.0, 1.08);
  tech.Init();
  EXPECT_EQ(tech.TechDailyCost().Value(), 5);
  EXPECT_EQ(tech.TechDmiMult().Value(), 1.1);
  EXPECT_EQ(tech.TechSMult().Value(), 1);
  EXPECT_EQ(tech.TechMatureWeightMult().Value(), 1.02);
  EXPECT_EQ(tech.TechMaintMult().Value(), 0.97);
  EXPECT_EQ(tech.TechRumenEffMult().Value(), 1.0);
}

// Each record gives one block, headed by its zero-based index. The last block must match exactly,
// and the first 15 characters are the header of record 0.
TEST(TechnologyAdj, StateTextHasOneBlockPerPeriod) {
  TechnologyAdjustment tech(nullptr);
  tech.AddTechRecord(0, 10, 2, 1, 3, 4, 5, 6);
  tech.AddTechRecord(5, 20, 7, 8, 9, 11, 12, 13);
  const std::string text = tech.GetStateStr();
  const std::string second =
      "\r\nTecnology 1\r\nStart Time 5\r\nEnd Time 20\r\nDaily Cost 7\r\nDMI Mult 8\r\n"
      "S Mult 9\r\nMatWt Mult 11\r\nMaint Mult 12\r\nRumen Eff Mult 13\r\n";
  // This guard keeps substr from throwing if the text is shorter than the expected block.
  ASSERT_GE(text.size(), second.size());
  EXPECT_EQ(text.substr(text.size() - second.size()), second);
  EXPECT_EQ(text.substr(0, 15), "\r\nTecnology 0\r\n");
}

}  // namespace
}  // namespace ostrelina
