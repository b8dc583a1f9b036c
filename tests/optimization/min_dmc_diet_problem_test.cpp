// The least-cost diet program before any solver sees it: how foods and
// limits are stored, what the feasibility checks say, and the columns, rows,
// coefficients and penalties of the six variants.

#include "optimization/min_dmc_diet_problem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diet_test_foods.h"
#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

using testing::AddFood;
using testing::AddFoods;
using testing::CornSoyHay;
using testing::TestFood;

// Linear scan for an exact match, so a test can require one blocking line without caring about its
// position or about other findings reported with it.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// Rows are found by ID rather than by position, because the same row moves between variants and
// with the micromineral switch. Returns -1 when no row carries the ID, which lets a test assert
// that a row is absent.
int RowIndexByID(const LpProblem& lp, int id) {
  for (int r = 0; r < lp.ConstraintCount(); ++r)
    if (lp.Constraints(r).ID() == id) return r;
  return -1;
}

// Returns the first column with that exact name, or -1 when there is none. The slack block's
// position depends on the variant, so lookup by name keeps the penalty checks independent of it.
int ColumnByName(const LpProblem& lp, const std::string& name) {
  for (int j = 0; j < lp.VariablesCount(); ++j)
    if (lp.VariableName(j) == name) return j;
  return -1;
}

// Corn and soybean meal with every limit cleared, then TDN >= 70 and
// CP >= 12: the smallest problem that passes the checks.
class TwoFoodProblem : public ::testing::Test {
protected:
  // Clear comes first so that only the two limits set below are defined. A freshly built problem
  // instead starts with real limits such as MinDM 1 and TDN 0..100.
  void SetUp() override {
    problem.Clear();
    const auto foods = CornSoyHay();
    AddFood(problem, foods[0]);
    AddFood(problem, foods[1]);
    problem.SetMinTDN(70);
    problem.SetMinCP(12);
  }
  MinDmcDietProblem problem;
};

TEST(MinDMCDietProblemData, DegradableProteinAndNPNAreStoredAsPercentOfDM) {
  MinDmcDietProblem problem;
  // Of the arguments after the name, the checks below pin only minimum share 5, maximum share 40
  // and price 800. In the list, CP is given as 20, its DIP as 70 % of CP and its NPN as 50 % of
  // DIP; both fractions are stored converted to % of DM.
  problem.AddIngredient(7, "Torta", 30, 5, 40, 800,
                        {88,  2.9, 4,   20,  1.5, 70,  50,  30, 20,  3,  0.5, 0.6, 1, 0.2,
                         0.1, 0.1, 0.3, 0.1, 10,  100, 0.5, 30, 0.2, 40, 1,   2,   3});
  const Ingredient& food = problem.FeedMix().Ingredients(0);
  EXPECT_DOUBLE_EQ(food.nutrients_[Nutrient::DIP], 14);  // 70 % of 20 % CP
  EXPECT_DOUBLE_EQ(food.nutrients_[Nutrient::NPN], 7);   // 50 % of 14 % DIP
  EXPECT_DOUBLE_EQ(food.nutrients_[Nutrient::CP], 20);
  EXPECT_DOUBLE_EQ(food.price_, 800);
  EXPECT_DOUBLE_EQ(food.min_proportion_, 5);
  EXPECT_DOUBLE_EQ(food.max_proportion_, 40);
  EXPECT_DOUBLE_EQ(food.nutrients_[Nutrient::Zn], 40);
}

TEST(MinDMCDietProblemData, LimitsAfterCreateAndAfterClear) {
  MinDmcDietProblem problem;
  // Construction and Clear give different limits: a new problem has working defaults, while Clear
  // marks every limit as undefined with -1 for minima and 1e10 for maxima.
  EXPECT_EQ(problem.MinDM(), 1);
  EXPECT_EQ(problem.MinTDN(), 0);
  EXPECT_EQ(problem.MaxTDN(), 100);
  EXPECT_EQ(problem.MaxNPN(), 100);
  EXPECT_EQ(problem.MaxZn(), 1000);
  EXPECT_EQ(problem.MaxVitE(), 1000);

  // The switch is turned on before Clear so that the check below can show Clear does not reset it.
  problem.SetMicromineralsConstrained(true);
  AddFood(problem, CornSoyHay()[0]);
  problem.Clear();
  EXPECT_EQ(problem.IngredientCount(), 0);
  EXPECT_TRUE(problem.MicromineralsConstrained());  // the switches survive Clear
  // Every nutrient limit type is swept by index; the vitamin limits are checked apart, after the
  // loop.
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    EXPECT_EQ(problem.MinLimit(static_cast<DietConstraintType>(t)), -1) << t;
    EXPECT_EQ(problem.MaxLimit(static_cast<DietConstraintType>(t)), 1e10) << t;
  }
  EXPECT_EQ(problem.MinVitA(), -1);
  EXPECT_EQ(problem.MaxVitD(), 1e10);
}

TEST(MinDMCDietProblemData, MirrorCopiesFoodsLimitsAndSwitches) {
  MinDmcDietProblem source;
  source.Clear();
  AddFoods(source, CornSoyHay());
  source.SetMinTDN(68);
  source.SetMaxZn(90);
  source.SetMinVitA(2000);
  source.SetMicromineralsConstrained(true);
  source.SetMacromineralsConstrained(true);

  MinDmcDietProblem copy;
  // MaxCP comes out as 1e10 because the source was cleared: undefined markers are carried over as
  // they are, not replaced by construction defaults.
  copy.MirrorDMCDProblem(source);
  EXPECT_EQ(copy.IngredientCount(), 3);
  EXPECT_EQ(copy.FeedMix().Ingredients(2).FeedName(), "Feno");
  EXPECT_EQ(copy.MinTDN(), 68);
  EXPECT_EQ(copy.MaxZn(), 90);
  EXPECT_EQ(copy.MaxCP(), 1e10);
  EXPECT_EQ(copy.MinVitA(), 2000);
  EXPECT_TRUE(copy.MicromineralsConstrained());
  EXPECT_TRUE(copy.MacromineralsConstrained());

  // Source and target are the same object here. A copy that emptied its own lists before reading
  // the source would end with zero foods.
  copy.MirrorDMCDProblem(copy);  // onto itself: nothing is lost
  EXPECT_EQ(copy.IngredientCount(), 3);
}

// LPValid is set by a successful build and cleared by any later setter, switch or added food. The
// problem is rebuilt between steps so that each change starts from a valid program.
TEST_F(TwoFoodProblem, ChangesClearTheValidFlag) {
  ASSERT_TRUE(problem.Validate5());
  EXPECT_TRUE(problem.LPValid());
  problem.SetMaxZn(80);
  EXPECT_FALSE(problem.LPValid());
  ASSERT_TRUE(problem.Validate5());
  problem.SetMicromineralsConstrained(true);
  EXPECT_FALSE(problem.LPValid());
  ASSERT_TRUE(problem.Validate5());
  AddFood(problem, CornSoyHay()[2]);
  EXPECT_FALSE(problem.LPValid());
}

// ---------------------------------------------------------------------------
// Checks

TEST(MinDMCDietProblemChecks, BlockingFindingsOfTheDescribedChecks) {
  // Each case fixes the foods, the four limits and the one blocking line expected; -1 and 1e10
  // leave a limit undefined.
  struct Case {
    const char* what;
    std::vector<TestFood> foods;
    double minTDN, minCP, minNDF, maxNDF;
    std::string line;
  };
  const auto f = CornSoyHay();
  // Expected lines print limits with a comma decimal separator and two decimals, as in 90,00.
  const std::vector<Case> cases = {
      {"no food", {}, 70, 12, -1, 1e10, "Nenhum alimento foi cadastrado"},
      {"one food", {f[0]}, 70, 8, -1, 1e10, "Somente um alimento foi cadastrado"},
      {"TDN minimum undefined", {f[0], f[1]}, -1, 12, -1, 1e10,
       "Restrição de NDT Mínimo não foi definida"},
      {"CP minimum undefined", {f[0], f[1]}, 70, -1, -1, 1e10,
       "Restrição de PB Mínimo não foi definida"},
      {"TDN above every food", {f[1], f[2]}, 90, 12, -1, 1e10,
       "Não é possível atender a restrição de nível mínimo de NDT (90,00) com os alimentos "
       "informados"},
      {"NDF maximum below every food", {f[0], f[1]}, 70, 12, -1, 8,
       "Não é possível atender a restrição de nível máximo de Fibra em Detergente Neutro (8,00) "
       "com os alimentos informados"},
      {"NDF minimum above maximum", {f[0], f[1]}, 70, 12, 40, 30,
       "Restrição de teor mínimo (40,00) de Fibra em Detergente Neutro é maior que a restrição de "
       "teor máximo (30,00)"},
  };
  // A fresh, cleared problem per case keeps one case's limits and foods from leaking into the
  // next.
  for (const Case& c : cases) {
    MinDmcDietProblem problem;
    problem.Clear();
    AddFoods(problem, c.foods);
    problem.SetMinTDN(c.minTDN);
    problem.SetMinCP(c.minCP);
    problem.SetMinNDF(c.minNDF);
    problem.SetMaxNDF(c.maxNDF);
    EXPECT_FALSE(problem.Validate5()) << c.what;
    // Contains is used because a case may raise more than one blocking line.
    EXPECT_TRUE(Contains(problem.StrMandatory(), c.line)) << c.what;
  }
}

// DIP limits are % of CP and NPN limits % of DIP. Corn's DIP is 5,4 % DM and
// soybean meal's 35 % DM, 60 and 70 % of their CP: a 60..80 % DIP range can be
// met, a 75 % minimum cannot; neither food has NPN.
TEST_F(TwoFoodProblem, ProteinFractionsAreJudgedInTheUnitsOfTheirLimits) {
  // DIP as % of CP is 60 for corn and 70 for soybean meal, which overlaps 60..80. An NPN maximum
  // is met trivially by foods without NPN.
  problem.SetMinDIP(60);
  problem.SetMaxDIP(80);
  problem.SetMaxNPN(35);
  EXPECT_TRUE(problem.PreCheck());

  // A minimum of 75 exceeds the best food's 70 %, and an NPN minimum of 10 cannot be reached with
  // zero NPN in every food.
  problem.SetMinDIP(75);
  problem.SetMinNPN(10);
  EXPECT_FALSE(problem.PreCheck());
  // Compared whole: both findings, in this order, and nothing else.
  EXPECT_EQ(problem.StrMandatory(),
            (std::vector<std::string>{
                "Não é possível atender a restrição de nível mínimo de Proteína Degradável no "
                "Rúmen (75,00) com os alimentos informados",
                "Não é possível atender a restrição de nível mínimo de Nitrogênio não protéico "
                "(10,00) com os alimentos informados"}));
}

TEST_F(TwoFoodProblem, UndefinedLimitsAreInformationOnly) {
  EXPECT_TRUE(problem.PreCheck());
  EXPECT_TRUE(problem.StrMandatory().empty());
  // 40 limits, two defined: one remark for each of the other 38.
  ASSERT_EQ(problem.StrInformation().size(), 38u);
  // Remarks follow the order of the limits, so index 0 is the first undefined one: the TDN
  // maximum.
  EXPECT_EQ(problem.StrInformation()[0], "Nível máximo de NDT não foi definido");
  EXPECT_EQ(problem.StrInformation()[1], "Nível máximo de Proteina Bruta não foi definido");
  EXPECT_EQ(problem.StrInformation()[2], "Nível mínimo de Matéria Seca não foi definido");
  EXPECT_EQ(problem.StrInformation().back(), "Nível máximo de Zinco não foi definido");
}

// If PreCheck did not empty the list first, the TDN 95 finding would still be listed after the
// limit is set back to 70.
TEST_F(TwoFoodProblem, ChecksRunAgainEmptyTheBlockingList) {
  problem.SetMinTDN(95);
  EXPECT_FALSE(problem.PreCheck());
  problem.SetMinTDN(70);
  EXPECT_TRUE(problem.PreCheck());
  EXPECT_TRUE(problem.StrMandatory().empty());
}

// Input the solver must never see: each case is refused by the checks with
// a line that says what is wrong.
TEST(MinDMCDietProblemChecks, BadInputIsRefusedWithAClearLine) {
  // The lambdas below capture nothing, so they convert to this plain function pointer. Each one
  // may edit the foods, the problem's limits, or both.
  struct Case {
    const char* what;
    void (*edit)(std::vector<TestFood>&, MinDmcDietProblem&);
    std::string line;
  };
  const std::vector<Case> cases = {
      {"negative calcium in a food with a calcium limit",
       [](std::vector<TestFood>& f, MinDmcDietProblem& p) {
         // The negative content is blocking only because a calcium limit makes Ca a program row.
         f[1].ca = -0.5;
         p.SetMinCa(0.3);
       },
       "O alimento \"Farelo de soja\" está com teor negativo de Cálcio (-0,50)"},
      {"a content not given (-1) where the nutrient is limited",
       [](std::vector<TestFood>& f, MinDmcDietProblem& p) {
         // -1 means the content was not given, and it is refused like any negative content when
         // the nutrient is limited.
         f[0].ee = -1;
         p.SetMaxEE(6);
       },
       "O alimento \"Milho\" está com teor negativo de Extrato Etéreo (-1,00)"},
      {"negative minimum share",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) { f[2].minShare = -10; },
       "O alimento \"Feno\" está com participação mínima negativa (-10,00)"},
      {"minimum share above maximum",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) {
         f[0].minShare = 50;
         f[0].maxShare = 40;
       },
       "O alimento \"Milho\" está com participação mínima (50,00) maior que a máxima (40,00)"},
      {"maxima summing below 100",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) {
         // 40 + 20 + 35 = 95, which cannot make up a whole ton.
         f[0].maxShare = 40;
         f[1].maxShare = 20;
         f[2].maxShare = 35;
       },
       "A soma das participações máximas dos alimentos (95,00%) é menor que 100%"},
      {"minima summing above 100",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) {
         // 60 + 45 gives the 105 printed in the expected line.
         f[0].minShare = 60;
         f[2].minShare = 45;
       },
       "A soma das participações mínimas dos alimentos (105,00%) é maior que 100%"},
      {"every price zero",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) {
         // With every price zero the objective has nothing to minimise.
         for (TestFood& food : f) food.price = 0;
       },
       "Todos os alimentos estão com preço zero: não há custo a minimizar"},
      {"negative price",
       [](std::vector<TestFood>& f, MinDmcDietProblem&) { f[2].price = -20; },
       "O alimento \"Feno\" está com preço negativo (-20,00)"},
  };
  for (const Case& c : cases) {
    MinDmcDietProblem problem;
    problem.Clear();
    problem.SetMinTDN(70);
    problem.SetMinCP(12);
    std::vector<TestFood> foods = CornSoyHay();
    // The edit runs before AddFoods so that changed food values are what the problem receives.
    // Limits set in the edit add to TDN 70 and CP 12.
    c.edit(foods, problem);
    AddFoods(problem, foods);
    EXPECT_FALSE(problem.Validate5()) << c.what;
    EXPECT_TRUE(Contains(problem.StrMandatory(), c.line)) << c.what;
  }
}

TEST(MinDMCDietProblemChecks, ValuesNotGivenPassWhereNothingLimitsThem) {
  MinDmcDietProblem problem;
  problem.Clear();
  problem.SetMinTDN(70);
  problem.SetMinCP(12);
  std::vector<TestFood> foods = CornSoyHay();
  foods[0].ee = -1;    // EE carries no limit
  foods[1].zn = -1;    // micro minerals are not program rows ...
  problem.SetMaxZn(100);  // ... even with a zinc limit
  // A minimum share of 0 is accepted; only negative minima are refused.
  foods[2].minShare = 0;
  AddFoods(problem, foods);
  EXPECT_TRUE(problem.Validate5());
  EXPECT_TRUE(problem.StrMandatory().empty());
}

// ---------------------------------------------------------------------------
// Variants

TEST_F(TwoFoodProblem, ColumnsAndRowsOfEachVariant) {
  struct Case {
    int variant;
    bool micro;
    int columns, rows;
  };
  // After Clear only TDN >= 70 and CP >= 12 are defined: the plain variants
  // carry those two rows and the total; the others carry every row (14 major,
  // total, 12 macro, 14 micro when switched on) and their level rows.
  const std::vector<Case> cases = {
      {1, false, 2, 3},  {2, false, 42, 3},  {3, false, 4, 29}, {4, false, 44, 29},
      {5, false, 3, 28}, {6, false, 43, 28}, {5, true, 3, 42},  {6, true, 43, 42},
  };
  // Column counts: 2 foods, plus 40 slack columns in variants 2, 4 and 6, plus PBLevel and
  // PDRLevel in 3 and 4, or PDRLevel alone in 5 and 6. Variant 2 carries all 40 slacks even though
  // it has only 3 rows. The micromineral switch changes only the rows: 28 + 14 = 42.
  for (const Case& c : cases) {
    problem.SetMicromineralsConstrained(c.micro);
    ASSERT_TRUE(problem.ValidateVariant(c.variant)) << c.variant;
    EXPECT_EQ(problem.VariablesCount(), c.columns) << c.variant;
    EXPECT_EQ(problem.ConstraintCount(), c.rows) << c.variant;
    EXPECT_TRUE(problem.LPValid());
  }
}

// A rebuild has to drop the previous columns and rows; otherwise the second call would leave 86
// columns.
TEST_F(TwoFoodProblem, BuildingTwiceGivesTheSameProgram) {
  ASSERT_TRUE(problem.Validate6());
  ASSERT_TRUE(problem.Validate6());
  EXPECT_EQ(problem.VariablesCount(), 43);
  EXPECT_EQ(problem.ConstraintCount(), 28);
}

TEST_F(TwoFoodProblem, ColumnNamesAndBounds) {
  // The maximum share of 25 % becomes an upper bound of 0.25, because shares are fractions of the
  // one-ton total row.
  problem.FeedMix().Ingredients(1).max_proportion_ = 25;
  ASSERT_TRUE(problem.Validate6());
  EXPECT_EQ(problem.VariableName(0), "101");
  EXPECT_EQ(problem.VariableName(1), "102");
  EXPECT_EQ(problem.VariableName(2), "PDRLevel");
  EXPECT_EQ(problem.VariableName(3), "NDTMin");
  EXPECT_EQ(problem.VariableName(4), "NDTMax");
  EXPECT_EQ(problem.VariableName(5), "PBMin");
  EXPECT_EQ(problem.VariableName(42), "ZnMax");
  // SlackName indexes within the slack block, so slack 39 is column 3 + 39 = 42 in variant 6.
  EXPECT_EQ(MinDmcDietProblem::SlackName(39), "ZnMax");
  EXPECT_EQ(MinDmcDietProblem::SlackName(12), "PDRMin");
  EXPECT_EQ(MinDmcDietProblem::UnmetLimitMessage(0), "A restrição de NDTMin não foi atendida");
  EXPECT_DOUBLE_EQ(problem.Variables(1).UpperBound(), 0.25);
  EXPECT_DOUBLE_EQ(problem.Variables(1).LowerBound(), 0);
  EXPECT_EQ(problem.Variables(2).LowerBound(), 0);
  // Level columns have no finite upper bound.
  EXPECT_GT(problem.Variables(2).UpperBound(), 1e300);

  // Variant 3 puts PBLevel before PDRLevel, shifting PDRLevel to column 3.
  ASSERT_TRUE(problem.Validate3());
  EXPECT_EQ(problem.VariableName(2), "PBLevel");
  EXPECT_EQ(problem.VariableName(3), "PDRLevel");
}

TEST_F(TwoFoodProblem, RowOrderAndIdentifiers) {
  problem.SetMicromineralsConstrained(true);
  ASSERT_TRUE(problem.Validate5());
  // sense code ('L' 0, 'G' 1, 'E' 1000) + 2 x nutrient type.
  const std::vector<int> ids = {1,  0,  3,  2,  13, 12, 9,  8,  7,  6,  5,  4,  11, 10,
                                2000, 15, 17, 14, 16, 19, 25, 21, 23, 18, 24, 20, 22,
                                29, 31, 35, 39, 28, 30, 34, 38, 33, 27, 37, 32, 26, 36, 1042};
  ASSERT_EQ(problem.ConstraintCount(), static_cast<int>(ids.size()));
  // Each ID encodes the limit and its side independently of position: row 0 has ID 1, the 'G' TDN
  // minimum, and row 1 has ID 0, its 'L' twin.
  for (int r = 0; r < problem.ConstraintCount(); ++r) EXPECT_EQ(problem.Constraints(r).ID(), ids[r]) << r;
  EXPECT_EQ(problem.Constraints(0).Description(), "NDT");
  // The total row is food shares summing to exactly 1, with coefficient 0 on the level column.
  EXPECT_EQ(problem.Constraints(14).Description(), "Total = 1 ton");
  EXPECT_EQ(problem.Constraints(14).ConstraintSense(), 'E');
  EXPECT_EQ(problem.Constraints(14).RHSVal(), 1);
  EXPECT_EQ(problem.Constraints(14).Coefficient(0), 1);
  EXPECT_EQ(problem.Constraints(14).Coefficient(2), 0);
  EXPECT_EQ(problem.Constraints(0).ConstraintSense(), 'G');
  EXPECT_EQ(problem.Constraints(1).ConstraintSense(), 'L');
}

TEST_F(TwoFoodProblem, UndefinedLimitsLeaveThePlainProgramButNotTheOthers) {
  // The plain variant drops rows whose limit is undefined, so the TDN maximum row is missing.
  ASSERT_TRUE(problem.Validate());
  EXPECT_EQ(RowIndexByID(problem, 0), -1);  // no TDN maximum row
  ASSERT_TRUE(problem.Validate5());
  const int row = RowIndexByID(problem, 0);
  ASSERT_GE(row, 0);
  // Variant 5 keeps the row and uses the 1e10 marker as its right-hand side, which never binds.
  EXPECT_EQ(problem.Constraints(row).RHSVal(), 1e10);
}

// Corn: CP 9, DIP 60 % of CP = 5,4 % DM. Soybean meal: CP 50, DIP 70 % of
// CP = 35 % DM. DIP limits 60..80 % of CP, NPN 10..35 % of DIP.
TEST_F(TwoFoodProblem, ProteinFractionRows) {
  // 3.5 % of DM is 10 % of soybean meal's 35 % DIP.
  problem.FeedMix().Ingredients(1).nutrients_[Nutrient::NPN] = 3.5;  // 10 % of soybean meal's DIP
  problem.SetMinDIP(60);
  problem.SetMaxDIP(80);
  problem.SetMinNPN(10);
  problem.SetMaxNPN(35);

  ASSERT_TRUE(problem.Validate5());
  const LpConstraint& dipMin = problem.Constraints(RowIndexByID(problem, 13));
  EXPECT_NEAR(dipMin.Coefficient(0), 5.4, 1e-12);
  EXPECT_NEAR(dipMin.Coefficient(1), 35, 1e-12);
  EXPECT_EQ(dipMin.Coefficient(2), 0);
  // In variant 5 the % of CP limit is turned into % of DM against the CP minimum: 0.6 × 12 = 7.2,
  // and 0.8 × 12 = 9.6 for the maximum.
  EXPECT_NEAR(dipMin.RHSVal(), 7.2, 1e-12);  // 60 % of the 12 % CP minimum
  EXPECT_NEAR(problem.Constraints(RowIndexByID(problem, 12)).RHSVal(), 9.6, 1e-12);
  const LpConstraint& npnMax = problem.Constraints(RowIndexByID(problem, 10));
  // The NPN maximum is written relative to the PDRLevel column: NPN − 0.35 × PDRLevel ≤ 0.
  EXPECT_NEAR(npnMax.Coefficient(2), -0.35, 1e-12);
  EXPECT_EQ(npnMax.RHSVal(), 0);
  const LpConstraint& dipLevel = problem.Constraints(problem.ConstraintCount() - 1);
  EXPECT_EQ(dipLevel.ID(), 1042);
  // The level row defines PDRLevel: 5.4·corn + 35·soy − PDRLevel = 0.
  EXPECT_NEAR(dipLevel.Coefficient(1), 35, 1e-12);
  EXPECT_EQ(dipLevel.Coefficient(2), -1);
  EXPECT_EQ(dipLevel.RHSVal(), 0);

  ASSERT_TRUE(problem.Validate3());  // columns: corn, soy, PBLevel, PDRLevel
  const LpConstraint& dipMin3 = problem.Constraints(RowIndexByID(problem, 13));
  // Variant 3 measures DIP against the diet's own CP level, DIP − 0.6 × PBLevel ≥ 0, rather than
  // against the CP minimum.
  EXPECT_NEAR(dipMin3.Coefficient(2), -0.6, 1e-12);
  EXPECT_EQ(dipMin3.Coefficient(3), 0);
  EXPECT_EQ(dipMin3.RHSVal(), 0);
  EXPECT_NEAR(problem.Constraints(RowIndexByID(problem, 11)).Coefficient(3), -0.1, 1e-12);
  const LpConstraint& cpLevel = problem.Constraints(RowIndexByID(problem, 1040));
  // CP level row: 9·corn + 50·soy − PBLevel = 0, with nothing on PDRLevel.
  EXPECT_EQ(cpLevel.Coefficient(0), 9);
  EXPECT_EQ(cpLevel.Coefficient(2), -1);
  EXPECT_EQ(cpLevel.Coefficient(3), 0);
  const LpConstraint& dipLevel3 = problem.Constraints(RowIndexByID(problem, 1042));
  EXPECT_EQ(dipLevel3.Coefficient(2), 0);
  EXPECT_EQ(dipLevel3.Coefficient(3), -1);

  // The relaxed least-cost program reads the DIP limits in % of CP exactly
  // as the strict one does.
  ASSERT_TRUE(problem.Validate6());
  // Variant 6 converts the DIP limits against the CP minimum exactly as variant 5 does, giving the
  // same 7.2.
  EXPECT_NEAR(problem.Constraints(RowIndexByID(problem, 13)).RHSVal(), 7.2, 1e-12);
}

TEST_F(TwoFoodProblem, SlackColumnsAndPenalties) {
  problem.SetMicromineralsConstrained(true);
  ASSERT_TRUE(problem.Validate6());  // slack block after corn, soy, PDRLevel
  const int slack = 3;
  const LpConstraint& tdnMin = problem.Constraints(RowIndexByID(problem, 1));
  const LpConstraint& tdnMax = problem.Constraints(RowIndexByID(problem, 0));
  const LpConstraint& znMax = problem.Constraints(RowIndexByID(problem, 38));
  // A 'G' row gets +1 on its own slack to cover a shortfall, and an 'L' row gets −1 to allow an
  // excess. Each slack appears only in its own row.
  EXPECT_EQ(tdnMin.Coefficient(slack + 0), 1);
  EXPECT_EQ(tdnMin.Coefficient(slack + 1), 0);
  EXPECT_EQ(tdnMax.Coefficient(slack + 1), -1);
  EXPECT_EQ(znMax.Coefficient(slack + 39), -1);
  // The total row has no slack, so a diet of exactly one ton cannot be relaxed.
  EXPECT_EQ(problem.Constraints(RowIndexByID(problem, 2000)).Coefficient(slack), 0);

  // Highest price 1000.
  struct Penalty {
    const char* column;
    double variant6, variant2;
  };
  const std::vector<Penalty> penalties = {{"NDTMin", 200000, 500}, {"NDTMax", 200000, 500},
                                          {"PBMin", 100, 500},     {"PDRMax", 100, 500},
                                          {"CaMin", 1000, 2000},   {"MgMax", 1000, 2000},
                                          {"CoMin", 1000, 500},    {"IMax", 1000, 500},
                                          {"MnMin", 5000, 5000},   {"ZnMax", 5000, 5000}};
  for (const Penalty& p : penalties)
    EXPECT_EQ(problem.ObjectiveCoef(ColumnByName(problem, p.column)), p.variant6) << p.column;
  // Food columns cost their price; level columns cost nothing.
  EXPECT_EQ(problem.ObjectiveCoef(0), 400);
  EXPECT_EQ(problem.ObjectiveCoef(2), 0);  // PDRLevel

  ASSERT_TRUE(problem.Validate2());
  for (const Penalty& p : penalties)
    EXPECT_EQ(problem.ObjectiveCoef(ColumnByName(problem, p.column)), p.variant2) << p.column;
  // Variant 2 has no level column, so its slack block starts at column 2.
  EXPECT_EQ(problem.Constraints(RowIndexByID(problem, 1)).Coefficient(2), 1);  // NDTMin at column 2
}

TEST(MinDMCDietProblemShow, ShowingAnUnbuiltProblemRaises) {
  MinDmcDietProblem problem;
  try {
    // Showing needs a built program; before any build, ShowProblem raises with the message below.
    problem.ShowProblem();
    FAIL() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Problema de formulação de dietas não definido");
  }
}

}  // namespace
}  // namespace ostrelina
