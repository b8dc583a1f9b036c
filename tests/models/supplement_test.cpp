// Rations and supplements in the trough, and the list that keeps one of them
// current for the mob.

#include "models/supplement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/currency.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "models/feed_samples.h"
#include "models/nrc2000.h"
#include "models/ration_list.h"

namespace ostrelina {
namespace {

using testing::Composition;

// Default composition with only the dry-matter percentage changed.
Composition WithDryMatter(double ms) {
  Composition c;
  c.MS = ms;
  return c;
}

// Splits on CRLF and drops any text after the last one, so every state line is expected to end
// with CRLF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(Supplement, OfferIsPublishedAsFedAndAsDryMatter) {
  StaticSupplement ration(nullptr);
  // The two offer outputs are registered last, Id 1602 before 1601.
  EXPECT_EQ(ration.OutputVar(ration.OutputCount() - 2).ID(), 1602);
  EXPECT_EQ(ration.OutputVar(ration.OutputCount() - 1).ID(), 1601);

  const struct {
    double offer, asFed, dryMatter;
  } fromSetState[] = {
      {10, 10, 8.8},
      {0, 0, 0},
      // An open offer: nothing fixed as fed, a negative dry-matter offer.
      {-1, 0, -0.88},
  };
  // Through SetState, the dry-matter offer is the offer times 0.88 even when negative, while the
  // as-fed output shows 0 for the open offer -1.
  for (const auto& k : fromSetState) {
    testing::SetSupplement(ration, k.offer, 1, WithDryMatter(88));
    EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMO().Value(), k.asFed) << k.offer;
    EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMS().Value(), k.dryMatter) << k.offer;
  }

  ration.SetkgperheadDayMO(10);
  EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMO().Value(), 10);
  EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMS().Value(), 8.8);
  // Set directly, the as-fed output keeps -1, unlike the SetState path above; the dry-matter value
  // is -0.88 either way.
  ration.SetkgperheadDayMO(-1);
  EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMO().Value(), -1);
  EXPECT_DOUBLE_EQ(ration.OutkgPerHeadDayMS().Value(), -0.88);
}

TEST(Supplement, RefusesTheSameDietsAsADiet) {
  StaticSupplement ration(nullptr);
  ration.SetId(4);
  EXPECT_THROW(testing::SetSupplement(ration, 10, 1, WithDryMatter(0)), Exception);
  EXPECT_THROW(testing::SetSupplement(ration, 10, 0, WithDryMatter(88)), Exception);
}

TEST(Supplement, FixedOfferAccumulatesWhatIsOffered) {
  StaticSupplement ration(nullptr);
  // Diet utilization 0.8 decides the supplied matter, so 10 kg as fed a day becomes 12.5 supplied.
  // SetUtilization(0.5) below leaves that figure unchanged.
  testing::SetSupplement(ration, -1, 0.8, WithDryMatter(88));
  ration.SetkgperheadDayMO(10);
  // Trough losses are recorded but do not enter the accumulators.
  ration.SetUtilization(0.5);
  Extended intake = 3;  // what the mob eats does not count for a fixed offer
  ration.LinkMobIntake(&intake);
  ration.Init();
  for (int day = 1; day <= 3; ++day) {
    ration.Calc(1);
    // Each day adds the offer itself, 8.8 kg DM or 10 kg as fed, never the linked 3 kg.
    EXPECT_DOUBLE_EQ(ration.OutIMSAcc().Value(), 8.8 * day);
    EXPECT_DOUBLE_EQ(ration.OutIMOAcc().Value(), 10.0 * day);
    EXPECT_DOUBLE_EQ(ration.OutConsumpMO().Value(), 12.5 * day);
  }
  // The intake of 3 stays linked, yet a zero offer does not fall back to it.
  ration.SetkgperheadDayMO(0);
  ration.Calc(1);
  EXPECT_DOUBLE_EQ(ration.OutIMOAcc().Value(), 30) << "a zero offer adds nothing";
}

TEST(Supplement, OpenAndFixedOffersMeasureSuppliedMatterAlike) {
  // The same ration eaten at 8.8 kg DM a day at will, or offered at 10 kg as
  // fed, is the same matter eaten and supplied.
  StaticSupplement atWill(nullptr), fixed(nullptr);
  for (StaticSupplement* r : {&atWill, &fixed}) {
    testing::SetSupplement(*r, -1, 0.8, WithDryMatter(88));
  }
  atWill.SetkgperheadDayMO(-1);
  fixed.SetkgperheadDayMO(10);
  Extended intake = 8.8;
  atWill.LinkMobIntake(&intake);
  for (StaticSupplement* r : {&atWill, &fixed}) {
    r->Init();
    for (int day = 0; day < 3; ++day) r->Calc(1);
  }
  // At will, 8.8 kg DM a day at 88 % is 10 kg as fed, so three days give 30 and 30 / 0.8 = 37.5
  // supplied. The fixed ration has no link and reaches the same totals from its offer.
  EXPECT_DOUBLE_EQ(atWill.OutIMOAcc().Value(), 30);
  EXPECT_DOUBLE_EQ(fixed.OutIMOAcc().Value(), 30);
  EXPECT_DOUBLE_EQ(atWill.OutConsumpMO().Value(), 37.5);
  EXPECT_DOUBLE_EQ(fixed.OutConsumpMO().Value(), 37.5);
}

TEST(Supplement, StateTextListsOfferAndComposition) {
  StaticSupplement ration(nullptr);
  ration.SetFeedName("Sal proteinado");
  ration.SetId(12);
  testing::SetSupplement(ration, 0.5, 1, Composition{});
  ration.SetPrice(Currency::FromDouble(1250));
  const std::vector<std::string> labels = {
      "FeedName", "Id",  "Diet Utilization", "Price", "Supplement Utilization",
      "Supplement DM Offered", "Supplement OM Offered", "DM%", "ME", "TDN", "ELm", "ELg", "EE",
      "CP", "N_FDA", "PDR", "NNP", "NDF", "ADF", "Lignin", "VitA", "VitD", "VitE", "Ca", "P", "K",
      "S", "Na", "Mg", "Co", "Cu", "Fe", "I", "Mn", "Se", "Zn"};
  // Each line reads "label = value", and the 36 labels must come in exactly this order.
  const std::vector<std::string> lines = Lines(ration.GetStateStr());
  ASSERT_EQ(lines.size(), labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, lines[i].find(" = ")), labels[i]);
  }
  EXPECT_EQ(lines[0], "FeedName = Sal proteinado");
  EXPECT_EQ(lines[1], "Id = 12");
  // The price of 1250 prints as a whole number, while the default zinc content of 41.5 goes
  // through the current number format, so the expected text is built with that same format.
  EXPECT_EQ(lines[3], "Price = 1250");
  EXPECT_EQ(lines[35], "Zn = " + NumberFormat::Current().General(41.5));
}

// ---------------------------------------------------------------------------
// The ration list

std::vector<int> OutputIds(const SimObject& object) {
  // Gathers output Ids in index order, as for feeds, so the list's own order can be compared as
  // one vector.
  std::vector<int> ids;
  for (int i = 0; i < object.OutputCount(); ++i) ids.push_back(object.OutputVar(i).ID());
  return ids;
}

// Three rations owned by the test, as the growing/finishing model owns them.
struct RationListTest : ::testing::Test {
  // Rations 11, 12 and 13 have 80, 81 and 82 % DM and prices 500, 501 and 502. All are fed at will
  // (-1) with utilization 1.
  RationListTest() {
    const int ids[] = {11, 12, 13};
    for (int i = 0; i < 3; ++i) {
      rations.push_back(std::make_unique<StaticSupplement>(nullptr));
      StaticSupplement& r = *rations.back();
      r.SetId(ids[i]);
      testing::SetSupplement(r, -1, 1, WithDryMatter(80 + i));
      r.SetPrice(Currency::FromDouble(500 + i));
    }
  }
  StaticSupplement& Ration(int i) { return *rations[static_cast<size_t>(i)]; }
  void AddAll() {
    for (auto& r : rations) list.AddRation(*r);
  }

  // Declared after the rations, the list is destroyed before them, so it never outlives the
  // rations it points to.
  std::vector<std::unique_ptr<StaticSupplement>> rations;
  RationList list{nullptr};
};

TEST_F(RationListTest, OutputsFollowTheCatalogueRowsInRegistrationOrder) {
  // Unlike a feed, the list orders the 1001–1012 block differently, puts 1014 between 2402 and
  // 2403, and puts the offer Ids 1602 and 1601 before 2404, for 37 outputs in all.
  EXPECT_EQ(OutputIds(list),
            (std::vector<int>{601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 1009, 1011,
                              1007, 1010, 1006, 1004, 1003, 1012, 1005, 1002, 1008, 1001, 615,
                              616, 617, 618, 618, 613, 614, 2401, 2402, 1014, 2403, 1602, 1601,
                              2404}));
  EXPECT_EQ(list.OutNutrient(Nutrient::VitE).PrintName(), "Vitamina E");
}

TEST_F(RationListTest, EmptyListFeedsThePlaceholderRation) {
  EXPECT_EQ(list.Count(), 0);
  // With no rations, the current one is a placeholder whose Id, kDummyRationId, is 200; selecting
  // and stepping both keep it.
  EXPECT_EQ(list.CurrentRation().Id(), RationList::kDummyRationId);
  list.SelectByCode(11);
  EXPECT_EQ(list.CurrentRation().Id(), 200);
  list.MoveNext();
  EXPECT_EQ(list.CurrentRation().Id(), 200);
  EXPECT_EQ(list.ObjectByCode(200), nullptr) << "the placeholder is not one of the rations";
}

TEST_F(RationListTest, SelectsRationsByCode) {
  AddAll();
  EXPECT_EQ(list.Count(), 3);
  // AddRation makes each newly added ration current, so after three adds index 2 is selected.
  EXPECT_EQ(&list.CurrentRation(), &Ration(2)) << "the last added is current";
  EXPECT_EQ(list.CurrentIndex(), 2);

  list.SelectByCode(11);
  EXPECT_EQ(&list.CurrentRation(), &Ration(0));
  EXPECT_EQ(list.CurrentIndex(), 0);

  // An unknown code keeps the current ration.
  list.MoveNext(99);
  EXPECT_EQ(&list.CurrentRation(), &Ration(0));
  // A missing code gives Count() as its index and null as its object, while RationByCode returns
  // the ration itself.
  EXPECT_EQ(list.IndexOfCode(99), list.Count());
  EXPECT_EQ(list.ObjectByCode(99), nullptr);
  EXPECT_EQ(list.RationByCode(12), &Ration(1));

  list.MoveNext();
  EXPECT_EQ(&list.CurrentRation(), &Ration(1));
  list.MoveNext();
  list.MoveNext();
  EXPECT_EQ(&list.CurrentRation(), &Ration(2)) << "no ration after the last";
}

TEST_F(RationListTest, IntakeFollowsTheCurrentRation) {
  Extended intake = 7;
  list.LinkIntake(&intake);
  EXPECT_TRUE(list.CurrentRation().IntakeLinked()) << "the placeholder takes the link too";

  AddAll();
  EXPECT_TRUE(Ration(2).IntakeLinked());
  // Selecting another ration moves the link, so only the current ration stays linked, as the three
  // checks show.
  list.SelectByCode(12);
  list.CurrentRation().SetkgperheadDayMO(-1);  // fed at will, as a feedlot event sets it
  EXPECT_TRUE(Ration(1).IntakeLinked());
  EXPECT_FALSE(Ration(2).IntakeLinked());
  EXPECT_FALSE(Ration(0).IntakeLinked());

  OutputVariable mobIntake(CatalogueRow(vr::IMS_204));
  // Linking an output variable replaces the pointer link, and one step at 4 kg DM, fed at will,
  // puts 4 in ration 12's total.
  list.LinkIntake(mobIntake);
  mobIntake.SetValue(4);
  list.Init();
  list.Calc(1);
  EXPECT_DOUBLE_EQ(Ration(1).OutIMSAcc().Value(), 4) << "linked through the output variable";
}

TEST_F(RationListTest, PublishesEveryValueOfTheCurrentRation) {
  // A ration whose outputs all differ, so a crossed wire shows.
  StaticSupplement& r = Ration(1);
  Composition c;
  c.MS = 86;
  // An offer of 6 kg as fed at 86 % DM with microbial value 14: one day accumulates 6 kg as fed
  // and shows 5.16 kg DM per head.
  testing::SetSupplement(r, 6, 1, c, 14);
  AddAll();
  list.SelectByCode(12);
  list.Init();
  list.Calc(1);

  for (Nutrient n : kAllNutrients) {
    EXPECT_EQ(list.OutNutrient(n).Value(), r.OutNutrient(n).Value()) << NutrientLabel(n);
  }
  using ListOut = OutputVariable& (RationList::*)();
  using RationOut = OutputVariable& (StaticSupplement::*)();
  const struct {
    const char* name;
    ListOut published;
    RationOut source;
  } pairs[] = {
      {"TDN", &RationList::OutTDN, &StaticSupplement::TDN},
      {"ELm", &RationList::OutELm, &StaticSupplement::OutELm},
      {"ELg", &RationList::OutELg, &StaticSupplement::OutELg},
      {"IMSAcc", &RationList::OutIMSAcc, &StaticSupplement::OutIMSAcc},
      {"IMOAcc", &RationList::OutIMOAcc, &StaticSupplement::OutIMOAcc},
      {"ConsumpMO", &RationList::OutConsumpMO, &StaticSupplement::OutConsumpMO},
      {"kgMS", &RationList::OutkgPerHeadDayMS, &StaticSupplement::OutkgPerHeadDayMS},
      {"kgMO", &RationList::OutkgPerHeadDayMO, &StaticSupplement::OutkgPerHeadDayMO},
      {"C_Microbiano", &RationList::OutMicrobialCp, &StaticSupplement::OutMicrobialCp},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ((list.*p.published)().Value(), (r.*p.source)().Value()) << p.name;
  }
  // Spot checks that the source values are the ones meant.
  EXPECT_DOUBLE_EQ(list.OutIMOAcc().Value(), 6);
  EXPECT_DOUBLE_EQ(list.OutkgPerHeadDayMS().Value(), 5.16);
  EXPECT_EQ(list.OutMicrobialCp().Value(), 14);
  // The published price is ration 12's, set to 500 + 1 in the fixture.
  EXPECT_EQ(list.OutPriceMO().Value(), 501);
}

TEST_F(RationListTest, OnlyTheCurrentRationAccumulates) {
  // Day by day with the mob eating 8, 9, 10, 10, 6 kg DM. Ration 11 (80 % DM)
  // is fed at will for two days, then ration 12 (81 % DM) is offered at 5 kg
  // as fed for three days.
  Extended intake = 0;
  AddAll();
  list.LinkIntake(&intake);
  list.SelectByCode(11);
  list.CurrentRation().SetkgperheadDayMO(-1);  // fed at will, as a feedlot event sets it
  list.Init();
  EXPECT_EQ(Ration(1).OutIMSAcc().Value(), 0) << "every ration starts the run empty";
  EXPECT_EQ(list.OutIMSAcc().Value(), 0);

  const double intakes[] = {8, 9, 10, 10, 6};
  const struct {
    double publishedDM, publishedAsFed;
  } expected[] = {
      {8, 10},           // 8 / 0.80
      {17, 21.25},       // 17 / 0.80
      {4.05, 5},         // ration 12: 5 kg as fed at 81 % DM
      {8.1, 10},
      {12.15, 15},
  };
  for (int day = 0; day < 5; ++day) {
    // On the third day ration 12 becomes current with a fixed 5 kg as-fed offer. The published
    // totals switch to its own accumulators, which Init left at zero, so they restart at 4.05
    // instead of continuing from 17.
    if (day == 2) {
      list.SelectByCode(12);
      list.CurrentRation().SetkgperheadDayMO(5);
    }
    intake = intakes[day];
    list.Calc(1);
    EXPECT_NEAR(list.OutIMSAcc().Value(), expected[day].publishedDM, 1e-12) << "day " << day;
    EXPECT_NEAR(list.OutIMOAcc().Value(), expected[day].publishedAsFed, 1e-12) << "day " << day;
    EXPECT_NEAR(list.OutConsumpMO().Value(), expected[day].publishedAsFed, 1e-12)
        << "utilization 1 supplies exactly what is eaten";
  }
  // Ration 11 stopped where it was left; ration 13 never ran.
  EXPECT_DOUBLE_EQ(Ration(0).OutIMSAcc().Value(), 17);
  EXPECT_DOUBLE_EQ(Ration(0).OutIMOAcc().Value(), 21.25);
  EXPECT_EQ(Ration(2).OutIMSAcc().Value(), 0);
  EXPECT_EQ(list.OutPriceMO().Value(), 501);
}

TEST_F(RationListTest, StateTextHasOneBlockPerRation) {
  AddAll();
  const std::vector<std::string> lines = Lines(list.GetStateStr());
  // Each block is a "Diet n" header followed by the ration's 36 state lines, 37 in all, so block n
  // starts at 37·n and its Id line sits two below.
  ASSERT_EQ(lines.size(), 3u * 37);
  EXPECT_EQ(lines[0], "Diet 0");
  EXPECT_EQ(lines[2], "Id = 11");
  EXPECT_EQ(lines[37], "Diet 1");
  EXPECT_EQ(lines[74], "Diet 2");
  EXPECT_EQ(lines[76], "Id = 13");
}

}  // namespace
}  // namespace ostrelina
