// Feeds and diets as simulation objects.

#include "models/sim_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "models/feed_samples.h"
#include "models/nrc2000.h"

namespace ostrelina {
namespace {

using testing::Composition;

// Collects the catalogue Id of every output in index order, so a whole registration order can be
// checked in one assertion.
std::vector<int> OutputIds(const SimObject& object) {
  std::vector<int> ids;
  for (int i = 0; i < object.OutputCount(); ++i) ids.push_back(object.OutputVar(i).ID());
  return ids;
}

TEST(SimFeed, OutputsFollowTheCatalogueRowsInRegistrationOrder) {
  SimFeed feed(nullptr);
  const std::vector<int> feedIds = {601, 602, 603, 604, 605, 606, 607, 608, 615, 616,
                                    617, 618, 618, 609, 610, 611, 613, 614, 1001, 1002,
                                    1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012};
  EXPECT_EQ(OutputIds(feed), feedIds);
  // Two rows carry Id 618: vitamin D, then the vitamin E content.
  EXPECT_EQ(feed.OutNutrient(Nutrient::VitD).PrintName(), "Vitamina D");
  EXPECT_EQ(feed.OutNutrient(Nutrient::VitE).PrintName(), "Vitamina E");
  // Index 12 is the second 618 row, index 15 (Id 611) holds TDN, and index 18 starts the 1001–1012
  // block with potassium.
  EXPECT_EQ(&feed.OutputVar(12), &feed.OutNutrient(Nutrient::VitE));
  EXPECT_EQ(&feed.OutputVar(15), &feed.TDN());
  EXPECT_EQ(&feed.OutputVar(18), &feed.OutNutrient(Nutrient::K));

  Diet diet(nullptr);
  // A diet registers the feed's 30 outputs and then four of its own, so index 33 is the last of
  // them, Id 2404.
  std::vector<int> dietIds = feedIds;
  dietIds.insert(dietIds.end(), {2401, 2402, 2403, 2404});
  EXPECT_EQ(OutputIds(diet), dietIds);
  EXPECT_EQ(diet.OutputVar(33).Value(), 13) << "microbial growth starts at 13";
}

TEST(SimFeed, SetStateWritesEveryOutput) {
  Composition c;
  c.ME = 2.0;
  SimFeed feed(nullptr);
  // Code 31 and quantity 2500 are read back below; the ME of 2.0 drives the derived energy
  // outputs.
  testing::SetFeed(feed, 31, 2500, c);

  const NutrientProfile entered = c.Contents();
  for (Nutrient n : kAllNutrients) {
    EXPECT_EQ(feed.OutNutrient(n).Value(), entered[n]) << NutrientLabel(n);
  }
  EXPECT_NEAR(feed.OutELm().Value(), 1.16, 1e-9);
  EXPECT_NEAR(feed.OutELg().Value(), 0.5916, 1e-9);
  EXPECT_NEAR(feed.TDN().Value(), 55.432372505543, 1e-9);
  EXPECT_EQ(feed.CodAlimento(), 31);
  EXPECT_EQ(feed.Qtty(), 2500);

  // The TDN getter rewrites its output from the ME of the moment.
  feed.OutNutrient(Nutrient::ME).SetValue(2.3452);
  // ME is stored as TDN·0.044·0.82, as the diet case 10.5 below shows, so 2.3452 / 0.03608 gives
  // exactly 65.
  EXPECT_NEAR(feed.TDN().Value(), 65, 1e-12);
}

// Entries up to and including 10 are kept as ME, and only values above 10 are converted. For
// example, 65·0.044·0.82 = 2.3452, so a TDN of 65 and an ME of 2.3452 store the same energy.
TEST(SimDiet, EnergyAbove10IsReadAsTDN) {
  const struct {
    double entered, stored;
  } cases[] = {{65, 2.3452}, {2.5, 2.5}, {10, 10}, {10.5, 10.5 * 0.044 * 0.82}};
  for (const auto& k : cases) {
    Composition c;
    c.ME = k.entered;
    Diet diet(nullptr);
    testing::SetDiet(diet, 1, c);
    EXPECT_NEAR(diet.OutNutrient(Nutrient::ME).Value(), k.stored, 1e-12) << k.entered;
    EXPECT_NEAR(diet.TDN().Value(), nrc2000::METoTDN(k.stored), 1e-9) << k.entered;
  }
}

TEST(SimDiet, SetStateKeepsTheDietsCodeAndQuantity) {
  Diet diet(nullptr);
  // Code 5 and quantity 0 are set through the base class, then the quantity becomes 40. The later
  // SetDiet call passes neither and must leave both as set here.
  diet.SimFeed::SetState(5, 0,
                       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  diet.SetQtty(40);
  testing::SetDiet(diet, 0.9, Composition{}, 16);
  EXPECT_EQ(diet.CodAlimento(), 5);
  EXPECT_EQ(diet.Qtty(), 40);
  EXPECT_EQ(diet.RecordAccess(), "ID_DIETA=1");
  EXPECT_EQ(diet.DietUtilization(), 0.9);
  EXPECT_EQ(diet.OutMicrobialCp().Value(), 16);
  EXPECT_EQ(diet.OutNutrient(Nutrient::DM).Value(), Composition{}.MS);
}

TEST(SimDiet, RefusesDryMatterOrUtilizationThatIsNotPositive) {
  // NaN fails these checks too, so a missing value is refused like zero.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double ms, utilization;
    const char* problem;
  } cases[] = {
      {0, 1, "matéria seca deve ser maior que zero"},
      {-1, 1, "matéria seca deve ser maior que zero"},
      {nan, 1, "matéria seca deve ser maior que zero"},
      {88, 0, "aproveitamento deve ser maior que zero"},
      {88, -0.5, "aproveitamento deve ser maior que zero"},
      {88, nan, "aproveitamento deve ser maior que zero"},
  };
  for (const auto& k : cases) {
    Diet named(nullptr);
    named.SetFeedName("Ração terminação");
    Diet unnamed(nullptr);
    unnamed.SetId(7);
    Composition good;
    testing::SetDiet(named, 0.95, good);
    testing::SetDiet(unnamed, 0.95, good);

    Composition bad;
    bad.MS = k.ms;
    bad.ME = 3.1;
    // A named diet's message starts with its feed name, an unnamed one's with its Id.
    for (auto [diet, caption] : {std::pair{&named, "Dieta Ração terminação: "},
                                 std::pair{&unnamed, "Dieta 7: "}}) {
      try {
        testing::SetDiet(*diet, k.utilization, bad);
        ADD_FAILURE() << "accepted MS " << k.ms << ", utilization " << k.utilization;
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), std::string(caption) + k.problem);
      }
      // The refused state left the diet as it was.
      EXPECT_EQ(diet->OutNutrient(Nutrient::DM).Value(), good.MS);
      EXPECT_EQ(diet->OutNutrient(Nutrient::ME).Value(), good.ME);
      EXPECT_EQ(diet->DietUtilization(), 0.95);
    }
  }
}

// A diet of 80 % DM, 80 % of what is supplied being eaten.
struct DietIntake : ::testing::Test {
  // Both factors are 0.8: as fed is DM / 0.8, and supplied is as fed / 0.8.
  DietIntake() {
    Composition c;
    c.MS = 80;
    testing::SetDiet(diet, 0.8, c);
  }
  Diet diet{nullptr};
};

TEST_F(DietIntake, AccumulatesTheLinkedIntakeDayByDay) {
  OutputVariable mobIntake(CatalogueRow(vr::IMS_204));
  diet.LinkMobIntake(mobIntake);
  diet.Init();

  const struct {
    double intake, eatenDM, eatenAsFed, supplied;
  } days[] = {
      // 8 kg DM at 80 % DM is 10 kg as fed; 10 kg eaten at 80 % use is 12.5 supplied.
      {8, 8, 10, 12.5},
      {10, 18, 22.5, 28.125},
      // A negative intake adds nothing.
      {-2, 18, 22.5, 28.125},
  };
  // Day two adds 10 kg DM, 12.5 kg as fed and 15.625 kg supplied to the totals of day one.
  for (const auto& d : days) {
    mobIntake.SetValue(d.intake);
    diet.Calc(1);
    EXPECT_DOUBLE_EQ(diet.OutIMSAcc().Value(), d.eatenDM) << "intake " << d.intake;
    EXPECT_DOUBLE_EQ(diet.OutIMOAcc().Value(), d.eatenAsFed) << "intake " << d.intake;
    EXPECT_DOUBLE_EQ(diet.OutConsumpMO().Value(), d.supplied) << "intake " << d.intake;
  }

  // Half a day at 4 kg.
  mobIntake.SetValue(4);
  // The step scales the intake, so 4 kg over half a day adds 2 to the 18 already eaten.
  diet.Calc(0.5);
  EXPECT_DOUBLE_EQ(diet.OutIMSAcc().Value(), 20);

  // Init zeroes all three accumulators, so a new run starts empty.
  diet.Init();
  EXPECT_EQ(diet.OutIMSAcc().Value(), 0);
  EXPECT_EQ(diet.OutIMOAcc().Value(), 0);
  EXPECT_EQ(diet.OutConsumpMO().Value(), 0);
}

TEST_F(DietIntake, WithoutIntakeNothingIsEaten) {
  Extended intake = 9;
  // The intake can be linked as a bare Extended pointer as well as through an output variable.
  diet.LinkMobIntake(&intake);
  diet.Init();
  diet.Calc(1);
  EXPECT_DOUBLE_EQ(diet.OutIMSAcc().Value(), 9);

  diet.UnLink();
  EXPECT_FALSE(diet.IntakeLinked());
  // Without a link, the step leaves all three accumulators at zero rather than at the 9 kg eaten
  // before.
  diet.Calc(1);
  EXPECT_EQ(diet.OutIMSAcc().Value(), 0);
  EXPECT_EQ(diet.OutIMOAcc().Value(), 0);
  EXPECT_EQ(diet.OutConsumpMO().Value(), 0);
}

}  // namespace
}  // namespace ostrelina
