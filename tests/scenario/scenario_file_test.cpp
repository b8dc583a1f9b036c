/*
 * Tests the scenario file layer: ParseScenarioJson turns JSON text into a ScenarioDescription,
 * ScenarioJson writes a description back to text, and ReadScenarioFile reads a file from disk.
 * ValidDocument builds one document that uses every section. The tests read it field by field,
 * drop fields to check the defaults, break it in a single place per parameterised case to check
 * that EScenarioFile names the offending field path, and write it and read it back. Figures are
 * checked in the units the document carries, with no model conversion. Malformed text and a
 * missing file must also end in EScenarioFile.
 */
#include "scenario/scenario_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace ostrelina {
namespace {

using nlohmann::json;

// A valid scenario that uses every section: grazing on paddock 1, grazing
// on paddock 2 with supplement 20, then the feedlot on ration 20.
json ValidDocument() {
  // Each month's figures come from its number, so the climate[6] checks later read month 7 as tmin
  // 17, tmean 23, tmax 29, rain 70 and radiation 15.5.
  json climate = json::array();
  for (int month = 1; month <= 12; ++month) {
    climate.push_back({{"month", month},
                       {"tmin", 10.0 + month},
                       {"tmean", 16.0 + month},
                       {"tmax", 22.0 + month},
                       {"rain", 10.0 * month},
                       {"radiation", 12.0 + month / 2.0}});
  }
  json rates = json::array();
  // Twelve rates from 31 (month 1) to 42 (month 12).
  for (int month = 1; month <= 12; ++month) rates.push_back(30.0 + month);
  // The leaf sets every composition field; stem and dead below copy it and change only TDN, CP,
  // degradable protein and feed code.
  const json leaf = {{"dm", 22}, {"tdn", 62}, {"cp", 14}, {"dip", 70}, {"npn", 20}, {"ee", 3}, {"n_adf", 1},
                     {"ndf", 60}, {"adf", 30}, {"lignin", 4}, {"ca", 0.45}, {"p", 0.3}, {"k", 2}, {"s", 0.2},
                     {"na", 0.03}, {"cl", 0.5}, {"mg", 0.25}, {"co", 0.1}, {"cu", 8}, {"fe", 150}, {"i", 0.4},
                     {"mn", 60}, {"se", 0.07}, {"zn", 28}, {"vit_a", 100}, {"vit_d", 10}, {"vit_e", 5},
                     {"feed_code", 101}};
  // The comma operator chains the four assignments in one statement.
  json stem = leaf;
  stem["tdn"] = 52, stem["cp"] = 7, stem["dip"] = 60, stem["feed_code"] = 102;
  json dead = leaf;
  dead["tdn"] = 40, dead["cp"] = 4, dead["dip"] = 40, dead["feed_code"] = 103;
  json paddock1 = {{"code", 1},
                   {"name", "Piquete 1"},
                   {"area", 12.5},
                   {"base_temperature", 15},
                   {"upper_temperature", 35},
                   {"growth_per_degree_day", 2.5},
                   {"initial_leaf", 1500},
                   {"initial_stem", 2000},
                   {"initial_dead", 1000},
                   {"growth_rates", rates},
                   {"leaf", leaf},
                   {"stem", stem},
                   {"dead", dead}};
  // Paddock 2 copies paddock 1 but has no growth_rates, so the parse test can show an empty rate
  // list.
  json paddock2 = paddock1;
  paddock2["code"] = 2, paddock2["name"] = "Piquete 2";
  paddock2.erase("growth_rates");
  // The plan starts on the run start (1 May), then 31 May and 30 June, all in order and before the
  // 30 July end. The supplement and the feedlot ration both refer to ration 20, the only ration
  // defined.
  return {
      {"name", "Recria e terminação"},
      {"description", "teste"},
      {"simulation",
       {{"start_date", "2026-05-01"}, {"end_date", "2026-07-30"}, {"step_days", 1}, {"store_interval_days", 2}}},
      {"animals",
       {{"lot", "Lote 7"},
        {"count", 20},
        {"initial_weight", 300},
        {"final_weight", 450},
        {"body_condition", 5.5},
        {"mature_weight", 540},
        {"mature_weight_factor", 1.1},
        {"maintenance_coef", 0.9},
        {"intake_coef", 1.15},
        {"protein_coef", 1.05},
        {"carcass_dressing", 53},
        {"intake_adjustment", 95},
        {"protein_adjustment", 110}}},
      {"economics",
       {{"purchase_price", 3200}, {"non_animal_capital", 250}, {"monthly_cost_per_head", 40}, {"discount_rate", 0.08}}},
      {"technologies",
       {{{"name", "Ionóforo"},
         {"start_date", "2026-05-10"},
         {"end_date", "2026-06-20"},
         {"daily_cost", 0.07},
         {"intake_factor", 97},
         {"lean_gain_factor", 103},
         {"mature_weight_factor", 101},
         {"maintenance_factor", 99},
         {"rumen_efficiency_factor", 105}}}},
      {"prices",
       {{{"class", "boi_gordo"}, {"date", "2026-05-01"}, {"price_per_arroba", 318.5}},
        {{"class", "vaca_magra"}, {"date", "2026-06-01"}, {"price_per_arroba", 260}}}},
      {"climate", climate},
      {"paddocks", {paddock1, paddock2}},
      {"rations",
       {{{"code", 20},
         {"name", "Proteinado"},
         {"price_per_tonne", 2400},
         {"composition", {{"dm", 90}, {"tdn", 66}, {"cp", 40}, {"dip", 78}, {"microbial_growth", 11}}}}}},
      {"feeding_plan",
       {{{"type", "grazing"},
         {"start_date", "2026-05-01"},
         {"paddock", 1},
         {"grazing_efficiency", 80},
         {"pasture_opportunity_cost", 25},
         {"daily_operating_cost", 0.5}},
        {{"type", "grazing_supplement"},
         {"start_date", "2026-05-31"},
         {"paddock", 2},
         {"supplement", 20},
         {"grazing_efficiency", 75},
         {"residual_mass", 1800},
         {"offered", 1.2},
         {"losses", 5},
         {"daily_operating_cost", 0.6}},
        {{"type", "feedlot"}, {"start_date", "2026-06-30"}, {"ration", 20}, {"losses", 3}, {"daily_operating_cost", 1.1}}}}};
}

TEST(ScenarioFile, ValidDocumentIsReadFieldByField) {
  // The document is dumped to text first, so the test goes through the same parser a file would.
  const ScenarioDescription s = ParseScenarioJson(ValidDocument().dump());

  EXPECT_EQ(s.name, "Recria e terminação");
  EXPECT_EQ(s.description, "teste");
  EXPECT_EQ(s.simulation.startDate, EncodeDate(2026, 5, 1));
  EXPECT_EQ(s.simulation.endDate, EncodeDate(2026, 7, 30));
  EXPECT_EQ(s.simulation.stepDays, 1);
  EXPECT_EQ(s.simulation.storeIntervalDays, 2);

  const AnimalsDescription& a = s.animals;
  EXPECT_EQ(a.lot, "Lote 7");
  EXPECT_EQ(a.count, 20);
  EXPECT_EQ(a.initialWeight, 300);
  ASSERT_TRUE(a.finalWeight.has_value());
  EXPECT_EQ(*a.finalWeight, 450);
  EXPECT_EQ(a.bodyCondition, 5.5);
  EXPECT_EQ(a.matureWeight, 540);
  EXPECT_EQ(a.matureWeightFactor, 1.1);
  EXPECT_EQ(a.maintenanceCoef, 0.9);
  EXPECT_EQ(a.intakeCoef, 1.15);
  EXPECT_EQ(a.proteinCoef, 1.05);
  EXPECT_EQ(a.carcassDressing, 53);
  // The adjustments stay as entered (95, 110) and are not turned into fractions when read.
  EXPECT_EQ(a.intakeAdjustment, 95) << "kept in percent";
  EXPECT_EQ(a.proteinAdjustment, 110);

  EXPECT_EQ(s.economics.purchasePrice, 3200);
  EXPECT_EQ(s.economics.nonAnimalCapital, 250);
  EXPECT_EQ(s.economics.monthlyCostPerHead, 40);
  EXPECT_EQ(s.economics.discountRate, 0.08);

  ASSERT_EQ(s.technologies.size(), 1u);
  const TechnologyDescription& t = s.technologies[0];
  EXPECT_EQ(t.name, "Ionóforo");
  EXPECT_EQ(t.startDate, EncodeDate(2026, 5, 10));
  EXPECT_EQ(t.endDate, EncodeDate(2026, 6, 20));
  EXPECT_EQ(t.dailyCost, 0.07);
  EXPECT_EQ(t.intakeFactor, 97);
  EXPECT_EQ(t.leanGainFactor, 103);
  EXPECT_EQ(t.matureWeightFactor, 101);
  EXPECT_EQ(t.maintenanceFactor, 99);
  EXPECT_EQ(t.rumenEfficiencyFactor, 105);

  ASSERT_EQ(s.prices.size(), 2u);
  // The class names in the document map to the enum: "boi_gordo" to FatMale and "vaca_magra" to
  // LeanFemale.
  EXPECT_EQ(s.prices[0].cattleClass, CattleClass::FatMale);
  EXPECT_EQ(s.prices[0].date, EncodeDate(2026, 5, 1));
  EXPECT_EQ(s.prices[0].price, 318.5);
  EXPECT_EQ(s.prices[1].cattleClass, CattleClass::LeanFemale);

  ASSERT_EQ(s.climate.size(), 12u);
  // Index 6 is month 7: 10 + 7, 16 + 7, 22 + 7, 10 * 7 and 12 + 7 / 2.0.
  EXPECT_EQ(s.climate[6].month, 7);
  EXPECT_EQ(s.climate[6].tmin, 17);
  EXPECT_EQ(s.climate[6].tmean, 23);
  EXPECT_EQ(s.climate[6].tmax, 29);
  EXPECT_EQ(s.climate[6].rain, 70);
  EXPECT_EQ(s.climate[6].radiation, 15.5);

  ASSERT_EQ(s.paddocks.size(), 2u);
  const PaddockDescription& p = s.paddocks[0];
  EXPECT_EQ(p.code, 1);
  EXPECT_EQ(p.name, "Piquete 1");
  EXPECT_EQ(p.area, 12.5);
  EXPECT_EQ(p.baseTemperature, 15);
  EXPECT_EQ(p.upperTemperature, 35);
  EXPECT_EQ(p.growthPerDegreeDay, 2.5);
  EXPECT_EQ(p.initialLeaf, 1500);
  EXPECT_EQ(p.initialStem, 2000);
  EXPECT_EQ(p.initialDead, 1000);
  ASSERT_EQ(p.growthRates.size(), 12u);
  // Rates are read as (month, rate) pairs in document order: month 1 with 31, month 12 with 42.
  EXPECT_EQ(p.growthRates[0], (std::pair<int, double>(1, 31)));
  EXPECT_EQ(p.growthRates[11], (std::pair<int, double>(12, 42)));
  EXPECT_TRUE(s.paddocks[1].growthRates.empty()) << "growth from degree-days";
  // Compositions keep the units advisors enter: TDN, degradable protein as
  // % of crude protein.
  EXPECT_EQ(p.leaf.feedCode, 101);
  EXPECT_EQ(p.leaf.dm, 22);
  EXPECT_EQ(p.leaf.tdn, 62);
  EXPECT_EQ(p.leaf.cp, 14);
  EXPECT_EQ(p.leaf.dip, 70);
  EXPECT_EQ(p.leaf.npn, 20);
  EXPECT_EQ(p.leaf.ee, 3);
  EXPECT_EQ(p.leaf.nAdf, 1);
  EXPECT_EQ(p.leaf.ndf, 60);
  EXPECT_EQ(p.leaf.adf, 30);
  EXPECT_EQ(p.leaf.lignin, 4);
  EXPECT_EQ(p.leaf.ca, 0.45);
  EXPECT_EQ(p.leaf.p, 0.3);
  EXPECT_EQ(p.leaf.k, 2);
  EXPECT_EQ(p.leaf.s, 0.2);
  EXPECT_EQ(p.leaf.na, 0.03);
  EXPECT_EQ(p.leaf.cl, 0.5);
  EXPECT_EQ(p.leaf.mg, 0.25);
  EXPECT_EQ(p.leaf.co, 0.1);
  EXPECT_EQ(p.leaf.cu, 8);
  EXPECT_EQ(p.leaf.fe, 150);
  EXPECT_EQ(p.leaf.i, 0.4);
  EXPECT_EQ(p.leaf.mn, 60);
  EXPECT_EQ(p.leaf.se, 0.07);
  EXPECT_EQ(p.leaf.zn, 28);
  EXPECT_EQ(p.leaf.vitA, 100);
  EXPECT_EQ(p.leaf.vitD, 10);
  EXPECT_EQ(p.leaf.vitE, 5);
  EXPECT_EQ(p.stem.tdn, 52);
  EXPECT_EQ(p.stem.dip, 60);
  EXPECT_EQ(p.dead.cp, 4);
  EXPECT_EQ(p.dead.feedCode, 103);

  ASSERT_EQ(s.rations.size(), 1u);
  const RationDescription& r = s.rations[0];
  EXPECT_EQ(r.code, 20);
  EXPECT_EQ(r.name, "Proteinado");
  EXPECT_EQ(r.pricePerTonne, 2400);
  EXPECT_EQ(r.composition.tdn, 66);
  EXPECT_EQ(r.composition.dip, 78);
  EXPECT_EQ(r.composition.microbialGrowth, 11);
  // A composition field absent from the document reads as 0.
  EXPECT_EQ(r.composition.ndf, 0) << "left out: 0";

  ASSERT_EQ(s.feedingPlan.size(), 3u);
  const FeedingRecord& grazing = s.feedingPlan[0];
  EXPECT_EQ(grazing.kind, FeedingKind::Grazing);
  EXPECT_EQ(grazing.startDate, EncodeDate(2026, 5, 1));
  EXPECT_EQ(grazing.paddock, 1);
  EXPECT_EQ(grazing.grazingEfficiency, 80);
  // An absent residual_mass and offered stay empty optionals rather than 0.
  EXPECT_FALSE(grazing.residualMass.has_value()) << "continuous grazing";
  EXPECT_FALSE(grazing.offered.has_value());
  EXPECT_EQ(grazing.pastureOpportunityCost, 25);
  EXPECT_EQ(grazing.dailyOperatingCost, 0.5);
  const FeedingRecord& supplemented = s.feedingPlan[1];
  EXPECT_EQ(supplemented.kind, FeedingKind::GrazingWithSupplement);
  EXPECT_EQ(supplemented.startDate, EncodeDate(2026, 5, 31));
  EXPECT_EQ(supplemented.paddock, 2);
  EXPECT_EQ(supplemented.ration, 20);
  EXPECT_EQ(supplemented.grazingEfficiency, 75);
  ASSERT_TRUE(supplemented.residualMass.has_value());
  EXPECT_EQ(*supplemented.residualMass, 1800);
  ASSERT_TRUE(supplemented.offered.has_value());
  EXPECT_EQ(*supplemented.offered, 1.2);
  EXPECT_EQ(supplemented.losses, 5);
  // An absent opportunity cost reads as 0 on the supplemented record.
  EXPECT_EQ(supplemented.pastureOpportunityCost, 0) << "left out: 0";
  const FeedingRecord& feedlot = s.feedingPlan[2];
  EXPECT_EQ(feedlot.kind, FeedingKind::Feedlot);
  EXPECT_EQ(feedlot.ration, 20);
  // The feedlot record has no offered value, so the optional is empty.
  EXPECT_FALSE(feedlot.offered.has_value()) << "at will";
  EXPECT_EQ(feedlot.losses, 3);
  EXPECT_EQ(feedlot.dailyOperatingCost, 1.1);
}

// A feedlot plan needs neither climate nor paddocks; every optional field
// left out takes its documented default.
TEST(ScenarioFile, MinimalFeedlotDocumentTakesTheDefaults) {
  // Only the required fields, with a feedlot-only plan, so no climate or paddock section is
  // needed; losses is given as JSON null.
  const json doc = {
      {"name", "Confinamento"},
      {"simulation", {{"start_date", "2026-07-01"}, {"end_date", "2026-10-09"}}},
      {"animals", {{"count", 100}, {"initial_weight", 420}, {"mature_weight", 540}}},
      {"economics", {{"purchase_price", 4750}}},
      {"rations",
       {{{"code", 20}, {"price_per_tonne", 720}, {"composition", {{"dm", 58}, {"tdn", 73}, {"cp", 13.5}, {"dip", 64}}}}}},
      {"feeding_plan", {{{"type", "feedlot"}, {"start_date", "2026-07-01"}, {"ration", 20}, {"losses", nullptr}}}}};
  const ScenarioDescription s = ParseScenarioJson(doc.dump());

  // Step and storing interval both default to one day.
  EXPECT_EQ(s.simulation.stepDays, 1);
  EXPECT_EQ(s.simulation.storeIntervalDays, 1);
  EXPECT_EQ(s.animals.lot, "");
  EXPECT_FALSE(s.animals.finalWeight.has_value());
  EXPECT_EQ(s.animals.bodyCondition, 5);
  EXPECT_EQ(s.animals.matureWeightFactor, 1);
  EXPECT_EQ(s.animals.maintenanceCoef, 1);
  EXPECT_EQ(s.animals.intakeCoef, 1);
  EXPECT_EQ(s.animals.proteinCoef, 1);
  // Carcass dressing defaults to 52 and both adjustments to 100, in the same percent units as when
  // given.
  EXPECT_EQ(s.animals.carcassDressing, 52);
  EXPECT_EQ(s.animals.intakeAdjustment, 100);
  EXPECT_EQ(s.animals.proteinAdjustment, 100);
  EXPECT_EQ(s.economics.nonAnimalCapital, 0);
  EXPECT_EQ(s.economics.discountRate, 0);
  EXPECT_TRUE(s.technologies.empty());
  EXPECT_TRUE(s.prices.empty());
  EXPECT_TRUE(s.climate.empty());
  EXPECT_TRUE(s.paddocks.empty());
  // An absent microbial growth in a ration defaults to 13, unlike other absent composition fields
  // such as npn, which read 0.
  EXPECT_EQ(s.rations[0].composition.microbialGrowth, 13);
  EXPECT_EQ(s.rations[0].composition.npn, 0);
  // An explicit null is treated the same as a field left out.
  EXPECT_EQ(s.feedingPlan[0].losses, 0) << "null reads as left out";
}

TEST(ScenarioFile, WholePeriodTechnologyCoversTheRun) {
  json doc = ValidDocument();
  // Both dates are removed and whole_period is set, so the technology must take its dates from the
  // simulation.
  doc["technologies"][0].erase("start_date");
  doc["technologies"][0].erase("end_date");
  doc["technologies"][0]["whole_period"] = true;
  const ScenarioDescription s = ParseScenarioJson(doc.dump());
  // The period becomes the run's own 1 May to 30 July.
  EXPECT_EQ(s.technologies[0].startDate, EncodeDate(2026, 5, 1));
  EXPECT_EQ(s.technologies[0].endDate, EncodeDate(2026, 7, 30));
}

// One refusal case: a label for the test name, a mutation applied to a fresh valid document, and
// the field path the error must name.
struct BadDocument {
  const char* problem;
  std::function<void(json&)> breakIt;
  const char* field;  // the field the message must name
};

class RefusedDocument : public ::testing::TestWithParam<BadDocument> {};

TEST_P(RefusedDocument, IsRefusedNamingTheField) {
  json doc = ValidDocument();
  // Exactly one change is made to an otherwise valid document, so the refusal can only come from
  // that change.
  GetParam().breakIt(doc);
  try {
    ParseScenarioJson(doc.dump());
    // FAIL returns from the test body; any exception other than EScenarioFile ends the test as an
    // error.
    FAIL() << "accepted";
  } catch (const EScenarioFile& e) {
    // The message must contain the literal campo "path", where the path joins keys with dots and
    // writes list positions as [i].
    const std::string named = std::string("campo \"") + GetParam().field + "\"";
    EXPECT_NE(e.Message().find(named), std::string::npos) << e.Message();
  }
}

// Returns a reference into the document, so changes made through it stay in d. Index 0 is the
// grazing record, 1 the supplemented one and 2 the feedlot.
json& Plan(json& d, int i) { return d["feeding_plan"][static_cast<size_t>(i)]; }

// The cases cover several rules. A count must be a whole number, not text or 20.5. Mature and
// final weights cannot be below the initial 300. Losses of 100 and a residual of 300 are out of
// range. The first record must start on the run start, the others in order and strictly before the
// end date. A duplicate code is blamed on its later entry. A price of 0 is refused when no later
// quotation follows it. While grazing, the twelve climate months must each appear once, and
// setting entry 5 to month 5 duplicates entry 4.
INSTANTIATE_TEST_SUITE_P(
    ScenarioFile, RefusedDocument,
    ::testing::Values(
        // Required fields.
        BadDocument{"no name", [](json& d) { d.erase("name"); }, "name"},
        BadDocument{"no initial weight", [](json& d) { d["animals"].erase("initial_weight"); },
                    "animals.initial_weight"},
        BadDocument{"no feeding plan", [](json& d) { d.erase("feeding_plan"); }, "feeding_plan"},
        BadDocument{"empty feeding plan", [](json& d) { d["feeding_plan"] = json::array(); }, "feeding_plan"},
        BadDocument{"leaf without tdn", [](json& d) { d["paddocks"][0]["leaf"].erase("tdn"); },
                    "paddocks[0].leaf.tdn"},
        // Types.
        BadDocument{"count as text", [](json& d) { d["animals"]["count"] = "20"; }, "animals.count"},
        BadDocument{"fractional count", [](json& d) { d["animals"]["count"] = 20.5; }, "animals.count"},
        BadDocument{"area as text", [](json& d) { d["paddocks"][0]["area"] = "10"; }, "paddocks[0].area"},
        BadDocument{"date as number", [](json& d) { d["simulation"]["start_date"] = 20260501; },
                    "simulation.start_date"},
        BadDocument{"impossible date", [](json& d) { d["simulation"]["end_date"] = "2026-02-30"; },
                    "simulation.end_date"},
        BadDocument{"technologies not a list", [](json& d) { d["technologies"] = json::object(); }, "technologies"},
        BadDocument{"animals not an object", [](json& d) { d["animals"] = json::array(); }, "animals"},
        // Ranges.
        BadDocument{"negative area", [](json& d) { d["paddocks"][0]["area"] = -5; }, "paddocks[0].area"},
        BadDocument{"efficiency 0", [](json& d) { Plan(d, 0)["grazing_efficiency"] = 0; },
                    "feeding_plan[0].grazing_efficiency"},
        BadDocument{"efficiency 150", [](json& d) { Plan(d, 1)["grazing_efficiency"] = 150; },
                    "feeding_plan[1].grazing_efficiency"},
        BadDocument{"dm 0", [](json& d) { d["rations"][0]["composition"]["dm"] = 0; }, "rations[0].composition.dm"},
        BadDocument{"condition 10", [](json& d) { d["animals"]["body_condition"] = 10; }, "animals.body_condition"},
        BadDocument{"mature weight below initial", [](json& d) { d["animals"]["mature_weight"] = 250; },
                    "animals.mature_weight"},
        BadDocument{"final weight below initial", [](json& d) { d["animals"]["final_weight"] = 250; },
                    "animals.final_weight"},
        BadDocument{"residual 300", [](json& d) { Plan(d, 0)["residual_mass"] = 300; },
                    "feeding_plan[0].residual_mass"},
        BadDocument{"losses 100", [](json& d) { Plan(d, 2)["losses"] = 100; }, "feeding_plan[2].losses"},
        BadDocument{"tmean above tmax", [](json& d) { d["climate"][0]["tmean"] = 40; }, "climate[0].tmean"},
        BadDocument{"eleven growth rates", [](json& d) { d["paddocks"][0]["growth_rates"].erase(0); },
                    "paddocks[0].growth_rates"},
        BadDocument{"simulation ends before it starts", [](json& d) { d["simulation"]["end_date"] = "2026-04-01"; },
                    "simulation.end_date"},
        BadDocument{"technology ends before it starts",
                    [](json& d) { d["technologies"][0]["end_date"] = "2026-05-09"; }, "technologies[0].end_date"},
        // Names.
        BadDocument{"misspelt field", [](json& d) { d["animals"]["carcas_dressing"] = 52; },
                    "animals.carcas_dressing"},
        BadDocument{"misspelt section", [](json& d) { d["feedingplan"] = json::array(); }, "feedingplan"},
        BadDocument{"microbial growth on herbage", [](json& d) { d["paddocks"][0]["leaf"]["microbial_growth"] = 13; },
                    "paddocks[0].leaf.microbial_growth"},
        BadDocument{"unknown feeding type", [](json& d) { Plan(d, 0)["type"] = "pasto"; }, "feeding_plan[0].type"},
        BadDocument{"unknown price class", [](json& d) { d["prices"][0]["class"] = "boi"; }, "prices[0].class"},
        BadDocument{"price slip below R$ 1", [](json& d) { d["prices"][0]["price_per_arroba"] = 0.5; },
                    "prices[0].price_per_arroba"},
        BadDocument{"price 0 never followed by a quotation", [](json& d) { d["prices"][0]["price_per_arroba"] = 0; },
                    "prices[0].price_per_arroba"},
        // References.
        BadDocument{"unknown paddock", [](json& d) { Plan(d, 1)["paddock"] = 7; }, "feeding_plan[1].paddock"},
        BadDocument{"unknown ration", [](json& d) { Plan(d, 2)["ration"] = 99; }, "feeding_plan[2].ration"},
        BadDocument{"unknown supplement", [](json& d) { Plan(d, 1)["supplement"] = 99; },
                    "feeding_plan[1].supplement"},
        BadDocument{"duplicate paddock code", [](json& d) { d["paddocks"][1]["code"] = 1; }, "paddocks[1].code"},
        BadDocument{"duplicate ration code", [](json& d) { d["rations"].push_back(d["rations"][0]); },
                    "rations[1].code"},
        // Shape of the feeding records.
        BadDocument{"ration on a grazing record", [](json& d) { Plan(d, 0)["ration"] = 20; }, "feeding_plan[0].ration"},
        BadDocument{"offer on a grazing record", [](json& d) { Plan(d, 0)["offered"] = 1; },
                    "feeding_plan[0].offered"},
        BadDocument{"ration on a supplemented record", [](json& d) { Plan(d, 1)["ration"] = 20; },
                    "feeding_plan[1].ration"},
        BadDocument{"paddock on a feedlot record", [](json& d) { Plan(d, 2)["paddock"] = 1; },
                    "feeding_plan[2].paddock"},
        // Dates of the plan.
        BadDocument{"first record after the start", [](json& d) { Plan(d, 0)["start_date"] = "2026-05-02"; },
                    "feeding_plan[0].start_date"},
        BadDocument{"records out of order", [](json& d) { Plan(d, 2)["start_date"] = "2026-05-15"; },
                    "feeding_plan[2].start_date"},
        BadDocument{"record on the end date", [](json& d) { Plan(d, 2)["start_date"] = "2026-07-30"; },
                    "feeding_plan[2].start_date"},
        BadDocument{"record after the end", [](json& d) { Plan(d, 2)["start_date"] = "2026-08-15"; },
                    "feeding_plan[2].start_date"},
        // Climate.
        BadDocument{"no climate while grazing", [](json& d) { d.erase("climate"); }, "climate"},
        BadDocument{"a month missing", [](json& d) { d["climate"].erase(5); }, "climate"},
        BadDocument{"a month twice", [](json& d) { d["climate"][5]["month"] = 5; }, "climate[5].month"},
        BadDocument{"month 13", [](json& d) { d["climate"][11]["month"] = 13; }, "climate[11].month"}),
    [](const ::testing::TestParamInfo<BadDocument>& param_info) {
      // Test names are built from the label with every non-alphanumeric character replaced by '_',
      // so "efficiency 0" becomes efficiency_0; labels must stay distinct after this replacement.
      std::string name = param_info.param.problem;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Writing a description and reading it back gives the same description:
// written again, the text does not change, and what a run reads (every
// figure, including a content not given and a class not yet quoted) comes
// back as it went out.
TEST(ScenarioFile, WrittenScenarioReadsBackTheSame) {
  json doc = ValidDocument();
  // A null mineral reads as -1, which the checks below expect to survive writing and reading.
  doc["paddocks"][0]["leaf"]["se"] = nullptr;           // not given
  // A zero price is accepted here because the lines below add a later quotation for the same
  // class.
  doc["prices"][0]["price_per_arroba"] = 0;             // not quoted until later
  json later = doc["prices"][0];
  later["price_per_arroba"] = 290;
  later["date"] = "2026-06-01";
  doc["prices"].push_back(later);
  // Twelve significant digits must come back exactly, so the writer cannot round figures.
  doc["animals"]["initial_weight"] = 300.123456789012;  // every digit kept
  const ScenarioDescription first = ParseScenarioJson(doc.dump());
  EXPECT_EQ(first.paddocks[0].leaf.se, -1.0);
  EXPECT_EQ(first.prices[0].price, 0.0);

  // Written from the parsed description, then parsed again and written once more below.
  const std::string written = ScenarioJson(first);
  const ScenarioDescription second = ParseScenarioJson(written);
  // The second write must produce the same text as the first, so writing is stable once a document
  // has been through the parser.
  EXPECT_EQ(ScenarioJson(second), written);
  EXPECT_EQ(second.animals.initialWeight, 300.123456789012);
  EXPECT_EQ(second.paddocks[0].leaf.se, -1.0);
  EXPECT_EQ(second.paddocks[0].leaf.cu, first.paddocks[0].leaf.cu);
  // Paddock 2's empty rate list stays empty and is not filled in with default rates when written.
  EXPECT_EQ(second.paddocks[1].growthRates, first.paddocks[1].growthRates);
  EXPECT_EQ(second.feedingPlan.size(), first.feedingPlan.size());
  EXPECT_EQ(second.feedingPlan[1].ration, first.feedingPlan[1].ration);
  EXPECT_EQ(second.feedingPlan[0].residualMass, first.feedingPlan[0].residualMass);
  EXPECT_EQ(second.technologies[0].endDate, first.technologies[0].endDate);
}

TEST(ScenarioFile, WhatAFileCannotHoldIsRefusedWhenWritten) {
  ScenarioDescription s = ParseScenarioJson(ValidDocument().dump());
  ScenarioDescription otherClass = s;
  // Class 7 is outside the classes that have a name in the file, so writing must throw.
  otherClass.prices[0].cattleClass = static_cast<CattleClass>(7);
  EXPECT_THROW(ScenarioJson(otherClass), EScenarioFile);
  ScenarioDescription partialRates = s;
  // Eleven growth rates cannot be written, matching the parser's refusal of eleven rates.
  partialRates.paddocks[0].growthRates.pop_back();
  EXPECT_THROW(ScenarioJson(partialRates), EScenarioFile);
}

TEST(ScenarioFile, MalformedJsonIsRefused) {
  std::string text = ValidDocument().dump();
  // Cutting the text in half leaves JSON that cannot be parsed, and the message must say it is a
  // JSON error.
  text.resize(text.size() / 2);
  try {
    ParseScenarioJson(text);
    FAIL() << "accepted";
  } catch (const EScenarioFile& e) {
    EXPECT_NE(e.Message().find("JSON"), std::string::npos) << e.Message();
  }
  // Empty text and a top-level array are refused as well, not only broken syntax.
  EXPECT_THROW(ParseScenarioJson(""), EScenarioFile);
  EXPECT_THROW(ParseScenarioJson("[1, 2]"), EScenarioFile);
}

TEST(ScenarioFile, FileIsReadFromDiskAndAMissingFileIsNamed) {
  // The process id in the folder name keeps test runs that happen at the same time from sharing
  // files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                        ("ostrelina-scenario-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The non-ASCII file name checks that a path with an accented character is opened as written.
  const std::filesystem::path file = folder / "cenário.json";
  {
    // The inner scope closes the stream, flushing the file before it is read.
    std::ofstream out(file, std::ios::binary);
    // Indented output, so a file with line breaks and spacing is read the same as compact text.
    out << ValidDocument().dump(2);
  }
  EXPECT_EQ(ReadScenarioFile(file.string()).feedingPlan.size(), 3u);
  // Removing the folder makes the second read hit a missing file, whose error message must contain
  // the full path.
  std::filesystem::remove_all(folder);

  try {
    ReadScenarioFile(file.string());
    FAIL() << "read a missing file";
  } catch (const EScenarioFile& e) {
    EXPECT_NE(e.Message().find(file.string()), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace ostrelina
