// The diet optimizers on the real lp_solve: least-cost diets worked by hand,
// the invariants of a realistic feedlot formulation, the relaxed stage and
// its message, the LP file read back by the lp_solve program, bad input
// refused before the solver, the two-pass run and the TDN sweep.

#include "optimization/diet_optimizers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "diet_test_foods.h"
#include "common/sim_exceptions.h"
#include "models/nrc2000.h"
#include "optimization/diet_request_file.h"
#include "scenario/scenario_setup.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

using testing::AddFoods;
using testing::CornSoyHay;
using testing::DietLevel;
using testing::RecordingInteraction;
using testing::TestFood;

double Share(const MinDmcDietProblem& p, int i) { return p.FeedMix().Ingredients(i).proportion_; }

double ShareSum(const MinDmcDietProblem& p) {
  double sum = 0;
  for (int i = 0; i < p.IngredientCount(); ++i) sum += Share(p, i);
  return sum;
}

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("ostrelina-diet-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// The optimum the lp_solve program reports for an LP file.
double LpSolveObjective(const std::string& file) {
  std::string output;
  if (std::FILE* pipe = ::popen(("/usr/bin/lp_solve -S4 " + file + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  const std::string label = "Value of objective function:";
  const size_t at = output.find(label);
  if (at == std::string::npos) {
    ADD_FAILURE() << output;
    return NAN;
  }
  return std::strtod(output.c_str() + at + label.size(), nullptr);
}

std::string ReportLine(const std::string& report, const std::string& start) {
  size_t at = report.find("\r\n" + start);
  if (at == std::string::npos) return "";
  at += 2;
  return report.substr(at, report.find("\r\n", at) - at);
}

// The value between "tag= " and " [" of a nutrient line of the report.
double ReportValue(const std::string& line, const std::string& tag) {
  const size_t from = tag.size() + 2;
  return NumberFormat::Current().Parse(line.substr(from, line.find(" [") - from));
}

// Corn, soybean meal and hay after Clear with TDN >= 72 and CP >= 14 % DM.
// Writing a, b, c for the shares and c = 1 - a - b:
//   cost = 200 + 200 a + 800 b,  TDN: 30 a + 25 b >= 17,  CP: 40 b - a >= 4.
// Both limits bind: a = 116/245, b = 137/1225, c = 508/1225 and
// cost = 470600/1225 (the duals 7,18 for TDN and 15,51 for CP are positive).
// With hay capped at 30 %: a + b = 0,7, only CP binds (41 b >= 4,7), so
// b = 47/410, a = 0,7 - b and cost = 340 + 600 b.
// DIP 60..80 % of CP (8,4..11,2 % DM at the CP minimum) holds in both, with
// 9,37 and 9,27 % DM: no food reaches 60 % DM, yet the limits are met.
TEST(MinDMCDietOptimizerSolve, HandWorkedLeastCostDiets) {
  struct Case {
    const char* what;
    double hayMax;
    double corn, soy, hay, cost;
  };
  const std::vector<Case> cases = {
      {"limits bind", 100, 58000.0 / 1225, 13700.0 / 1225, 50800.0 / 1225, 470600.0 / 1225},
      {"hay capped", 30, 70 - 4700.0 / 410, 4700.0 / 410, 30, 340 + 600 * 47.0 / 410},
  };
  for (const Case& c : cases) {
    RecordingInteraction ui;
    std::vector<TestFood> foods = CornSoyHay();
    foods[2].maxShare = c.hayMax;
    MinDmcDietOptimizer opt;
    opt.Clear();
    opt.SetMinTDN(72);
    opt.SetMinCP(14);
    opt.SetMinDIP(60);
    opt.SetMaxDIP(80);
    AddFoods(opt, foods);

    ASSERT_EQ(opt.Solve(), 0) << c.what;
    EXPECT_FALSE(opt.Relaxed());
    EXPECT_TRUE(opt.UnmetLimits().empty());
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_NEAR(Share(opt, 0), c.corn, 1e-6) << c.what;
    EXPECT_NEAR(Share(opt, 1), c.soy, 1e-6) << c.what;
    EXPECT_NEAR(Share(opt, 2), c.hay, 1e-6) << c.what;
    EXPECT_NEAR(opt.FinalObjective(), c.cost, 1e-6) << c.what;
    EXPECT_NEAR(opt.SolutionDMCost(), c.cost, 1e-6) << c.what;
    EXPECT_NEAR(opt.SolutionContent(Nutrient::CP), 14, 1e-6) << c.what;
    EXPECT_EQ(opt.MsgForSolution(), "A dieta formulada com sucesso");
  }
}

// ---------------------------------------------------------------------------
// A realistic formulation: the feedlot finishing example's feeds and limits.

class FeedlotExample : public ::testing::Test {
protected:
  void SetUp() override {
    request = ReadDietRequestFile(OSTRELINA_EXAMPLES_DIR "/diets/terminacao-confinamento-nelore.json");
    Load(opt);
  }

  // Prices per tonne of DM; an absent limit is "not defined".
  void Load(MinDmcDietProblem& p) const {
    p.Clear();
    p.SetMicromineralsConstrained(true);
    for (const DietFeed& f : request.feeds) {
      const FeedComposition& c = f.composition;
      p.AddIngredient(f.code, f.name, 0, f.minShare, f.maxShare, f.pricePerTonne * 100 / c.dm,
                      FeedContents(c));
    }
    for (int t = 0; t < kNutrientConstraintCount; ++t) {
      const auto type = static_cast<DietConstraintType>(t);
      if (request.Limit(type).min) p.SetMinLimit(type, *request.Limit(type).min);
      if (request.Limit(type).max) p.SetMaxLimit(type, *request.Limit(type).max);
    }
  }

  // The diet's content of a nutrient worked out from the request's feeds.
  double Level(const MinDmcDietProblem& p, double (*value)(const FeedComposition&)) const {
    double level = 0;
    for (size_t i = 0; i < request.feeds.size(); ++i)
      level += Share(p, static_cast<int>(i)) / 100 * value(request.feeds[i].composition);
    return level;
  }

  // Every invariant of a strict least-cost diet.
  void ExpectStrictDietInvariants(const MinDmcDietProblem& p, double objective) const {
    constexpr double tol = 1e-6;
    EXPECT_NEAR(ShareSum(p), 100, 1e-9);
    double cost = 0;
    for (size_t i = 0; i < request.feeds.size(); ++i) {
      const DietFeed& f = request.feeds[i];
      const double share = Share(p, static_cast<int>(i));
      EXPECT_GE(share, f.minShare - tol) << f.name;
      EXPECT_LE(share, f.maxShare + tol) << f.name;
      cost += share / 100 * f.pricePerTonne * 100 / f.composition.dm;
    }
    EXPECT_NEAR(objective, cost, 1e-6);
    EXPECT_NEAR(p.SolutionDMCost(), cost, 1e-6);

    auto within = [&](DietConstraintType t, double level) {
      EXPECT_GE(level, p.MinLimit(t) - tol) << DietConstraintTag(t);
      EXPECT_LE(level, p.MaxLimit(t) + tol) << DietConstraintTag(t);
    };
    within(ctTDN, Level(p, [](const FeedComposition& c) { return c.tdn; }));
    within(ctCP, Level(p, [](const FeedComposition& c) { return c.cp; }));
    within(ctDM, Level(p, [](const FeedComposition& c) { return c.dm; }));
    within(ctEE, Level(p, [](const FeedComposition& c) { return c.ee; }));
    within(ctNDF, Level(p, [](const FeedComposition& c) { return c.ndf; }));
    within(ctCa, Level(p, [](const FeedComposition& c) { return c.ca; }));
    within(ctP, Level(p, [](const FeedComposition& c) { return c.p; }));
    within(ctK, Level(p, [](const FeedComposition& c) { return c.k; }));
    within(ctS, Level(p, [](const FeedComposition& c) { return c.s; }));
    within(ctNa, Level(p, [](const FeedComposition& c) { return c.na; }));
    within(ctMg, Level(p, [](const FeedComposition& c) { return c.mg; }));
    within(ctCo, Level(p, [](const FeedComposition& c) { return c.co; }));
    within(ctCu, Level(p, [](const FeedComposition& c) { return c.cu; }));
    within(ctFe, Level(p, [](const FeedComposition& c) { return c.fe; }));
    within(ctI, Level(p, [](const FeedComposition& c) { return c.i; }));
    within(ctMn, Level(p, [](const FeedComposition& c) { return c.mn; }));
    within(ctSe, Level(p, [](const FeedComposition& c) { return c.se; }));
    within(ctZn, Level(p, [](const FeedComposition& c) { return c.zn; }));
    // DIP in % DM against its limits in % of CP taken at the CP minimum;
    // NPN in % DM against its limits in % of the diet's DIP.
    const double dip = Level(p, [](const FeedComposition& c) { return c.dip * c.cp / 100; });
    const double npn =
        Level(p, [](const FeedComposition& c) { return c.npn / 100 * c.dip * c.cp / 100; });
    if (p.MinDIP() != -1) {
      EXPECT_GE(dip, p.MinDIP() * p.MinCP() / 100 - tol);
    }
    if (p.MaxDIP() != 1e10) {
      EXPECT_LE(dip, p.MaxDIP() * p.MinCP() / 100 + tol);
    }
    if (p.MaxNPN() != 1e10) {
      EXPECT_LE(npn, p.MaxNPN() / 100 * dip + tol);
    }
    if (p.MinNPN() != -1) {
      EXPECT_GE(npn, p.MinNPN() / 100 * dip - tol);
    }
  }

  DietRequest request;
  MinDmcDietOptimizer opt;
};

TEST_F(FeedlotExample, StrictDietMeetsEveryLimitAtTheObjectivesCost) {
  RecordingInteraction ui;
  ASSERT_EQ(opt.Solve(), 0) << opt.SolutionStr();
  EXPECT_FALSE(opt.Relaxed());
  ExpectStrictDietInvariants(opt, opt.FinalObjective());
  // The mixture's own composition agrees with the feeds'.
  EXPECT_NEAR(opt.SolutionTDN(), Level(opt, [](const FeedComposition& c) { return c.tdn; }), 1e-6);
  EXPECT_NEAR(opt.SolutionContent(Nutrient::Zn), Level(opt, [](const FeedComposition& c) { return c.zn; }), 1e-6);
  EXPECT_NEAR(opt.FeedMix().nutrients_[Nutrient::Zn], opt.SolutionContent(Nutrient::Zn), 1e-9);
}

TEST_F(FeedlotExample, TheLpFileReachesTheSameOptimumInTheLpSolveProgram) {
  RecordingInteraction ui;
  ASSERT_EQ(opt.Solve(), 0);
  TempDir dir;
  opt.WriteLp(dir.File("dieta.lp"));
  EXPECT_NEAR(LpSolveObjective(dir.File("dieta.lp")), opt.FinalObjective(),
              1e-6 * opt.FinalObjective());
}

// Per TDN level of the sweep: a diet whose TDN sits on the level, each a
// strict least-cost diet; levels below the free optimum are not recorded.
TEST_F(FeedlotExample, TdnSweepRecordsOneBindingDietPerLevel) {
  RecordingInteraction ui;
  TdnSweepOptimizer tdn;
  Load(tdn);
  std::vector<double> levels;
  tdn.SetOnTDNsRationFormulate([&](TdnSweepOptimizer& s) { levels.push_back(s.MinTDN()); });
  tdn.Run(60, 85, 1);

  ASSERT_GE(tdn.SolutionCount(), 1);
  ASSERT_EQ(static_cast<int>(levels.size()), tdn.SolutionCount());
  for (int i = 0; i < tdn.SolutionCount(); ++i) {
    EXPECT_EQ(levels[i], levels[0] + i);  // consecutive levels
    EXPECT_NEAR(tdn.Solution(i).out_tdn_, levels[i], 0.05);
    MinDmcDietProblem diet;
    Load(diet);
    diet.FeedMix().CopyFeedMix(tdn.Solution(i));
    diet.SetMinTDN(levels[i]);
    diet.SetMaxTDN(86);
    ExpectStrictDietInvariants(diet, diet.SolutionDMCost());
  }
  // The sweep ends at 85 or at the first level no diet can reach.
  if (tdn.OptimizationState() == 0) {
    EXPECT_EQ(levels.back(), 85);
  } else {
    EXPECT_EQ(tdn.CurrentTDNConstraint(), levels.back() + 2);
  }
  EXPECT_EQ(tdn.SolutionStrings().size(), static_cast<size_t>(tdn.SolutionCount()));
}

// ---------------------------------------------------------------------------
// The relaxed stage

// TDN >= 84 asks for nearly all corn, CP >= 30 for over half soybean meal:
// no diet meets both. Penalties per unit (highest price 1000): TDN 200000,
// CP 100. Keeping TDN, the cost is 2200 + 300 a - 3200 b, so b rises until
// TDN binds with no hay: a = 0,8, b = 0,2, CP 17,2 (12,8 short), objective
// 320 + 200 + 1280 = 1800. The DIP minimum (20 % of CP, 6 % DM at the CP
// minimum) is met with 11,32 % DM.
TEST(MinDMCDietOptimizerRelaxed, LimitsNoDietMeetsAreRelaxedAndNamed) {
  RecordingInteraction ui;
  MinDmcDietOptimizer opt;
  opt.Clear();
  opt.SetMinTDN(84);
  opt.SetMinCP(30);
  opt.SetMinDIP(20);
  AddFoods(opt, CornSoyHay());

  EXPECT_EQ(opt.Solve(), kDietRelaxed);
  EXPECT_TRUE(opt.Relaxed());
  EXPECT_EQ(opt.SolutionState(), 0);
  EXPECT_EQ(opt.UnmetLimits(), std::vector<std::string>{"PBMin"});
  EXPECT_EQ(opt.StrMandatory(), std::vector<std::string>{"A restrição de PBMin não foi atendida"});
  ASSERT_EQ(ui.warnings.size(), 1u);
  EXPECT_EQ(ui.warnings[0],
            "A dieta não pode ser otimizada.\r\nPor favor, verifique as seguintes restrições:\r\n"
            "\n\rA restrição de PBMin não foi atendida");
  EXPECT_NEAR(Share(opt, 0), 80, 1e-6);
  EXPECT_NEAR(Share(opt, 1), 20, 1e-6);
  EXPECT_NEAR(Share(opt, 2), 0, 1e-6);
  EXPECT_NEAR(opt.FinalObjective(), 1800, 1e-6);
  EXPECT_NEAR(opt.SolutionTDN(), 84, 1e-6);
  // Two programs were checked; each remark appears once.
  const std::string report = opt.SolutionStr();
  const std::string remark = "\r\nNível máximo de NDT não foi definido\r\n";
  ASSERT_NE(report.find(remark), std::string::npos);
  EXPECT_EQ(report.find(remark, report.find(remark) + 1), std::string::npos);

  TempDir dir;
  opt.WriteLp(dir.File("relaxada.lp"));
  EXPECT_NEAR(LpSolveObjective(dir.File("relaxada.lp")), 1800, 1e-6);
}

// TDN >= 80 needs corn, which carries zinc; Zn <= 25 mg/kg leaves too little
// room for it. The zinc excess (5000 per mg/kg) is far cheaper than TDN
// (200000 per unit): a = 5/6, c = 1/6, Zn 28,33 (3,33 over), objective
// 400 a + 200 c + 5000 x 10/3.
TEST(MinDMCDietOptimizerRelaxed, OnlyTheZincMaximumUnmet) {
  RecordingInteraction ui;
  MinDmcDietOptimizer opt;
  opt.Clear();
  opt.SetMicromineralsConstrained(true);
  opt.SetMinTDN(80);
  opt.SetMinCP(9);
  opt.SetMaxZn(25);
  AddFoods(opt, CornSoyHay());

  EXPECT_EQ(opt.Solve(), kDietRelaxed);
  EXPECT_EQ(opt.UnmetLimits(), std::vector<std::string>{"ZnMax"});
  ASSERT_EQ(ui.warnings.size(), 1u);
  EXPECT_NE(ui.warnings[0].find("A restrição de ZnMax não foi atendida"), std::string::npos);
  EXPECT_NEAR(Share(opt, 0), 500.0 / 6, 1e-6);
  EXPECT_NEAR(opt.SolutionContent(Nutrient::Zn), 20 + 25.0 / 3, 1e-6);
  EXPECT_NEAR(opt.FinalObjective(), 400 * 5.0 / 6 + 200.0 / 6 + 50000.0 / 3, 1e-6);
}

// ---------------------------------------------------------------------------
// The solution report

TEST(MinDMCDietOptimizerReport, IngredientsAndEveryNutrientFromItsValue) {
  RecordingInteraction ui;
  MinDmcDietOptimizer opt;
  opt.Clear();
  opt.SetMinTDN(72);
  opt.SetMinCP(14);
  AddFoods(opt, CornSoyHay());
  ASSERT_EQ(opt.Solve(), 0);

  const std::string report = opt.SolutionStr();
  EXPECT_EQ(report.rfind("\r\nRelatório do Problema de MCMS - TMinDMCDietOptimizer\r\n", 0), 0u);
  EXPECT_EQ(ReportLine(report, "Problema válido"), "Problema válido: Sim");
  EXPECT_EQ(ReportLine(report, "Estado"), "Estado da solução: A dieta formulada com sucesso");
  EXPECT_EQ(ReportLine(report, "Restrição de micro"), "Restrição de microminerais: Não");
  EXPECT_EQ(report.find("Erros de formulação"), std::string::npos);
  EXPECT_NE(report.find("\r\nInformações sobre a formulação\r\nNível máximo de NDT não foi definido\r\n"),
            std::string::npos);
  EXPECT_EQ(ReportLine(report, "Milho="), "Milho= 47,3469 [0, 100]");
  EXPECT_EQ(ReportLine(report, "Farelo de soja="), "Farelo de soja= 11,1837 [0, 100]");
  EXPECT_EQ(ReportLine(report, "Feno="), "Feno= 41,4694 [0, 100]");

  // Zn = (30 x 580 + 50 x 137 + 20 x 508) / 1225, Mn likewise with 10, 40, 60.
  const std::string zn = ReportLine(report, "Zn= ");
  const std::string mn = ReportLine(report, "Mn= ");
  EXPECT_NEAR(ReportValue(zn, "Zn"), 34410.0 / 1225, 1e-6);
  EXPECT_NEAR(ReportValue(mn, "Mn"), 41760.0 / 1225, 1e-6);
  EXPECT_EQ(zn.substr(zn.find(" [")), " [-1, 10000000000]");
  EXPECT_NEAR(ReportValue(ReportLine(report, "PB= "), "PB"), 14, 1e-6);
  // Mn takes its place in the order of the micro minerals.
  EXPECT_LT(report.find("\r\nI= "), report.find("\r\nMn= "));
  EXPECT_LT(report.find("\r\nMn= "), report.find("\r\nSe= "));
  EXPECT_LT(report.find("\r\nZn= "), report.find("\r\nVitA= "));

  TempDir dir;
  opt.WriteFile(dir.File("relatorio.txt"));
  EXPECT_EQ(std::filesystem::file_size(dir.File("relatorio.txt")), report.size());
}

// ---------------------------------------------------------------------------
// Bad input: refused by the checks, lp_solve never asked.

TEST(MinDMCDietOptimizerBadInput, RefusedBeforeTheSolverWithTheReason) {
  struct Case {
    const char* what;
    void (*edit)(std::vector<TestFood>&);
    std::string line;
  };
  const std::vector<Case> cases = {
      {"empty feed list", [](std::vector<TestFood>& f) { f.clear(); },
       "Nenhum alimento foi cadastrado"},
      {"negative content", [](std::vector<TestFood>& f) { f[0].cp = -9; },
       "O alimento \"Milho\" está com teor negativo de Proteina Bruta (-9,00)"},
      {"min share above max", [](std::vector<TestFood>& f) { f[1].minShare = 30, f[1].maxShare = 10; },
       "O alimento \"Farelo de soja\" está com participação mínima (30,00) maior que a máxima (10,00)"},
      {"maxima below 100", [](std::vector<TestFood>& f) { for (auto& x : f) x.maxShare = 30; },
       "A soma das participações máximas dos alimentos (90,00%) é menor que 100%"},
      {"every price zero", [](std::vector<TestFood>& f) { for (auto& x : f) x.price = 0; },
       "Todos os alimentos estão com preço zero: não há custo a minimizar"},
  };
  for (const Case& c : cases) {
    RecordingInteraction ui;
    std::vector<TestFood> foods = CornSoyHay();
    c.edit(foods);
    MinDmcDietOptimizer opt;
    opt.Clear();
    opt.SetMinTDN(72);
    opt.SetMinCP(14);
    AddFoods(opt, foods);
    try {
      opt.Solve();
      ADD_FAILURE() << c.what << ": nothing raised";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.line), std::string::npos) << c.what << ": " << e.Message();
    }
    EXPECT_EQ(opt.SolutionState(), kDietSolvePending) << c.what;  // lp_solve never answered
    EXPECT_EQ(opt.FinalObjective(), 0) << c.what;
    EXPECT_TRUE(ui.warnings.empty()) << c.what;
    for (int i = 0; i < opt.IngredientCount(); ++i) EXPECT_EQ(Share(opt, i), 0) << c.what;
    EXPECT_EQ(opt.SolutionStr().find("NAN"), std::string::npos) << c.what;
  }
}

TEST(MinDMCDietOptimizerBadInput, CheckLinesAreJoinedIntoOneMessage) {
  MinDmcDietOptimizer opt;
  opt.Clear();
  AddFoods(opt, {CornSoyHay()[0]});
  try {
    opt.Solve();
    FAIL() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Somente um alimento foi cadastrado\n\r"
              "Restrição de NDT Mínimo não foi definida\n\r"
              "Restrição de PB Mínimo não foi definida");
  }
}

TEST(MinDMCDietOptimizerLp, WritingBeforeAnyProgramRaises) {
  MinDmcDietOptimizer opt;
  TempDir dir;
  EXPECT_THROW(opt.WriteLp(dir.File("x.lp")), Exception);
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.lp")));
}

// ---------------------------------------------------------------------------
// TdnSweepOptimizer: the two-pass least-cost run

class TwoPassRun : public ::testing::Test {
protected:
  void SetUp() override {
    tdn.Clear();
    tdn.SetMinTDN(72);
    tdn.SetMinCP(14);
    AddFoods(tdn, CornSoyHay());
    tdn.SetOnBeforeMCDMOptimize([this](TdnSweepOptimizer& s) {
      events.push_back("before");
      // The owner's requirements after the first diet: more protein.
      if (events.size() > 1) s.SetMinCP(20);
    });
    tdn.SetOnMCDMFormulate([this](TdnSweepOptimizer& s) {
      events.push_back("formulate");
      firstPassCP = s.DietOptimizer().SolutionContent(Nutrient::CP);
    });
  }
  RecordingInteraction ui;
  TdnSweepOptimizer tdn;
  std::vector<std::string> events;
  double firstPassCP = 0;
};

TEST_F(TwoPassRun, SecondPassUsesTheLimitsTheOwnerSetAfterTheFirst) {
  EXPECT_EQ(tdn.RunMCDM(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "formulate", "before"}));
  EXPECT_NEAR(firstPassCP, 14, 1e-6);
  ASSERT_EQ(tdn.SolutionCount(), 1);
  EXPECT_NEAR(tdn.Solution(0).nutrients_[Nutrient::CP], 20, 1e-6);
  EXPECT_NEAR(tdn.GetCurrentFeedMix().nutrients_[Nutrient::CP], 20, 1e-6);
  EXPECT_NEAR(tdn.FeedMix().nutrients_[Nutrient::CP], 20, 1e-6);  // the recorded diet, copied
  EXPECT_EQ(tdn.MsgForSolution(), "A dieta formulada com sucesso");
}

TEST_F(TwoPassRun, FailedChecksGiveTheRunRaisedCodeWithTheirLines) {
  tdn.SetMinNDF(40);
  tdn.SetMaxNDF(30);
  EXPECT_EQ(tdn.RunMCDM(), kDietRunRaised);
  EXPECT_EQ(tdn.OptimizationState(), kDietRunRaised);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  EXPECT_EQ(tdn.SolutionCount(), 0);
  const std::string line =
      "Restrição de teor mínimo (40,00) de Fibra em Detergente Neutro é maior que a restrição de "
      "teor máximo (30,00)";
  EXPECT_EQ(tdn.FailureMessage(), line);
  EXPECT_EQ(tdn.MsgForSolution(), "Dieta não atende especificações\n\r" + line);
}

TEST_F(TwoPassRun, InfeasibleLimitsEndRelaxedWithoutARecord) {
  tdn.SetMinTDN(84);
  tdn.SetMinCP(30);
  EXPECT_EQ(tdn.RunMCDM(), kDietRelaxed);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  EXPECT_EQ(tdn.SolutionCount(), 0);
  EXPECT_EQ(ui.warnings.size(), 1u);
  EXPECT_TRUE(tdn.DietOptimizer().Relaxed());
}

// ---------------------------------------------------------------------------
// TdnSweepOptimizer: the TDN sweep

// Hay (TDN 55, at most 60 %) and corn (TDN 85, at most 80 %), CP >= 9. The
// cheapest diet is 60 % hay, 40 % corn: TDN 67. Each higher level binds,
// up to 80 % corn: TDN 79. Level 80 has no diet (lp_solve INFEASIBLE, 2).
class HayCornSweep : public ::testing::Test {
protected:
  void SetUp() override {
    tdn.Clear();
    tdn.SetMinCP(9);
    AddFoods(tdn, {{1, "Feno", 200, 55, 10, 0, 60}, {2, "Milho", 400, 85, 9, 0, 80}});
    tdn.SetOnBeforeTDNsOptimize([this](TdnSweepOptimizer& s) { before.push_back(s.MinTDN()); });
    tdn.SetOnTDNsRationFormulate([this](TdnSweepOptimizer&) { ++recorded; });
  }
  RecordingInteraction ui;
  TdnSweepOptimizer tdn;
  std::vector<double> before;
  int recorded = 0;
};

TEST_F(HayCornSweep, RecordsBindingLevelsAndStopsAtTheFirstWithoutADiet) {
  tdn.Run(60, 85, 1);
  EXPECT_EQ(tdn.OptimizationState(), 2);
  ASSERT_EQ(tdn.SolutionCount(), 13);  // 67 to 79
  EXPECT_EQ(recorded, 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR(tdn.Solution(i).out_tdn_, 67 + i, 1e-6) << i;
    // Corn share from 55 + 30 x corn = level.
    EXPECT_NEAR(tdn.Solution(i).Ingredients(1).proportion_, 100 * (12.0 + i) / 30, 1e-6) << i;
  }
  ASSERT_EQ(before.size(), 21u);  // 60 to 80
  EXPECT_EQ(before.front(), 60);
  EXPECT_EQ(before.back(), 80);
  EXPECT_EQ(tdn.MaxTDN(), 86);
  EXPECT_NEAR(tdn.FeedMix().out_tdn_, 79, 1e-6);  // the last recorded diet
  EXPECT_EQ(tdn.SolutionStrings().size(), 13u);

  tdn.Clear();
  EXPECT_EQ(tdn.SolutionCount(), 0);
  EXPECT_TRUE(tdn.SolutionStrings().empty());
}

TEST_F(HayCornSweep, FractionalIntervalReachesTheLastLevel) {
  tdn.Run(78, 79, 0.1);
  ASSERT_EQ(tdn.SolutionCount(), 11);  // 78,0 to 79,0
  EXPECT_NEAR(tdn.Solution(10).out_tdn_, 79, 1e-6);
  EXPECT_EQ(tdn.OptimizationState(), 0);
}

TEST_F(HayCornSweep, ALevelNoFoodReachesRaisesNamingTheLevelAndTheReason) {
  try {
    tdn.Run(86, 88, 1);
    FAIL() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Otimização truncada no NDT = 86,0000\n\r"
              "Otimização encontrou problemas no NDT nível 86\n\r"
              "Não é possível atender a restrição de nível mínimo de NDT (86,00) com os alimentos "
              "informados");
  }
  EXPECT_EQ(tdn.SolutionCount(), 0);
}

TEST_F(HayCornSweep, CallbackFailuresNameTheLevel) {
  tdn.SetOnTDNsRationFormulate([](TdnSweepOptimizer&) { throw Exception("sem animais"); });
  try {
    tdn.Run(70, 72, 1);
    FAIL() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Otimização truncada no NDT = 70,0000\n\r"
              "Otimização encontrou problemas no TDNsRationFormulate 70\n\rsem animais");
  }
}

TEST_F(HayCornSweep, IntervalMustBePositive) {
  EXPECT_THROW(tdn.Run(60, 70, 0), Exception);
  EXPECT_TRUE(before.empty());
}

}  // namespace
}  // namespace ostrelina
