// The paddock list on a clock: which paddock is current, where the inputs
// go, what is calculated and what the list publishes.

#include "models/paddock_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/output_rows.h"
#include "models/pasture_samples.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

using testing::ConfigureFeeds;

// The list on a clock; the paddocks belong to a separate owner, as they
// belong to the growing/finishing model in a scenario.
struct PaddockListTest : ::testing::Test {
  testing::RecordingInteraction ui;
  SimulationControl clock;
  PaddockList& list = clock.CreateOwned<PaddockList>();
  Component farm{nullptr};
  Extended minT = 20, meanT = 24, maxT = 29, rad = 18, ppa = 40;
  Extended animals = 10, leafDMI = 4, stemDMI = 2, deadDMI = 1, meDemand = 20, liveWeight = 350;

  PaddockModel& NewPaddock(int code, double area, double leaf = 1000, double stem = 2000,
                          double dead = 500) {
    PaddockModel& p = farm.CreateOwned<PaddockModel>();
    p.SetId(code);
    p.SetState(area, leaf, stem, dead);
    ConfigureFeeds(p);
    return p;
  }
  void LinkInputs() {
    list.LinkMinT(&minT);
    list.LinkMeanT(&meanT);
    list.LinkMaxT(&maxT);
    list.LinkRad(&rad);
    list.LinkPastureAccumulation(&ppa);
    list.LinkNAnimals(&animals);
    list.LinkLeafIntake(&leafDMI);
    list.LinkStemIntake(&stemDMI);
    list.LinkDeadIntake(&deadDMI);
    list.LinkMEDemand(&meDemand);
    list.LinkAvgLW(&liveWeight);
  }
  // Whether the mob's links reach the paddock: a day calculated on it
  // directly shows a stocking rate only when they do.
  static bool Grazed(PaddockModel& p) {
    p.Calculate(1);
    return p.OutStockingRate().Value() > 0;
  }
  // Every list output carries the value of the paddock output of the same id.
  void ExpectMirrors(const PaddockModel& p) const {
    for (int i = 0; i < list.OutputCount(); ++i) {
      const OutputVariable& out = list.OutputVar(i);
      bool found = false;
      for (int j = 0; j < p.OutputCount() && !found; ++j) {
        if (p.OutputVar(j).ID() == out.ID()) {
          found = true;
          EXPECT_EQ(out.Value(), p.OutputVar(j).Value()) << out.Name();
        }
      }
      EXPECT_TRUE(found) << out.Name() << " has no paddock counterpart";
    }
  }
};

TEST_F(PaddockListTest, AnEmptyListKeepsItsPlaceholderAndPublishesNothing) {
  EXPECT_EQ(&list.CurrentPaddock(), &list.DummyPaddock());
  EXPECT_EQ(list.CurrentPaddock().Id(), 2147483647);
  EXPECT_EQ(list.CurrentPaddock().PaddockArea(), 0);
  EXPECT_EQ(list.CurrentPaddock().RefLeaf().qtty_, -1);
  EXPECT_EQ(list.CurrentPaddock().Dead().qtty_, -1);
  EXPECT_EQ(list.IndexOfCode(2147483647), -1) << "the placeholder is not in the list";
  EXPECT_EQ(list.ObjectByCode(1), nullptr);
  EXPECT_THROW(list.SelectByCode(1), std::out_of_range);

  LinkInputs();
  clock.SetEndTime(3);
  clock.Run();
  EXPECT_TRUE(clock.LastCalculationError().empty());
  const PaddockList fresh(nullptr);
  ASSERT_EQ(list.OutputCount(), fresh.OutputCount());
  for (int i = 0; i < list.OutputCount(); ++i) {
    EXPECT_EQ(list.OutputVar(i).Value(), fresh.OutputVar(i).Value()) << list.OutputVar(i).Name();
  }
}

TEST_F(PaddockListTest, TheLastPaddockAddedIsCurrentAndTakesTheMobWithIt) {
  PaddockModel& a = NewPaddock(7, 2);
  list.AddPaddock(a);
  LinkInputs();  // handed on to the current paddock, a
  PaddockModel& b = NewPaddock(9, 5);
  list.AddPaddock(b);
  EXPECT_EQ(&list.CurrentPaddock(), &b);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(list.IndexOfCode(9), 1);
  EXPECT_EQ(list.ObjectByCode(7), &a);

  a.Initialize();
  EXPECT_FALSE(Grazed(a)) << "the mob left with the last paddock added";
  EXPECT_EQ(a.OutPastureAccumulationRate().Value(), 40) << "a keeps its climate and growth";
  // Climate and growth reach a paddock added later only when the run starts.
  b.Initialize();
  EXPECT_THROW(b.Calculate(1), Exception);
  b.LinkMinT(&minT);
  b.LinkPastureAccumulation(&ppa);
  EXPECT_TRUE(Grazed(b));
  EXPECT_EQ(b.OutStockingRate().Value(), 10.0 / 5);
}

TEST_F(PaddockListTest, StartingTheRunLinksEveryPaddockAndSelectsTheFirst) {
  PaddockModel& a = NewPaddock(7, 2);
  PaddockModel& b = NewPaddock(9, 5, 1500, 1500, 300);
  PaddockModel& c = NewPaddock(3, 4);
  list.AddPaddock(a);
  list.AddPaddock(b);
  list.AddPaddock(c);
  LinkInputs();
  clock.SetEndTime(10);
  clock.InitSimulation();
  EXPECT_EQ(&list.CurrentPaddock(), &a);
  EXPECT_EQ(list.CurrentIndex(), 0);
  // Every paddock was initialised, and the opening step at time 0 did not
  // calculate the current one.
  EXPECT_NEAR(a.HerbageNow(), 3500, 1e-9);
  EXPECT_NEAR(b.HerbageNow(), 3300, 1e-9);
  EXPECT_EQ(a.Leaf().Senescence(), 0) << "a has not aged";
  EXPECT_EQ(list.OutStockingRate().Value(), -1) << "a has not been grazed";
  EXPECT_EQ(b.OutHerbageMass().Value(), 3300);
  ExpectMirrors(a);
  // Climate and growth reach every paddock; the mob only the current one.
  EXPECT_TRUE(Grazed(a));
  EXPECT_FALSE(Grazed(b));
  EXPECT_FALSE(Grazed(c));
}

TEST_F(PaddockListTest, SelectingByCodeMovesTheMob) {
  PaddockModel& a = NewPaddock(7, 2);
  PaddockModel& b = NewPaddock(9, 5);
  PaddockModel& c = NewPaddock(3, 4);
  for (PaddockModel* p : {&a, &b, &c}) list.AddPaddock(*p);
  LinkInputs();
  clock.InitSimulation();

  list.SelectByCode(9);
  EXPECT_EQ(&list.CurrentPaddock(), &b);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_FALSE(Grazed(a)) << "the mob left a";
  EXPECT_TRUE(Grazed(b));

  // Selecting the current paddock again changes nothing, except for the
  // first paddock, which is relinked.
  b.UnlinkGrazing();
  list.SelectByCode(9);
  EXPECT_FALSE(Grazed(b));
  list.SelectByCode(7);
  a.UnlinkGrazing();
  list.SelectByCode(7);
  EXPECT_TRUE(Grazed(a));

  EXPECT_THROW(list.SelectByCode(99), std::out_of_range);
  EXPECT_EQ(&list.CurrentPaddock(), &a);

  list.MoveNext();
  EXPECT_EQ(&list.CurrentPaddock(), &b);
  list.MoveNext();
  list.MoveNext();
  EXPECT_EQ(&list.CurrentPaddock(), &c) << "stays on the last paddock";
  EXPECT_TRUE(Grazed(c));
}

TEST_F(PaddockListTest, OnlyTheCurrentPaddockIsCalculated) {
  PaddockModel& a = NewPaddock(7, 2);
  PaddockModel& b = NewPaddock(9, 5);
  list.AddPaddock(a);
  list.AddPaddock(b);
  LinkInputs();
  clock.SetEndTime(10);
  clock.InitSimulation();
  const double bStart = b.HerbageNow();
  clock.Run();
  ASSERT_TRUE(clock.LastCalculationError().empty()) << clock.LastCalculationError();
  EXPECT_GT(a.MassBalance().Grazed(), 0);
  EXPECT_GT(a.MassBalance().Growth(), 0);
  EXPECT_EQ(b.HerbageNow(), bStart) << "b did not grow, senesce or decompose";
  EXPECT_EQ(b.MassBalance().Growth(), 0);
  ExpectMirrors(a);

  // The mob moves to b: from now on b changes and a stays as it was.
  const double herbage = a.HerbageNow();
  list.SelectByCode(9);
  list.Calc(1);
  EXPECT_EQ(a.HerbageNow(), herbage);
  EXPECT_NE(b.HerbageNow(), bStart);
  EXPECT_EQ(list.OutStockingRate().Value(), 10.0 / 5);
  ExpectMirrors(b);
}

TEST_F(PaddockListTest, AnOverstockedPaddockEndsTheRunWithACalculationError) {
  PaddockModel& a = NewPaddock(7, 2);
  list.AddPaddock(a);
  LinkInputs();
  animals = 400;
  leafDMI = 6;
  stemDMI = 3;
  deadDMI = 1;
  ppa = 0;
  clock.SetEndTime(60);
  clock.Run();
  EXPECT_LT(clock.CurrentTime(), 60);
  EXPECT_NE(clock.LastCalculationError().find("PaddockList"), std::string::npos);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_LE(a.OutHerbageMass().Value(), 100);
}

TEST_F(PaddockListTest, RunningAgainOnTheSameObjectsRepeatsTheRun) {
  PaddockModel& a = NewPaddock(7, 2);
  PaddockModel& b = NewPaddock(9, 5);
  list.AddPaddock(a);
  list.AddPaddock(b);
  LinkInputs();
  a.SetGrazingEff(75);
  std::vector<double> trace;
  clock.OnBeforeIterate = [&](Object&) {
    // Cooler nights every week, and no tabled rate on them.
    const bool cool = static_cast<int>(clock.CurrentTime()) % 7 == 0;
    minT = cool ? 12 : 20;
    ppa = cool ? -1 : 40;
  };
  clock.OnAfterIterate = [&](Object&) {
    for (int i = 0; i < list.OutputCount(); ++i) trace.push_back(list.OutputVar(i).Value());
  };
  auto run = [&] {
    trace.clear();
    clock.SetEndTime(40);
    clock.Run();
    return trace;
  };
  const std::vector<double> first = run();
  const std::vector<double> second = run();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(PaddockListTest, StateTextListsEveryPaddock) {
  PaddockModel& a = NewPaddock(7, 2);
  PaddockModel& b = NewPaddock(9, 5);
  list.AddPaddock(a);
  list.AddPaddock(b);
  EXPECT_EQ(list.GetStateStr(),
            "Paddock 0\r\n" + a.GetStateStr() + "Paddock 1\r\n" + b.GetStateStr());
}

}  // namespace
}  // namespace ostrelina

namespace ostrelina {
namespace {

// Every simulated day grows and grazes the current paddock, the first one
// included (it is calculated at time 0, like the zero-length opening step).
TEST_F(PaddockListTest, EverySimulatedDayIsCalculatedTheFirstIncluded) {
  PaddockModel& p = NewPaddock(1, 10);
  list.AddPaddock(p);
  LinkInputs();
  clock.SetEndTime(3);
  clock.Run();
  const PaddockMassBalance& balance = p.MassBalance();
  // Ten animals on 10 ha eating 7 kg DM each: 7 kg DM/ha a day for three days.
  EXPECT_NEAR(balance.Grazed(), 3 * 7.0, 1e-9);
}

TEST_F(PaddockListTest, OutputsFollowTheCatalogueRowsInRegistrationOrder) {
  testing::ExpectOutputRows(list, {vr::Massa_folhas_1801,
                                   vr::Massa_hastes_1802,
                                   vr::Massa_Material_Morto_1803,
                                   vr::Massa_Forragem_1813,
                                   vr::Taxa_Lotacao_1814,
                                   vr::EM_Folhas_1804,
                                   vr::EM_Hastes_1805,
                                   vr::EM_Material_Morto_1806,
                                   vr::PB_Folhas_1807,
                                   vr::PB_hastes_1808,
                                   vr::PB_Material_Morto_1809,
                                   vr::PDR_Folhas_1810,
                                   vr::PDR_hastes_1811,
                                   vr::PDR_Material_Morto_1812,
                                   vr::LeafEE_1821,
                                   vr::LeafNNP_1823,
                                   vr::LeafFDN_1819,
                                   vr::LeafCa_1828,
                                   vr::LeafP_1831,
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
                                   vr::StemEE_1822,
                                   vr::StemNNP_1824,
                                   vr::StemFDN_1820,
                                   vr::StemCa_1829,
                                   vr::StemP_1832,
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
                                   vr::DeadEE_1826,
                                   vr::DeadNNP_1827,
                                   vr::DeadFDN_1825,
                                   vr::DeadCa_1830,
                                   vr::DeadP_1833,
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
                                   vr::Tx_Desaparecimento_Pasto_1870,
                                   vr::TAF_7200});
  EXPECT_EQ(list.OutPart(HerbagePart::Leaf, Nutrient::NPN).ID(), 1823);
}

TEST_F(PaddockListTest, PartContentsAreTheCurrentPaddocksFeeds) {
  // Before any paddock is current nothing is given.
  EXPECT_EQ(*list.PartContent(HerbagePart::Leaf, Nutrient::ADF), -1);
  PaddockModel& first = NewPaddock(1, 10);
  PaddockModel& second = NewPaddock(2, 10);
  testing::Composition richer = testing::LeafFeed();
  richer.FDA = 21;
  richer.vitA = 1500;
  second.ConfigLeaf(11, richer.Contents());
  list.AddPaddock(first);
  list.AddPaddock(second);
  LinkInputs();
  list.Init();
  const Extended* adf = list.PartContent(HerbagePart::Leaf, Nutrient::ADF);
  EXPECT_EQ(*adf, testing::LeafFeed().FDA) << "the first paddock is current";
  EXPECT_EQ(*list.PartContent(HerbagePart::Dead, Nutrient::Lignin), testing::DeadFeed().Lignina);
  EXPECT_EQ(*list.PartContent(HerbagePart::Stem, Nutrient::VitE), testing::StemFeed().vitE);
  list.SelectByCode(2);
  list.Calc(1);
  EXPECT_EQ(*adf, 21) << "the same address follows the mob";
  EXPECT_EQ(*list.PartContent(HerbagePart::Leaf, Nutrient::VitA), 1500);
}

}  // namespace
}  // namespace ostrelina
