/*
 * Tests that the builder methods of GrowingFinishingScenario put what they receive in the right
 * part of its model, then read it back through the sc.Model() accessors. The methods covered are
 * paddocks keyed by code, rations with their price and converted degradable protein, slaughter
 * prices per cattle class, feeding records checked against their type, bovine settings and
 * technology periods. Each test builds a fresh scenario, so no state carries over between tests.
 * The last three tests fix the order and identifiers of the registered results, the daily series
 * held in the DynDataStore with their save and chart flags, and the chart definitions built over
 * that store.
 */
#include "scenario/growing_finishing_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/sim_exceptions.h"
#include "models/economics.h"
#include "models/grazing_intake.h"
#include "models/paddock.h"
#include "models/paddock_list.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/slaughter_prices.h"
#include "models/technology_adjustment.h"
#include "scenario/scenario_samples.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

using testing::AddPasture;
using testing::AddRation;
using testing::RunStart;

// The second call reuses code 4 with different figures and returns false, so nothing is added or
// replaced.
TEST(ScenarioBuilder, SecondPaddockWithTheSameCodeIsRefusedAndTheFirstKept) {
  GrowingFinishingScenario sc;
  // ASSERT rather than EXPECT, because every later check reads the paddock this call creates.
  ASSERT_TRUE(sc.AddPaddock(4, 12.5, 15, 35, 2, 1500, 2000, 1000));
  EXPECT_FALSE(sc.AddPaddock(4, 80, 10, 30, 5, 900, 900, 900));

  EXPECT_EQ(sc.Model().PaddocksQueue().Count(), 1);
  EXPECT_TRUE(sc.ExistPaddock(4));
  EXPECT_FALSE(sc.ExistPaddock(5));
  // Each figure read here is the one from the first call (12.5, 15, 35, 2, 1000), not from the
  // refused call (80, 10, 30, 5, 900), which shows the first paddock was kept whole.
  const PaddockModel& paddock = *sc.Model().PaddockByCode(4);
  EXPECT_EQ(paddock.PaddockArea(), 12.5);
  EXPECT_EQ(paddock.PastureLBT(), 15);
  EXPECT_EQ(paddock.PastureUBT(), 35);
  EXPECT_EQ(paddock.PasturePGRDDSlope(), 2);
  EXPECT_EQ(paddock.InitialDead(), 1000);
}

// Advisors enter degradable protein as % of crude protein; the models take
// it as % of dry matter: CP 12 with 70 % degradable is 8.4 % of DM.
TEST(ScenarioBuilder, DegradableProteinReachesTheModelsAsPercentOfDryMatter) {
  // Each feed gets its own crude protein and degradable share, so every conversion below has a
  // distinct expected value.
  GrowingFinishingScenario sc;
  FeedComposition ration = testing::FinishingRationFeed();
  ration.cp = 12, ration.dip = 70;
  AddRation(sc, 7, ration);
  FeedComposition leaf = testing::LeafFeed();
  leaf.cp = 16, leaf.dip = 50;
  FeedComposition stem = testing::StemFeed();
  stem.cp = 8, stem.dip = 25;
  FeedComposition dead = testing::DeadFeed();
  dead.cp = 4, dead.dip = 10;
  AddPasture(sc, 1, 10, leaf, stem, dead);

  StaticSupplement* added = sc.Model().DietsQueue().RationByCode(7);
  ASSERT_NE(added, nullptr);
  // 12 % CP times 70 % degradable gives 12 * 0.70 = 8.4 % of dry matter.
  EXPECT_NEAR(added->OutNutrient(Nutrient::DIP).Value(), 8.4, 1e-12);
  // Crude protein itself is passed through unchanged.
  EXPECT_NEAR(added->OutNutrient(Nutrient::CP).Value(), 12, 1e-12);
  const PaddockModel& paddock = *sc.Model().PaddockByCode(1);
  // The same rule applies to the herbage parts: leaf 16 * 0.50 = 8.0, stem 8 * 0.25 = 2.0, dead 4
  // * 0.10 = 0.4.
  EXPECT_NEAR(paddock.RefLeaf().nutrients_[Nutrient::DIP], 8.0, 1e-12);
  EXPECT_NEAR(paddock.RefStem().nutrients_[Nutrient::DIP], 2.0, 1e-12);
  EXPECT_NEAR(paddock.Dead().nutrients_[Nutrient::DIP], 0.4, 1e-12);
}

TEST(ScenarioBuilder, RationIsKeyedByItsCodeWithFullUtilizationAndItsPrice) {
  GrowingFinishingScenario sc;
  // The last argument is the price that the ration must carry as a Currency.
  AddRation(sc, 7, testing::FinishingRationFeed(), 812.5);
  StaticSupplement& ration = *sc.Model().DietsQueue().RationByCode(7);
  // The record is reached by its code written as text, and its utilization is fixed at 1 whatever
  // the feed.
  EXPECT_EQ(ration.RecordAccess(), "7");
  EXPECT_EQ(ration.Utilization(), 1);
  EXPECT_EQ(ration.Price(), Currency::FromDouble(812.5));
}

// Each animal class goes to its own price table; the table read by the
// class's price output after initialisation shows where the price landed.
TEST(ScenarioBuilder, SlaughterPricesGoToTheTableOfTheirClassAndUnknownClassesAreIgnored) {
  testing::RecordingInteraction ui;
  using Getter = OutputVariable& (SlaughterPriceTable::*)() const;
  // Pairs each class number 1 to 6 with the member function that reads its table's price output,
  // so one loop can check every table.
  const std::vector<std::pair<int, Getter>> classes = {
      {1, &SlaughterPriceTable::WeanedMalekgValue}, {2, &SlaughterPriceTable::WeanedFemalekgValue},
      {3, &SlaughterPriceTable::LeanMalekgValue},   {4, &SlaughterPriceTable::LeanFemalekgValue},
      {5, &SlaughterPriceTable::FatMalekgValue},    {6, &SlaughterPriceTable::FatFemalekgValue}};

  // A scenario with no price added, initialised at the same start, supplies each table's baseline
  // value to compare against.
  GrowingFinishingScenario fresh;
  fresh.SimControl().SetInitTime(RunStart());
  fresh.Model().SlaughterPrices().Init();

  // The loop goes one past the six known classes: class 7 matches no table, so every table must
  // keep its baseline, which shows an unknown class is dropped without effect.
  for (int cls = 1; cls <= 7; ++cls) {
    SCOPED_TRACE("class " + std::to_string(cls));
    GrowingFinishingScenario sc;
    sc.SimControl().SetInitTime(RunStart());
    sc.AddCattleSlaughterPrice(cls, RunStart(), Currency::FromDouble(17.25));
    SlaughterPriceTable& prices = sc.Model().SlaughterPrices();
    prices.Init();
    for (const auto& [tableClass, output] : classes) {
      // The table of the class just added must hold 17.25, and every other table its baseline
      // value.
      const double expected = tableClass == cls ? 17.25 : (fresh.Model().SlaughterPrices().*output)().Value();
      EXPECT_EQ((prices.*output)().Value(), expected) << "table of class " << tableClass;
    }
    // The sale is valued with the fat-steer quotation only.
    EXPECT_EQ(sc.Model().Economics().CurrentCattlePrice() != fresh.Model().Economics().CurrentCattlePrice(),
              cls == 5);
  }
}

TEST(ScenarioBuilder, FeedingRecordOfTheWrongTypeIsRefusedAndQueuesNothing) {
  GrowingFinishingScenario sc;
  // The caught exception's message must match this text exactly.
  const std::string message = "Erro na configuração do tipo de alimentação";
  // Runs a builder call that must throw; if it returns, the test fails with "accepted". Only
  // Exception is caught, so any other exception type ends the test as an error.
  auto refused = [&](auto call) {
    try {
      call();
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
  };
  // Each call passes a type that belongs to another builder; the grazing builder refuses both the
  // feedlot type and the grazing-with-supplement type.
  refused([&] { sc.AddFeedingRecGrazing(FeedingType::ftFeedlot, 0, 1, 80, -1, 0, 0.5); });
  refused([&] { sc.AddFeedingRecGrazing(FeedingType::ftGrazingAndSuppl, 0, 1, 80, -1, 0, 0.5); });
  refused([&] { sc.AddFeedingRecFeedlot(FeedingType::ftGrazing, 0, 20, 10, 3, 1); });
  refused([&] {
    sc.AddFeedingRecSupplGrazing(FeedingType::ftGrazing, 0, 1, false, 80, -1, 30, 1, 0, 0, 0.5);
  });
  // The refused calls left no event queued, so a refusal has no side effect on the scenario.
  EXPECT_EQ(sc.FutureEventCount(), 0);

  // The same builders given their matching types are accepted, and each adds one future event,
  // three in all.
  sc.AddFeedingRecGrazing(FeedingType::ftGrazing, 0, 1, 80, -1, 0, 0.5);
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 10, 20, 10, 3, 1);
  sc.AddFeedingRecSupplGrazing(FeedingType::ftGrazingAndSuppl, 20, 1, false, 80, -1, 30, 1, 0, 0, 0.5);
  EXPECT_EQ(sc.FutureEventCount(), 3);
}

TEST(ScenarioBuilder, FinalWeightReachesTheMobOnlyWhenTheRunEndsAtIt) {
  // One row per way of setting the end-of-run flag, with the final weight passed in and the
  // FinalLW the mob must then report.
  struct Case {
    const char* name;
    int endSim;  // -1: ConfigEndSim not called
    double finalLW;
    double expected;
  };
  // With the flag off, FinalLW stays -1 although 450 was passed. With it on, 450 goes through.
  // Without a call to ConfigEndSim it behaves as on, so 470 goes through.
  for (const Case& c : {Case{"flag off", 0, 450, -1}, Case{"flag on", 1, 450, 450},
                        Case{"flag by default", -1, 470, 470}}) {
    SCOPED_TRACE(c.name);
    GrowingFinishingScenario sc;
    // ConfigEndSim is called before ConfigBovine, so the flag is in place when the final weight is
    // handed over.
    if (c.endSim >= 0) sc.ConfigEndSim(c.endSim == 1);
    // The final live weight is the twelfth argument; the others are the same in every case.
    sc.ConfigBovine("lote", 1, 540, 0.9, 1.1, 1.2, 300, 5, 53, 0.95, 1.05, c.finalLW, 20);
    EXPECT_EQ(sc.Model().Mob().FinalLW(), c.expected);
  }
}

TEST(ScenarioBuilder, BovineArgumentsReachTheMobInTheirPlaces) {
  GrowingFinishingScenario sc;
  sc.ConfigBovine("lote-9", 1.1, 500, 0.9, 1, 1, 300, 5, 53, 0.95, 1.05, -1, 25);
  const MobModel& mob = sc.Model().Mob();
  EXPECT_EQ(mob.RecordAccess(), "lote-9");
  // The third argument 500 times the second argument 1.1 gives 550.
  EXPECT_NEAR(mob.MatureWeight(), 550, 1e-9) << "breed mature weight x category factor";
  EXPECT_EQ(mob.Rendimento(), 53);
  EXPECT_EQ(mob.UserAdjDmi(), 0.95);
  EXPECT_EQ(mob.UserAdjCp(), 1.05);
  EXPECT_EQ(mob.NAnimais(), 25);
}

TEST(ScenarioBuilder, TechnologyEndingBeforeItStartsIsRefused) {
  GrowingFinishingScenario sc;
  try {
    // An end day of 29 before a start day of 30 must throw with the exact message below.
    sc.AddTechnology(30, 29, 0.1, 1, 1, 1, 1, 1);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "O dia de início de uso da tecnologia é posterior ao data final do uso");
  }
  // The refused period was not stored.
  EXPECT_EQ(sc.Model().TechnologyAdj().PeriodCount(), 0);
  // A start equal to the end is accepted as one day, so only an end strictly before the start is
  // refused.
  sc.AddTechnology(30, 30, 0.1, 1, 1, 1, 1, 1);  // one day of use
  EXPECT_EQ(sc.Model().TechnologyAdj().PeriodCount(), 1);
}

// The result identifiers key stored results and comparisons, so their order
// and ids are fixed.
TEST(ScenarioBuilder, ResultsAreRegisteredInTheModelOrderWithTheirIds) {
  // The identifiers in the order the model registers its results; the test compares position by
  // position, so inserting a result anywhere shifts every later entry.
  std::vector<int> expected = {5200, 5201, 5043, 5044, 5238, 5239, 5236, 5237, 5040, 5041, 5050, 5042,
                               5045, 5046, 5048, 5049, 5038, 5039, 5202, 5203, 5047, 5204, 5205, 5206,
                               5207, 5208, 5216, 5217, 5218, 5222, 5223, 5051, 5224, 5225, 5226, 5227,
                               5228, 5229, 5230, 5231, 5232, 5233, 5234, 5235, 5240, 5062, 5241, 5242,
                               5243};
  // PDR, Ca, P, Na, K, S, Mg, Co, Cu, Fe, I, Mn, Se, Zn, FDA, Lignina,
  // vitamins A, D and E: intake, requirement, difference, supplement.
  for (int id = 5244; id <= 5319; ++id) expected.push_back(id);
  // The third group, appended after the 76 ids of the range above.
  for (int id : {5002, 5003, 5006, 5007, 5016, 5017, 5018, 5020, 5021, 5022, 5052, 5053, 5054, 5055, 5056,
                 5057, 5058, 5059, 5060, 5061}) {
    expected.push_back(id);
  }
  // The sale at the end of the run: revenue, gross margin, NPV, IRR and the
  // break-even sale and purchase prices.
  for (int id : {5063, 5024, 5025, 5026, 5064, 5065}) expected.push_back(id);
  // Guards the list itself: 49 + 76 + 20 + 6 = 151 entries.
  ASSERT_EQ(expected.size(), 151u);

  GrowingFinishingScenario sc;
  const GrowingFinishingModel& model = sc.Model();
  // Model and scenario must report the same count before any per-index comparison.
  ASSERT_EQ(model.ResultCount(), 151);
  ASSERT_EQ(sc.ResultCount(), 151);
  for (int i = 0; i < 151; ++i) {
    SCOPED_TRACE("result " + std::to_string(i));
    EXPECT_EQ(model.Result(i).ID(), expected[static_cast<size_t>(i)]);
    // The scenario's copy carries the same identity; ResultVector reads the
    // live model.
    const auto& copy = static_cast<const OutputVariable&>(sc.Results().Item(i));
    EXPECT_EQ(copy.ID(), model.Result(i).ID());
    EXPECT_EQ(copy.Name(), model.Result(i).Name());
    EXPECT_EQ(copy.VarUnit(), model.Result(i).VarUnit());
    // Equal addresses show that ResultVector hands back the model's own variable, while Results()
    // holds a separate copy that carries the same id, name and unit.
    EXPECT_EQ(&sc.ResultVector(i), &model.Result(i));
  }
}

TEST(ScenarioBuilder, DailySeriesAreStoredInTheirOrderWithTheirFlags) {
  GrowingFinishingScenario sc;
  GrowingFinishingModel& m = sc.Model();
  MobModel& mob = m.Mob();
  PaddockList& paddocks = m.PaddocksQueue();
  RationList& rations = m.DietsQueue();
  GrazingIntakeModel& intake = m.GrazingIntake();
  EconomicsModel& economics = m.Economics();

  // Each entry is the expected source object, variable and flag of one stored series, in store
  // order; one flag governs both Save and ChartShow.
  std::vector<std::tuple<SimObject*, ExternalVariable*, bool>> expected = {
      {&mob, &mob.OutCurrLW(), true},
      {&mob, &mob.OutDMI(), false},
      {&mob, &mob.OutDMIperc(), false},
      {&mob, &mob.OutBCS(), true},
      {&mob, &mob.OutFatPercent(), true},
      {&mob, &mob.OutBodyFat(), true},
      {&mob, &mob.OutBodyProtein(), true},
      {&mob, &mob.OutInstLWG(), true},
      {&mob, &mob.OutAvgLWG(), true},
      {&mob, &mob.OutCPReq(), true},
      {&mob, &mob.OutDIPReq(), true},
      {&mob, &mob.OutCaReq(), true},
      {&mob, &mob.OutPReq(), true},
      {&mob, &mob.OutNaReq(), true},
      {&mob, &mob.OutKReq(), true},
      {&mob, &mob.OutSReq(), true},
      {&mob, &mob.OutMgReq(), true},
      {&paddocks, &paddocks.OutPart(HerbagePart::Leaf, Nutrient::ME), true},
      {&rations, &rations.OutNutrient(Nutrient::DM), false},
      {&rations, &rations.OutTDN(), false},
      {&rations, &rations.OutNutrient(Nutrient::CP), false},
      {&rations, &rations.OutNutrient(Nutrient::DIP), false},
      {&rations, &rations.OutNutrient(Nutrient::Ca), false},
      {&rations, &rations.OutNutrient(Nutrient::P), false},
      {&rations, &rations.OutNutrient(Nutrient::Na), false},
      {&rations, &rations.OutNutrient(Nutrient::K), false},
      {&rations, &rations.OutNutrient(Nutrient::S), false},
      {&paddocks, &paddocks.OutHerbageMass(), true},
      {&paddocks, &paddocks.OutLeafMass(), true},
      {&paddocks, &paddocks.OutStemMass(), true},
      {&paddocks, &paddocks.OutDeadMass(), true},
      {&paddocks, &paddocks.OutPastureAccRate(), true},
      {&paddocks, &paddocks.OutperhaIntakeRate(), true}};
  // Checked first so that the loop below adds at least one intake series.
  ASSERT_GT(intake.OutputCount(), 0);
  // Every output of the intake model is stored, in its own order and with the flag set.
  for (int i = 0; i < intake.OutputCount(); ++i) expected.emplace_back(&intake, &intake.OutputVar(i), true);
  // OutMarginalCostofGain appears twice, first unflagged and then flagged, so the store holds two
  // separate series of the same variable.
  expected.insert(expected.end(), {{&economics, &economics.OutCattleSlaughterPrice(), true},
                                   {&economics, &economics.OutMarginalCostofGain(), false},
                                   {&economics, &economics.OutMarginalDailyCost(), false},
                                   {&economics, &economics.OutFeedingCost(), false},
                                   {&economics, &economics.OutCost(), true},
                                   {&economics, &economics.OutMarginalCostofGain(), true},
                                   {&economics, &economics.OutUnitaryCost(), true}});

  const DynDataStore& store = sc.GetDynDataStore();
  // The counts must match exactly, so an extra or a missing series fails here before the per-index
  // checks.
  ASSERT_EQ(store.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < store.Count(); ++i) {
    const auto& [object, variable, flag] = expected[static_cast<size_t>(i)];
    const VariableVector& v = store.Vector(i);
    SCOPED_TRACE("series " + std::to_string(i) + " " + variable->Name());
    EXPECT_EQ(v.Source(), object);
    EXPECT_EQ(v.Variable(), variable);
    // Save and ChartShow are both expected to equal the one flag of the entry.
    EXPECT_EQ(v.Save(), flag);
    EXPECT_EQ(v.ChartShow(), flag);
  }
}

TEST(ScenarioBuilder, OffersTheFourteenChartsOfTheStoredSeries) {
  GrowingFinishingScenario sc;
  const std::vector<std::string> titles = {
      "Peso Vivo", "Ganho Médio Diário", "Taxa de Ganho de Peso Vivo", "NDT", "PB", "PDR", "Ca", "P",
      "Massa de Forragem", "Taxa de Acúmulo de Forragem", "IMS", "IMS em % do PV", "Condição Corporal",
      "Porcentagem de Gordura"};
  // The expected titles fix both the number of charts (fourteen) and their order.
  const std::vector<ChartDefinition> charts = sc.ChartDefinitions();
  ASSERT_EQ(charts.size(), titles.size());
  const DynDataStore& store = sc.GetDynDataStore();
  for (size_t i = 0; i < charts.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    EXPECT_EQ(charts[i].title, titles[i]);
    ASSERT_FALSE(charts[i].series.empty());
    // Every series in a chart must belong to this scenario's store, not to a copy.
    for (const VariableVector* series : charts[i].series) { EXPECT_EQ(series->Store(), &store); }
  }
  // The first chart opens with the live-weight series of the mob.
  EXPECT_EQ(charts[0].series[0]->Variable(), &sc.Model().Mob().OutCurrLW());
}

}  // namespace
}  // namespace ostrelina
