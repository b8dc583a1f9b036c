// Diet request files: reading, validation and the shipped examples.

#include "optimization/diet_request_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <string>

namespace ostrelina {
namespace {

using nlohmann::json;

// A feedlot request with three feeds, every section and most fields given.
json ValidDocument() {
  // Every section and most fields are present, so each refused case below can break exactly one
  // thing and be sure that thing is why the document is refused. Feed 1 leaves out its shares and
  // most of its composition, to exercise the defaults. Urea has CP 281 and NPN 100. Only six
  // nutrients get limits. The max shares sum to 75 + 100 + 1,5 = 176,5 and the min shares to 20,
  // so both share-sum checks pass.
  return {
      {"name", "Terminação"},
      {"description", "teste"},
      {"run", "tdn_sweep"},
      {"tdn_range", {{"min", 62}, {"max", 80}, {"step", 2}}},
      {"animals",
       {{"lot", "Lote 3"},
        {"count", 40},
        {"initial_weight", 380},
        {"final_weight", 510},
        {"body_condition", 6},
        {"mature_weight", 560},
        {"mature_weight_factor", 0.95},
        {"maintenance_coef", 0.9},
        {"intake_coef", 1.1},
        {"protein_coef", 1.05},
        {"carcass_dressing", 54},
        {"intake_adjustment", 97},
        {"protein_adjustment", 102}}},
      {"requirements",
       {{"crude_protein", false}, {"degradable_protein", true}, {"calcium", false}, {"phosphorus", true}}},
      {"feeding",
       {{"max_days", 180}, {"microbial_growth", 13}, {"dip_max_tolerance", 1.5}, {"constrain_microminerals", true}}},
      {"feeds",
       {{{"code", 45},
         {"name", "Milho grão moído"},
         {"price_per_tonne", 1050},
         {"min_share", 20},
         {"max_share", 75},
         {"composition",
          {{"dm", 87.2}, {"tdn", 87.6}, {"cp", 8.8},   {"dip", 34.7}, {"npn", 2},    {"ee", 3.8},   {"n_adf", 0.27},
           {"ndf", 9.7}, {"adf", 3.3},  {"lignin", 1.2}, {"ca", 0.03}, {"p", 0.28},  {"k", 0.4},   {"s", 0.11},
           {"na", 0.02}, {"cl", 0.06},  {"mg", 0.12},  {"co", 0.04},  {"cu", 2.5},  {"fe", 30},   {"i", 0.05},
           {"mn", 7},    {"se", 0.07},  {"zn", 22},    {"vit_a", 1000}, {"vit_d", 10}, {"vit_e", 20}}}},
        {{"code", 50},
         {"name", "Silagem de milho"},
         {"price_per_tonne", 260},
         {"composition", {{"dm", 33.1}, {"tdn", 67.7}, {"cp", 8.2}, {"dip", 74.6}, {"ndf", 43}}}},
        {{"code", 845},
         {"name", "Ureia"},
         {"price_per_tonne", 3600},
         {"max_share", 1.5},
         {"composition", {{"dm", 99}, {"tdn", 0}, {"cp", 281}, {"dip", 100}, {"npn", 100}}}}}},
      {"limits",
       {{"tdn", {{"min", 70}, {"max", 80}}},
        {"cp", {{"min", 12.5}}},
        {"dip", {{"min", 60}, {"max", 80}}},
        {"npn", {{"max", 35}}},
        {"ca", {{"min", 0.45}, {"max", 1}}},
        {"zn", {{"min", 30}}}}}};
}

// The document goes through dump() and ParseDietRequestJson, as the text of a file would, and
// every field is then compared with the member it must land in.
TEST(DietRequestFile, ValidDocumentIsReadFieldByField) {
  const DietRequest r = ParseDietRequestJson(ValidDocument().dump());

  EXPECT_EQ(r.name, "Terminação");
  EXPECT_EQ(r.description, "teste");
  // The run name "tdn_sweep" is turned into the enum value doTDNSens, not kept as text.
  EXPECT_EQ(r.run, doTDNSens);
  EXPECT_EQ(r.tdnRange.min, 62);
  EXPECT_EQ(r.tdnRange.max, 80);
  EXPECT_EQ(r.tdnRange.step, 2);

  const AnimalsDescription& a = r.animals;
  EXPECT_EQ(a.lot, "Lote 3");
  EXPECT_EQ(a.count, 40);
  EXPECT_EQ(a.initialWeight, 380);
  // The final weight is an optional, so ASSERT stops the test when it is absent instead of
  // dereferencing an empty optional on the next line.
  ASSERT_TRUE(a.finalWeight.has_value());
  EXPECT_EQ(*a.finalWeight, 510);
  EXPECT_EQ(a.bodyCondition, 6);
  EXPECT_EQ(a.matureWeight, 560);
  EXPECT_EQ(a.matureWeightFactor, 0.95);
  EXPECT_EQ(a.maintenanceCoef, 0.9);
  EXPECT_EQ(a.intakeCoef, 1.1);
  EXPECT_EQ(a.proteinCoef, 1.05);
  EXPECT_EQ(a.carcassDressing, 54);
  EXPECT_EQ(a.intakeAdjustment, 97);
  EXPECT_EQ(a.proteinAdjustment, 102);

  EXPECT_FALSE(r.requirements.crudeProtein);
  EXPECT_TRUE(r.requirements.degradableProtein);
  EXPECT_FALSE(r.requirements.calcium);
  EXPECT_TRUE(r.requirements.phosphorus);
  EXPECT_EQ(r.feeding.maxFeedingDays, 180);
  EXPECT_EQ(r.feeding.microbialGrowth, 13);
  EXPECT_EQ(r.feeding.dipMaxTolerance, 1.5);
  EXPECT_TRUE(r.feeding.constrainMicrominerals);

  ASSERT_EQ(r.feeds.size(), 3u);
  const DietFeed& corn = r.feeds[0];
  EXPECT_EQ(corn.code, 45);
  EXPECT_EQ(corn.name, "Milho grão moído");
  EXPECT_EQ(corn.pricePerTonne, 1050);
  EXPECT_EQ(corn.minShare, 20);
  EXPECT_EQ(corn.maxShare, 75);
  const FeedComposition& c = corn.composition;
  // The composition object carries no code of its own (a "feed_code" inside it is refused below),
  // so this value must come from the feed's "code".
  EXPECT_EQ(c.feedCode, 45) << "the feed's code";
  EXPECT_EQ(c.dm, 87.2);
  EXPECT_EQ(c.tdn, 87.6);
  EXPECT_EQ(c.cp, 8.8);
  // DIP is stored as given, in % of CP. The optimizer tests turn it into % DM themselves, as dip x
  // cp / 100.
  EXPECT_EQ(c.dip, 34.7) << "kept in % of CP";
  EXPECT_EQ(c.npn, 2);
  EXPECT_EQ(c.ee, 3.8);
  EXPECT_EQ(c.nAdf, 0.27);
  EXPECT_EQ(c.ndf, 9.7);
  EXPECT_EQ(c.adf, 3.3);
  EXPECT_EQ(c.lignin, 1.2);
  EXPECT_EQ(c.ca, 0.03);
  EXPECT_EQ(c.p, 0.28);
  EXPECT_EQ(c.k, 0.4);
  EXPECT_EQ(c.s, 0.11);
  EXPECT_EQ(c.na, 0.02);
  EXPECT_EQ(c.cl, 0.06);
  EXPECT_EQ(c.mg, 0.12);
  EXPECT_EQ(c.co, 0.04);
  EXPECT_EQ(c.cu, 2.5);
  EXPECT_EQ(c.fe, 30);
  EXPECT_EQ(c.i, 0.05);
  EXPECT_EQ(c.mn, 7);
  EXPECT_EQ(c.se, 0.07);
  EXPECT_EQ(c.zn, 22);
  EXPECT_EQ(c.vitA, 1000);
  EXPECT_EQ(c.vitD, 10);
  EXPECT_EQ(c.vitE, 20);
  // Feed 1 gives no min_share, max_share or ca. The defaults are 0, 100 and 0, which leave the
  // feed free and add no calcium.
  EXPECT_EQ(r.feeds[1].minShare, 0) << "left out: 0";
  EXPECT_EQ(r.feeds[1].maxShare, 100) << "left out: 100";
  EXPECT_EQ(r.feeds[1].composition.ca, 0) << "left out: 0";
  // CP is not capped at 100 the way dm and dip are, since urea's nitrogen counted as protein goes
  // well past it.
  EXPECT_EQ(r.feeds[2].composition.cp, 281) << "urea's CP passes 100";
  EXPECT_EQ(r.feeds[2].composition.tdn, 0);

  // Limit(type).min is an optional, and EXPECT_EQ against a number holds only when a value is
  // present and equal.
  EXPECT_EQ(r.Limit(ctTDN).min, 70);
  EXPECT_EQ(r.Limit(ctTDN).max, 80);
  EXPECT_EQ(r.Limit(ctCP).min, 12.5);
  EXPECT_FALSE(r.Limit(ctCP).max.has_value());
  EXPECT_EQ(r.Limit(ctDIP).min, 60);
  EXPECT_EQ(r.Limit(ctDIP).max, 80);
  // The "npn" key of the limits fills the ctNNP type; npn sets only a maximum here, so its minimum
  // stays empty.
  EXPECT_FALSE(r.Limit(ctNNP).min.has_value());
  EXPECT_EQ(r.Limit(ctNNP).max, 35);
  EXPECT_EQ(r.Limit(ctCa).min, 0.45);
  EXPECT_EQ(r.Limit(ctCa).max, 1);
  EXPECT_EQ(r.Limit(ctZn).min, 30);
  EXPECT_FALSE(r.Limit(ctP).min.has_value()) << "a nutrient left out has no limits";
  EXPECT_FALSE(r.Limit(ctP).max.has_value());
}

// Only name, four animal fields and two feeds are given, so every other section takes its default.
// Calcário has a price of 0, which is accepted because corn still has a price.
TEST(DietRequestFile, MinimalDocumentTakesTheDefaults) {
  const json doc = {
      {"name", "Mínimo"},
      {"animals", {{"count", 1}, {"initial_weight", 300}, {"final_weight", 450}, {"mature_weight", 520}}},
      {"feeds",
       {{{"code", 1}, {"name", "Milho"}, {"price_per_tonne", 1000}, {"composition", {{"dm", 88}, {"tdn", 86}, {"cp", 9}, {"dip", 35}}}},
        {{"code", 2}, {"name", "Calcário"}, {"price_per_tonne", 0}, {"composition", {{"dm", 100}, {"tdn", 0}, {"cp", 0}, {"ca", 37}}}}}}};
  // With "run" absent, the run is doMinCDM (least cost), and the TDN range defaults to 50..90 in
  // steps of 1.
  const DietRequest r = ParseDietRequestJson(doc.dump());
  EXPECT_EQ(r.run, doMinCDM);
  EXPECT_EQ(r.tdnRange.min, 50);
  EXPECT_EQ(r.tdnRange.max, 90);
  EXPECT_EQ(r.tdnRange.step, 1);
  EXPECT_TRUE(r.requirements.crudeProtein);
  EXPECT_TRUE(r.requirements.degradableProtein);
  EXPECT_TRUE(r.requirements.calcium);
  EXPECT_TRUE(r.requirements.phosphorus);
  EXPECT_EQ(r.feeding.maxFeedingDays, 10000);
  EXPECT_EQ(r.feeding.microbialGrowth, 12);
  EXPECT_EQ(r.feeding.dipMaxTolerance, 0.01);
  EXPECT_FALSE(r.feeding.constrainMicrominerals);
  EXPECT_EQ(r.animals.carcassDressing, 52);
  // Calcário has cp 0, and its absent dip is accepted as 0. When feed 1 loses dip in the refused
  // cases it is rejected, because its cp is 8,2.
  EXPECT_EQ(r.feeds[1].composition.dip, 0) << "a feed without protein needs no degradable share";
  // A document without "limits" leaves both bounds empty for every constraint type, and r.limits
  // is indexed by the type's number.
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    EXPECT_FALSE(r.limits[static_cast<size_t>(t)].min.has_value()) << DietConstraintTag(static_cast<DietConstraintType>(t));
    EXPECT_FALSE(r.limits[static_cast<size_t>(t)].max.has_value());
  }
}

// Each of the four run names must map to its own DietOptType; each is set on a copy of the valid
// document so nothing else differs.
TEST(DietRequestFile, EveryRunKindHasItsName) {
  const std::pair<const char*, DietOptType> runs[] = {
      {"least_cost", doMinCDM}, {"tdn_sweep", doTDNSens}, {"min_gain_cost", doMinCWGCost}, {"min_feeding_cost", doMinTDN}};
  for (const auto& [name, type] : runs) {
    json doc = ValidDocument();
    doc["run"] = name;
    EXPECT_EQ(ParseDietRequestJson(doc.dump()).run, type) << name;
  }
}

// keys[t] is paired with the type whose number is t, so the order of these 20 names must follow
// DietConstraintType.
TEST(DietRequestFile, EveryNutrientLimitReachesItsType) {
  const char* keys[] = {"tdn", "cp", "dm", "ee", "ndf", "npn", "dip", "ca", "p", "k",
                        "s",   "na", "mg", "co", "cu",  "fe",  "i",   "mn", "se", "zn"};
  json doc = ValidDocument();
  doc["limits"] = json::object();
  // Each type gets its own pair, min t and max t + 0,5 (19 and 19,5 at most, under the 100 % cap).
  // A key that reached the wrong type would show up as a mismatch.
  for (int t = 0; t < kNutrientConstraintCount; ++t) doc["limits"][keys[t]] = {{"min", t}, {"max", t + 0.5}};
  const DietRequest r = ParseDietRequestJson(doc.dump());
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const NutrientLimit& l = r.Limit(static_cast<DietConstraintType>(t));
    EXPECT_EQ(l.min, t) << keys[t];
    EXPECT_EQ(l.max, t + 0.5) << keys[t];
  }
}

// ValidDocument has no "technologies" key, so the list is empty.
TEST(DietRequestFile, TechnologiesAreReadByDayOfFeedingAndAbsentMeansNone) {
  EXPECT_TRUE(ParseDietRequestJson(ValidDocument().dump()).technologies.empty());
  json doc = ValidDocument();
  // The first technology is bounded by days. The second uses whole_period, with no days at all.
  doc["technologies"] = {{{"name", "Ionóforo"}, {"start_day", 10}, {"end_day", 70}, {"daily_cost", 0.09},
                          {"intake_factor", 97}, {"rumen_efficiency_factor", 105}},
                         {{"name", "Implante"}, {"whole_period", true}, {"lean_gain_factor", 110}}};
  const DietRequest r = ParseDietRequestJson(doc.dump());
  ASSERT_EQ(r.technologies.size(), 2u);
  const TechnologyDescription& a = r.technologies[0];
  EXPECT_EQ(a.name, "Ionóforo");
  // start_day and end_day are read into startDate and endDate as day counts of the feeding.
  EXPECT_EQ(a.startDate, 10);
  EXPECT_EQ(a.endDate, 70);
  EXPECT_EQ(a.dailyCost, 0.09);
  EXPECT_EQ(a.intakeFactor, 97);
  EXPECT_EQ(a.rumenEfficiencyFactor, 105);
  // Factors are in %, so an absent factor defaults to 100, which multiplies by one.
  EXPECT_EQ(a.leanGainFactor, 100) << "a factor left out has no effect";
  // The whole feeding: up to the longest simulated feeding period.
  EXPECT_EQ(r.technologies[1].startDate, 0);
  // whole_period ends at feeding.max_days, which is 180 in ValidDocument.
  EXPECT_EQ(r.technologies[1].endDate, 180);
  EXPECT_EQ(r.technologies[1].leanGainFactor, 110);
}

// A refused case: a label, a mutation of the valid document, the dotted path of the field the
// message must name, and a phrase it must contain.
struct BadDocument {
  const char* problem;
  std::function<void(json&)> breakIt;
  const char* field;   // the field the message must name
  // find("") returns 0, so an empty phrase matches any message and only the field name is checked.
  const char* says;    // and a phrase it must carry ("" for any)
};

class RefusedDietRequest : public ::testing::TestWithParam<BadDocument> {};

// Any exception other than EDietRequestFile escapes the catch and fails the test, as does a
// document that is accepted.
TEST_P(RefusedDietRequest, IsRefusedNamingTheField) {
  json doc = ValidDocument();
  GetParam().breakIt(doc);
  try {
    ParseDietRequestJson(doc.dump());
    FAIL() << "accepted";
  } catch (const EDietRequestFile& e) {
    // The field is looked for as campo "path", with array indexes in brackets, e.g. campo
    // "feeds[0].composition.dm".
    const std::string named = std::string("campo \"") + GetParam().field + "\"";
    EXPECT_NE(e.Message().find(named), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(GetParam().says), std::string::npos) << e.Message();
  }
}

// These return references into the document, so the lambdas edit it in place; operator[] on a
// non-const json creates entries that are missing.
json& Feed(json& d, size_t i) { return d["feeds"][i]; }
json& Composition(json& d, size_t i) { return d["feeds"][i]["composition"]; }

// Each case starts from ValidDocument, so the message must come from the one field the case
// changes.
INSTANTIATE_TEST_SUITE_P(
    DietRequestFile, RefusedDietRequest,
    ::testing::Values(
        // Technologies.
        BadDocument{"technology ends before it starts",
                    [](json& d) { d["technologies"] = {{{"start_day", 20}, {"end_day", 5}}}; },
                    "technologies[0].end_day", "anterior"},
        BadDocument{"technology without its last day", [](json& d) { d["technologies"] = {{{"start_day", 2}}}; },
                    "technologies[0].end_day", "obrigatório"},
        BadDocument{"technology beyond the feeding", [](json& d) { d["technologies"] = {{{"end_day", 181}}}; },
                    "technologies[0].end_day", "180"},
        BadDocument{"technology factor of zero",
                    [](json& d) { d["technologies"] = {{{"whole_period", true}, {"intake_factor", 0}}}; },
                    "technologies[0].intake_factor", ""},
        BadDocument{"technology with an unknown field",
                    [](json& d) { d["technologies"] = {{{"whole_period", true}, {"start_date", "2026-01-01"}}}; },
                    "technologies[0].start_date", ""},
        // Required fields and types.
        BadDocument{"no name", [](json& d) { d.erase("name"); }, "name", "obrigatório"},
        BadDocument{"no animals", [](json& d) { d.erase("animals"); }, "animals", "obrigatório"},
        BadDocument{"no final weight", [](json& d) { d["animals"].erase("final_weight"); }, "animals.final_weight",
                    "obrigatório"},
        BadDocument{"final weight below initial", [](json& d) { d["animals"]["final_weight"] = 300; },
                    "animals.final_weight", ""},
        BadDocument{"mature weight below initial", [](json& d) { d["animals"]["mature_weight"] = 350; },
                    "animals.mature_weight", ""},
        BadDocument{"no feeds", [](json& d) { d.erase("feeds"); }, "feeds", "obrigatório"},
        BadDocument{"feed without name", [](json& d) { Feed(d, 1).erase("name"); }, "feeds[1].name", ""},
        BadDocument{"feed without price", [](json& d) { Feed(d, 1).erase("price_per_tonne"); },
                    "feeds[1].price_per_tonne", "obrigatório"},
        BadDocument{"feed without dry matter", [](json& d) { Composition(d, 0).erase("dm"); },
                    "feeds[0].composition.dm", "obrigatório"},
        BadDocument{"protein feed without degradable share", [](json& d) { Composition(d, 1).erase("dip"); },
                    "feeds[1].composition.dip", "obrigatório"},
        BadDocument{"code as text", [](json& d) { Feed(d, 0)["code"] = "45"; }, "feeds[0].code", "inteiro"},
        BadDocument{"code 0", [](json& d) { Feed(d, 0)["code"] = 0; }, "feeds[0].code", ""},
        BadDocument{"price as text", [](json& d) { Feed(d, 0)["price_per_tonne"] = "1050"; },
                    "feeds[0].price_per_tonne", "número"},
        BadDocument{"flag as number", [](json& d) { d["requirements"]["calcium"] = 1; }, "requirements.calcium",
                    "true ou false"},
        BadDocument{"feeds not a list", [](json& d) { d["feeds"] = json::object(); }, "feeds", "lista"},
        BadDocument{"limit not an object", [](json& d) { d["limits"]["cp"] = 12; }, "limits.cp", "objeto"},
        // Ranges.
        BadDocument{"dry matter 0", [](json& d) { Composition(d, 0)["dm"] = 0; }, "feeds[0].composition.dm", ""},
        BadDocument{"dry matter 120", [](json& d) { Composition(d, 0)["dm"] = 120; }, "feeds[0].composition.dm", ""},
        BadDocument{"degradable share 110 % of CP", [](json& d) { Composition(d, 0)["dip"] = 110; },
                    "feeds[0].composition.dip", ""},
        BadDocument{"max share 120", [](json& d) { Feed(d, 0)["max_share"] = 120; }, "feeds[0].max_share", ""},
        BadDocument{"negative price", [](json& d) { Feed(d, 0)["price_per_tonne"] = -1; },
                    "feeds[0].price_per_tonne", ""},
        BadDocument{"limit above 100 %", [](json& d) { d["limits"]["tdn"]["max"] = 101; }, "limits.tdn.max", ""},
        BadDocument{"max days 0", [](json& d) { d["feeding"]["max_days"] = 0; }, "feeding.max_days", ""},
        // Names.
        BadDocument{"misspelt top field", [](json& d) { d["limit"] = json::object(); }, "limit", "desconhecido"},
        BadDocument{"misspelt feed field", [](json& d) { Feed(d, 0)["maxshare"] = 50; }, "feeds[0].maxshare",
                    "desconhecido"},
        BadDocument{"misspelt composition field", [](json& d) { Composition(d, 0)["pb"] = 9; },
                    "feeds[0].composition.pb", "desconhecido"},
        BadDocument{"feed code inside the composition", [](json& d) { Composition(d, 0)["feed_code"] = 45; },
                    "feeds[0].composition.feed_code", "desconhecido"},
        BadDocument{"unknown nutrient", [](json& d) { d["limits"]["vit_a"] = {{"min", 2000}}; }, "limits.vit_a",
                    "desconhecido"},
        BadDocument{"unknown bound", [](json& d) { d["limits"]["cp"]["minimum"] = 12; }, "limits.cp.minimum",
                    "desconhecido"},
        BadDocument{"unknown run", [](json& d) { d["run"] = "max_tdn"; }, "run", "desconhecido"},
        BadDocument{"duplicate feed code", [](json& d) { Feed(d, 2)["code"] = 45; }, "feeds[2].code", "repetido"},
        // Checks made before any solver runs.
        BadDocument{"negative content", [](json& d) { Composition(d, 0)["cp"] = -8.8; }, "feeds[0].composition.cp",
                    "negativo"},
        BadDocument{"negative micro mineral", [](json& d) { Composition(d, 1)["zn"] = -3; },
                    "feeds[1].composition.zn", "negativo"},
        BadDocument{"min share above max share",
                    [](json& d) {
                      // 80 above 60 on one feed is refused by the field check on min_share before
                      // any sum is looked at.
                      Feed(d, 0)["min_share"] = 80;
                      Feed(d, 0)["max_share"] = 60;
                    },
                    "feeds[0].min_share", "maior que a máxima"},
        BadDocument{"maxima summing below 100",
                    [](json& d) {
                      // Maxima 40 + 50 + urea's 1,5 = 91,5, below 100, and the message must show
                      // that sum.
                      Feed(d, 0)["max_share"] = 40;
                      Feed(d, 1)["max_share"] = 50;
                    },
                    "feeds", "91.5 %"},
        BadDocument{"minima summing above 100",
                    [](json& d) {
                      // Minima 60 + 45 + urea's default 0 = 105, above 100, and the message must
                      // show that sum.
                      Feed(d, 0)["min_share"] = 60;
                      Feed(d, 1)["min_share"] = 45;
                    },
                    "feeds", "105 %"},
        BadDocument{"every price zero",
                    [](json& d) {
                      // All three prices are set to 0, leaving no cost for the solver to minimize.
                      for (auto& f : d["feeds"]) f["price_per_tonne"] = 0;
                    },
                    "feeds", "preço zero"},
        BadDocument{"empty feed list", [](json& d) { d["feeds"] = json::array(); }, "feeds", "pelo menos um alimento"},
        BadDocument{"TDN range crossed", [](json& d) { d["tdn_range"]["min"] = 85; }, "tdn_range.min",
                    "maior que o máximo"},
        BadDocument{"TDN step 0", [](json& d) { d["tdn_range"]["step"] = 0; }, "tdn_range.step", "no mínimo 0.1"},
        BadDocument{"TDN step negative", [](json& d) { d["tdn_range"]["step"] = -1; }, "tdn_range.step",
                    "no mínimo 0.1"},
        BadDocument{"TDN step that never advances", [](json& d) { d["tdn_range"]["step"] = 1e-300; },
                    "tdn_range.step", "no mínimo 0.1"},
        BadDocument{"nutrient minimum above maximum", [](json& d) { d["limits"]["ndf"] = {{"min", 40}, {"max", 30}}; },
                    "limits.ndf.min", "o mínimo (40) é maior que o máximo (30)"},
        // Whole document.
        BadDocument{"not an object", [](json& d) { d = json::array(); }, "(documento)", "objeto"}),
    [](const ::testing::TestParamInfo<BadDocument>& param_info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // '_', e.g. "code 0" gives "code_0". The cast to unsigned char keeps isalnum defined for
      // bytes above 127.
      std::string name;
      for (const char* p = param_info.param.problem; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Text cut off mid-object and a path that does not exist both surface as EDietRequestFile, not as
// a JSON or stream exception.
TEST(DietRequestFile, TextThatIsNotJsonAndMissingFilesAreRefused) {
  EXPECT_THROW(ParseDietRequestJson("{\"name\": "), EDietRequestFile);
  EXPECT_THROW(ReadDietRequestFile("/nonexistent/dieta.json"), EDietRequestFile);
}

// The file name carries gtest's random seed, so runs with different seeds do not share a file.
TEST(DietRequestFile, ReadsFromAFile) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dieta-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
  {
    // The inner scope closes the stream, flushing the indented JSON to disk before it is read.
    std::ofstream out(path);
    out << ValidDocument().dump(2);
  }
  const DietRequest r = ReadDietRequestFile(path.string());
  // The file is removed right after reading, before the checks, and a failed EXPECT_EQ does not
  // stop the test.
  std::filesystem::remove(path);
  EXPECT_EQ(r.name, "Terminação");
  EXPECT_EQ(r.feeds.size(), 3u);
}

// The shipped examples read, and hold what they are meant to show.
TEST(DietRequestFile, FeedlotFinishingExample) {
  // OSTRELINA_EXAMPLES_DIR is a string literal joined to the relative path at compile time.
  const DietRequest r = ReadDietRequestFile(OSTRELINA_EXAMPLES_DIR "/diets/terminacao-confinamento-nelore.json");
  EXPECT_EQ(r.run, doMinCDM);
  ASSERT_TRUE(r.animals.finalWeight.has_value());
  EXPECT_GT(*r.animals.finalWeight, r.animals.initialWeight);
  EXPECT_GE(r.feeds.size(), 8u);
  // Urea is recognized by an NPN of 100 % and roughage by an NDF above 40.
  bool urea = false, roughage = false;
  for (const DietFeed& f : r.feeds) {
    urea = urea || f.composition.npn == 100;
    roughage = roughage || f.composition.ndf > 40;
  }
  EXPECT_TRUE(urea);
  EXPECT_TRUE(roughage);
  EXPECT_TRUE(r.Limit(ctTDN).min.has_value());
  EXPECT_TRUE(r.Limit(ctCP).min.has_value());
}

TEST(DietRequestFile, TdnSweepExample) {
  // The sweep example must carry the 60..85 range, in steps of 1, that the optimizer sweep tests
  // also use.
  const DietRequest r = ReadDietRequestFile(OSTRELINA_EXAMPLES_DIR "/diets/curva-ndt-confinamento.json");
  EXPECT_EQ(r.run, doTDNSens);
  EXPECT_EQ(r.tdnRange.min, 60);
  EXPECT_EQ(r.tdnRange.max, 85);
  EXPECT_EQ(r.tdnRange.step, 1);
  EXPECT_FALSE(r.Limit(ctTDN).min.has_value()) << "the sweep sets the TDN level itself";
}

}  // namespace
}  // namespace ostrelina
