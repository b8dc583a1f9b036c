// The optimization scenarios on the shipped feedlot feeds, solved by the
// real lp_solve and simulated by the real growth model: the least-cost diet
// and its limits, the animals' performance on it, the TDN sweep and the
// search for the cheapest gain.

#include "optimization/diet_optimization_scenario.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/economics.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "optimization/diet_request_file.h"
#include "optimization/diet_request_setup.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

using nlohmann::json;

json Example(const std::string& name) {
  std::ifstream in(std::string(OSTRELINA_EXAMPLES_DIR) + "/diets/" + name);
  return json::parse(in);
}
json FinishingDiet() { return Example("terminacao-confinamento-nelore.json"); }
json TdnCurve() { return Example("curva-ndt-confinamento.json"); }

// The composition and cost of a diet worked out from the request's feeds
// and the formulated shares, independently of the mixture's own arithmetic.
struct Recomputed {
  double tdn = 0, cp = 0, dm = 0, ee = 0, ndf = 0, dipDM = 0, npnDM = 0;
  double ca = 0, p = 0, k = 0, s = 0, na = 0, mg = 0;
  double costPerTonneDM = 0;
};

Recomputed Recompute(const DietRequest& request, const FeedMixture& diet) {
  Recomputed r;
  for (int i = 0; i < diet.IngredientCount(); ++i) {
    const Ingredient& food = diet.Ingredients(i);
    const auto feed = std::find_if(request.feeds.begin(), request.feeds.end(),
                                   [&](const DietFeed& f) { return f.code == food.CodAlimento(); });
    EXPECT_NE(feed, request.feeds.end()) << food.CodAlimento();
    if (feed == request.feeds.end()) continue;
    const FeedComposition& c = feed->composition;
    const double x = food.proportion_ / 100;
    const double dip = c.cp * c.dip / 100;
    r.tdn += x * c.tdn;
    r.cp += x * c.cp;
    r.dm += x * c.dm;
    r.ee += x * c.ee;
    r.ndf += x * c.ndf;
    r.dipDM += x * dip;
    r.npnDM += x * dip * c.npn / 100;
    r.ca += x * c.ca;
    r.p += x * c.p;
    r.k += x * c.k;
    r.s += x * c.s;
    r.na += x * c.na;
    r.mg += x * c.mg;
    r.costPerTonneDM += x * feed->pricePerTonne * 100 / c.dm;
  }
  return r;
}

// A value inside limits of the diet problem (-1 and 1e10 mean "not defined"),
// up to the solver's rounding.
void ExpectWithin(double value, double min, double max, const std::string& what) {
  const double eps = 1e-6;
  if (min != MinDmcDietProblem::kUndefinedMin) {
    EXPECT_GE(value, min - eps) << what;
  }
  if (max != MinDmcDietProblem::kUndefinedMax) {
    EXPECT_LE(value, max + eps) << what;
  }
}

class DietOptimizationTest : public ::testing::Test {
protected:
  void Load(const json& document) {
    request_ = ParseDietRequestJson(document.dump());
    ApplyDietRequest(request_, optimization_);
  }
  const MinDmcDietOptimizer& Worker() const { return optimization_.Sensitivity().Optimizer().DietOptimizer(); }
  MobModel& Mob() const { return Scenario().Model().Mob(); }
  GrowingFinishingScenario& Scenario() const {
    GrowingFinishingScenario* scenario = optimization_.Sensitivity().StockingFinishingScenario();
    EXPECT_NE(scenario, nullptr);
    return *scenario;
  }
  int Count(const std::vector<std::string>& lines, const std::string& text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }

  testing::RecordingInteraction messages_;
  DietRequest request_;
  DietOptimizationScenario optimization_;
};

TEST_F(DietOptimizationTest, LeastCostDietMeetsTheLimitsInForceAndCostsWhatItsFeedsCost) {
  Load(FinishingDiet());
  optimization_.ConfigOpt(doMinCDM);
  optimization_.RunScenario();

  ASSERT_EQ(optimization_.OptimizationState(), 0);
  EXPECT_EQ(Count(messages_.messages, "Dieta otimizada com sucesso"), 1);
  EXPECT_TRUE(messages_.warnings.empty());

  const MinDmcDietOptimizer& w = Worker();
  const FeedMixture& diet = w.FeedMix();
  ASSERT_EQ(diet.IngredientCount(), static_cast<int>(request_.feeds.size()));
  double total = 0;
  for (int i = 0; i < diet.IngredientCount(); ++i) {
    const Ingredient& food = diet.Ingredients(i);
    const DietFeed& feed = request_.feeds[static_cast<size_t>(i)];
    total += food.proportion_;
    ExpectWithin(food.proportion_, feed.minShare, feed.maxShare, feed.name);
    // The scenario hands back the same diet.
    EXPECT_NEAR(optimization_.GetFeedMix().Ingredients(i).proportion_, food.proportion_, 1e-9);
  }
  EXPECT_NEAR(total, 100, 1e-9);

  // Every nutrient row of the final program holds for the diet recomputed
  // from the feeds.
  const Recomputed r = Recompute(request_, diet);
  ExpectWithin(r.tdn, w.MinTDN(), w.MaxTDN(), "TDN");
  ExpectWithin(r.cp, w.MinCP(), w.MaxCP(), "CP");
  ExpectWithin(r.dm, w.MinDM(), w.MaxDM(), "DM");
  ExpectWithin(r.ee, w.MinEE(), w.MaxEE(), "EE");
  ExpectWithin(r.ndf, w.MinNDF(), w.MaxNDF(), "NDF");
  // DIP bounds are % of CP, applied to the CP minimum; NPN bounds % of DIP.
  ExpectWithin(r.dipDM, w.MinDIP() * w.MinCP() / 100, w.MaxDIP() * w.MinCP() / 100, "DIP");
  EXPECT_LE(r.npnDM, w.MaxNPN() / 100 * r.dipDM + 1e-6);
  ExpectWithin(r.ca, w.MinCa(), w.MaxCa(), "Ca");
  ExpectWithin(r.p, w.MinP(), w.MaxP(), "P");
  ExpectWithin(r.k, w.MinK(), w.MaxK(), "K");
  ExpectWithin(r.s, w.MinS(), w.MaxS(), "S");
  ExpectWithin(r.na, w.MinNa(), w.MaxNa(), "Na");
  ExpectWithin(r.mg, w.MinMg(), w.MaxMg(), "Mg");
  // The optimum is the cost of the mixture's dry matter.
  EXPECT_NEAR(w.FinalObjective(), r.costPerTonneDM, 1e-6 * r.costPerTonneDM);

  // The limits the requirements produced: CP at least the file's 12.5, DIP
  // between 60 and 80 % of CP and its maximum 1 % (the file's tolerance)
  // above, Ca at least the file's minimum.
  EXPECT_GE(w.MinCP(), 12.5);
  EXPECT_GE(w.MinDIP(), 60);
  EXPECT_LE(w.MinDIP(), 80);
  EXPECT_NEAR(w.MaxDIP(), 1.01 * w.MinDIP(), 1e-9);
  EXPECT_GE(w.MinCa(), 0.45);
  // Those of the animals of the last simulation are met.
  EXPECT_GE(w.MinCP(), Mob().OutCPReq().Value() - 1e-9);
  EXPECT_GE(w.MinCa(), Mob().OutCaReq().Value() - 1e-9);
  EXPECT_GE(w.MinP(), Mob().OutPReq().Value() - 1e-9);
}

TEST_F(DietOptimizationTest, AnimalsOnTheFormulatedDietEatItsCompositionAndReachTheFinalWeight) {
  Load(FinishingDiet());
  optimization_.RunScenario();
  ASSERT_EQ(optimization_.OptimizationState(), 0);
  const std::optional<DietPerformance> p = optimization_.SimulateFormulatedDiet();
  ASSERT_TRUE(p.has_value());

  const Recomputed diet = Recompute(request_, Worker().FeedMix());
  RationList& ration = Scenario().Model().DietsQueue();
  EXPECT_NEAR(ration.OutTDN().Value(), diet.tdn, 1e-6);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::CP).Value(), diet.cp, 1e-6);
  // Degradable protein reaches the animals in % of DM, as in the diet.
  EXPECT_NEAR(ration.OutNutrient(Nutrient::DIP).Value(), diet.dipDM, 1e-6);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::Ca).Value(), diet.ca, 1e-6);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::K).Value(), diet.k, 1e-6);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::Na).Value(), diet.na, 1e-6);
  EXPECT_NEAR(ration.OutNutrient(Nutrient::Mg).Value(), diet.mg, 1e-6);

  // One animal of the lot of 150 stands for them all.
  EXPECT_EQ(Mob().NAnimais(), 1);
  // 380 kg steers finished at 520 kg within the 200 days allowed, at a
  // plausible feedlot gain and intake.
  EXPECT_NEAR(p->tdnLevel, diet.tdn, 1e-6);
  EXPECT_GE(p->finalLW, 520);
  EXPECT_LT(p->finalLW, 522);
  EXPECT_LT(p->feedingPeriod, 200);
  EXPECT_GT(p->avgLWG, 0.5);
  EXPECT_LT(p->avgLWG, 2.0);
  EXPECT_NEAR(p->avgLWG, (p->finalLW - 380) / p->feedingPeriod, 1e-6);
  EXPECT_GT(p->avgDMI, 0.015 * 450);
  EXPECT_LT(p->avgDMI, 0.03 * 450);
  // The ration eaten is priced at the diet's cost per tonne of DM.
  EXPECT_NEAR(p->rationCost, diet.costPerTonneDM, 1e-6 * diet.costPerTonneDM);
  EXPECT_NEAR(p->feedingCost, p->avgDMI * p->feedingPeriod * diet.costPerTonneDM / 1000, 0.01 * p->feedingCost);
  EXPECT_NEAR(p->lwgCost, p->feedingCost / (p->finalLW - 380), 1e-9);
  // The least-cost run itself records no result row of its own.
  EXPECT_EQ(optimization_.DietCount(), 1);
  EXPECT_EQ(optimization_.FeedingCost(0), -1);
}

TEST_F(DietOptimizationTest, TechnologyIntakeMultiplierReachesTheSimulatedAnimals) {
  Load(FinishingDiet());
  optimization_.RunScenario();
  const std::optional<DietPerformance> plain = optimization_.SimulateFormulatedDiet();
  optimization_.AddTechnology(0, 1000, 1.5, 1.2, 1, 1, 1, 1);
  const std::optional<DietPerformance> withTech = optimization_.SimulateFormulatedDiet();
  ASSERT_TRUE(plain && withTech);
  EXPECT_GT(withTech->avgDMI, 1.1 * plain->avgDMI);
  // The technology's daily cost is not part of the feeding cost.
  EXPECT_NEAR(withTech->feedingCost,
              withTech->avgDMI * withTech->feedingPeriod * withTech->rationCost / 1000, 0.01 * withTech->feedingCost);
}

TEST_F(DietOptimizationTest, WithEveryRequirementSwitchOffOnlyTheProteinFloorsApply) {
  json doc = FinishingDiet();
  doc["requirements"] = {
      {"crude_protein", false}, {"degradable_protein", false}, {"calcium", false}, {"phosphorus", false}};
  doc["feeding"]["dip_max_tolerance"] = 0.01;
  doc["limits"]["dip"] = {{"min", 50}, {"max", 90}};
  doc["limits"]["cp"] = {{"min", 8}, {"max", 15}};
  Load(doc);
  optimization_.RunScenario();
  ASSERT_EQ(optimization_.OptimizationState(), 0);
  const MinDmcDietOptimizer& w = Worker();
  EXPECT_DOUBLE_EQ(w.MinCP(), 10);
  EXPECT_DOUBLE_EQ(w.MinDIP(), 60);
  EXPECT_DOUBLE_EQ(w.MaxDIP(), (0.01 / 100 + 1) * 60);
  EXPECT_DOUBLE_EQ(w.MinCa(), 0.45);
  EXPECT_DOUBLE_EQ(w.MinP(), 0.22);
}

TEST_F(DietOptimizationTest, SweepWithProteinSwitchesOffStartsFromTheFileDIPLimits) {
  json doc = TdnCurve();
  doc["requirements"]["crude_protein"] = false;
  doc["requirements"]["degradable_protein"] = false;
  doc["feeding"]["dip_max_tolerance"] = 0.01;
  doc["limits"]["dip"] = {{"min", 50}, {"max", 90}};
  Load(doc);
  optimization_.ConfigOpt(doTDNSens);
  optimization_.RunScenario();
  const std::vector<std::string>& reports = optimization_.Sensitivity().Optimizer().SolutionStrings();
  ASSERT_GE(reports.size(), 2u);
  // The first level is formulated with the file's DIP limits; recording it
  // applies the 60 % floor to the levels after it.
  EXPECT_NE(reports.front().find("PDR= "), std::string::npos);
  EXPECT_NE(reports.front().find(" [50, 90]"), std::string::npos) << reports.front();
  EXPECT_NE(reports.back().find(" [60, 60,006]"), std::string::npos) << reports.back();
}

TEST(DietConstraintTest, GreaterSetsTheMinimumAnyOtherSenseTheMaximumAndLevelRowsAreIgnored) {
  struct Case {
    DietConstraintType type;
    char sense;
    bool setsMin;
  };
  const Case cases[] = {{ctCa, 'E', false}, {ctCa, 'G', true}, {ctCa, 'L', false},
                        {ctTDN, 'G', true}, {ctZn, 'X', false}, {ctDIP, 'G', true}};
  for (const Case& c : cases) {
    TdnSensitivityScenario s;
    s.Clear();
    s.AddDietConstraint(c.type, 0.5, c.sense);
    EXPECT_EQ(s.MinLimit(c.type), c.setsMin ? 0.5 : MinDmcDietProblem::kUndefinedMin) << c.type << c.sense;
    EXPECT_EQ(s.MaxLimit(c.type), c.setsMin ? MinDmcDietProblem::kUndefinedMax : 0.5) << c.type << c.sense;
  }
  TdnSensitivityScenario s;
  s.Clear();
  s.AddDietConstraint(ctCPLevel, 5, 'G');
  s.AddDietConstraint(ctDIPLevel, 5, 'L');
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    EXPECT_EQ(s.MinLimit(static_cast<DietConstraintType>(t)), MinDmcDietProblem::kUndefinedMin);
    EXPECT_EQ(s.MaxLimit(static_cast<DietConstraintType>(t)), MinDmcDietProblem::kUndefinedMax);
  }
}

TEST_F(DietOptimizationTest, MaximumGainAndFeedlotRunsDoNothing) {
  Load(FinishingDiet());
  for (DietOptType run : {doMaxTDN, doFeedLotOpt}) {
    optimization_.ConfigOpt(run);
    optimization_.RunScenario();
    EXPECT_EQ(optimization_.OptimizationState(), 0);
    EXPECT_EQ(optimization_.DietCount(), 0);
    EXPECT_EQ(optimization_.Sensitivity().StockingFinishingScenario(), nullptr);
  }
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(DietOptimizationTest, LeastCostRunThatRaisesKeepsTheReasonWithState10001) {
  json doc = FinishingDiet();
  doc["limits"].erase("tdn");
  Load(doc);
  optimization_.RunScenario();
  EXPECT_EQ(optimization_.OptimizationState(), 10001);
  const std::string& reason = optimization_.Sensitivity().Optimizer().FailureMessage();
  EXPECT_NE(reason.find("Restrição de NDT Mínimo não foi definida"), std::string::npos) << reason;
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(DietOptimizationTest, SweepRecordsBindingLevelsWithGainRisingAndCostsConsistent) {
  Load(TdnCurve());
  optimization_.ConfigOpt(doTDNSens);
  optimization_.RunScenario();
  const int n = optimization_.DietCount();
  ASSERT_GE(n, 5);

  const TdnSensitivityScenario& s = optimization_.Sensitivity();
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const double level = optimization_.TDNLevel(i);
    // Only levels whose TDN minimum binds are recorded, on the 1-point grid.
    EXPECT_NEAR(level, std::round(level), 0.05);
    EXPECT_GE(level, 60 - 0.05);
    EXPECT_LE(level, 85 + 0.05);
    const Recomputed diet = Recompute(request_, optimization_.RecordedFeedMix(i));
    EXPECT_NEAR(diet.tdn, level, 1e-6);
    EXPECT_NEAR(optimization_.RationCost(i), diet.costPerTonneDM, 1e-6 * diet.costPerTonneDM);
    EXPECT_GE(optimization_.FinalLW(i), 380);
    EXPECT_NEAR(optimization_.LWGCost(i), optimization_.FeedingCost(i) / (optimization_.FinalLW(i) - 380), 1e-9);
    if (i > 0) {
      EXPECT_GT(level, optimization_.TDNLevel(i - 1));
      // More energy, more gain: the animals finish sooner or heavier.
      EXPECT_GT(optimization_.AvgLWG(i), optimization_.AvgLWG(i - 1));
      EXPECT_LE(optimization_.FeedingPeriod(i), optimization_.FeedingPeriod(i - 1));
    }
  }
  int cheapest = 0;
  for (int i = 1; i < n; ++i) {
    if (optimization_.LWGCost(i) < optimization_.LWGCost(cheapest)) cheapest = i;
  }
  EXPECT_EQ(s.MinCWGCostIdx(), cheapest);
  // The sweep stops at the first level no diet reaches, after the last one recorded.
  const TdnSweepOptimizer& o = s.Optimizer();
  if (o.OptimizationState() != 0) {
    EXPECT_GT(o.MinTDN(), optimization_.TDNLevel(n - 1));
  }
}

TEST_F(DietOptimizationTest, TDNReportListsEveryRecordedDietAndItsSolutionReport) {
  Load(TdnCurve());
  optimization_.ConfigOpt(doTDNSens);
  optimization_.RunScenario();
  const std::string text = optimization_.Sensitivity().TDNsText();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Model Calculation of CP Constraints: True");
  EXPECT_EQ(lines[1], "Model Calculation of DIP Constraints: True");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "    TDNLevel    RationCost      AvgLWG     AvgDMI");
  const int n = optimization_.DietCount();
  const auto second =
      std::find(lines.begin(), lines.end(), "    TDNLevel  FeedingPeriod   FinalLWG  FeedingCost  LWGCost");
  ASSERT_NE(second, lines.end());
  EXPECT_EQ(second - lines.begin(), 4 + n);
  // Numbers with three decimals and the locale's separators.
  const std::string firstTDN = NumberFormat::Current().Number(optimization_.TDNLevel(0), 6, 3);
  EXPECT_EQ(lines[4].rfind("     " + firstTDN + "        ", 0), 0u) << lines[4];
  EXPECT_TRUE(std::regex_search(lines[4], std::regex(",\\d{3} *$")));
  size_t reports = 0;
  for (size_t at = text.find("Relatório do Problema de MCMS"); at != std::string::npos;
       at = text.find("Relatório do Problema de MCMS", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, static_cast<size_t>(n));
}

TEST_F(DietOptimizationTest, SweepThatRecordsNoDietWarnsAndAbortsSilently) {
  json doc = TdnCurve();
  // Only whole cottonseed (93 % TDN, at most 20 % of the diet) passes 92 %:
  // the checks pass, no mixture does.
  doc["tdn_range"] = {{"min", 92}, {"max", 93}, {"step", 1}};
  Load(doc);
  optimization_.ConfigOpt(doTDNSens);
  EXPECT_THROW(optimization_.RunScenario(), EAbort);
  ASSERT_EQ(messages_.warnings.size(), 1u);
  EXPECT_EQ(messages_.warnings[0], "Não foi possível formular nenhuma dieta atendendo suas especificações");
  EXPECT_EQ(optimization_.DietCount(), 0);
}

TEST_F(DietOptimizationTest, CheapestGainSearchNarrowsTheSweepThenFormulatesAtTheBestLevel) {
  Load(TdnCurve());
  optimization_.ConfigOpt(doMinCWGCost);
  optimization_.ConfigTDNRange(50, 90, 1);
  optimization_.RunScenario();
  ASSERT_EQ(optimization_.OptimizationState(), 0);
  EXPECT_EQ(Count(messages_.messages, "Dieta otimizada com sucesso"), 1);

  // The same search by hand: 50 to 90 by 2, then the cheapest gain's level
  // +/- 2 by 0.2, each time picking the lowest cost per kg of gain.
  DietOptimizationScenario byHand;
  ApplyDietRequest(request_, byHand);
  byHand.ConfigOpt(doTDNSens);
  byHand.ConfigTDNRange(50, 90, 2);
  byHand.RunScenario();
  auto cheapest = [&] {
    int best = 0;
    for (int i = 1; i < byHand.DietCount(); ++i) {
      if (byHand.LWGCost(i) < byHand.LWGCost(best)) best = i;
    }
    return byHand.TDNLevel(best);
  };
  ASSERT_GE(byHand.DietCount(), 2);
  for (int i = 0; i < byHand.DietCount(); ++i) { EXPECT_NEAR(std::remainder(byHand.TDNLevel(i) - 50, 2.0), 0, 0.05); }
  const double coarse = cheapest();
  byHand.Sensitivity().RunTDNS(coarse - 2, coarse + 2, 0.2);
  ASSERT_GE(byHand.DietCount(), 2);
  for (int i = 0; i < byHand.DietCount(); ++i) {
    const double steps = (byHand.TDNLevel(i) - (coarse - 2)) / 0.2;
    EXPECT_NEAR(steps, std::round(steps), 0.25) << byHand.TDNLevel(i);
    EXPECT_LE(byHand.TDNLevel(i), coarse + 2 + 0.05);
  }
  const double best = cheapest();

  EXPECT_DOUBLE_EQ(optimization_.Sensitivity().MinTDN(), best);
  EXPECT_DOUBLE_EQ(Worker().MinTDN(), best);
  EXPECT_GE(Recompute(request_, Worker().FeedMix()).tdn, best - 1e-6);
}

}  // namespace
}  // namespace ostrelina
