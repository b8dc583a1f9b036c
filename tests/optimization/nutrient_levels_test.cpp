// Nutrient levels of an edited diet and the re-balancing of its shares.

#include "optimization/nutrient_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// One food as the workbench hands it over.
struct Food {
  int code = 0;
  double share = 0, min = 0, max = 100, price = 0, ms = 100;
  double ndt = 0, ee = 0, pb = 0, nFda = 0, pdr = 0, nnp = 0, fdn = 0, fda = 0, lignina = 0;
  double ca = 0, p = 0, k = 0, s = 0, na = 0, cl = 0, mg = 0;
  double co = 0, cu = 0, fe = 0, i = 0, mn = 0, se = 0, zn = 0;
  double vitA = 0, vitD = 0, vitE = 0;
};

void Inform(NutrientLevels& levels, const Food& f) {
  levels.InformarIngrediente(f.code, f.share, f.min, f.max, f.price, f.ms, f.ndt, f.ee, f.pb, f.nFda, f.pdr,
                             f.nnp, f.fdn, f.fda, f.lignina, f.ca, f.p, f.k, f.s, f.na, f.cl, f.mg, f.co,
                             f.cu, f.fe, f.i, f.mn, f.se, f.zn, f.vitA, f.vitD, f.vitE);
}

Food Simple(int code, double share, double ms = 100) {
  Food f;
  f.code = code;
  f.share = share;
  f.ms = ms;
  return f;
}

// A wet roughage, a grain and a protein feed with urea, at 50/40/10 % of the
// dry matter. As-fed parts per 100 of DM: 50/25 = 2, 40/80 = 0.5 and
// 10/20 = 0.5, 3 in all.
class NutrientLevelsSmallDiet : public testing::Test {
protected:
  void SetUp() override {
    Food silage = Simple(10, 50, 25);
    silage.price = 150;
    silage.ndt = 60;
    silage.pb = 8;
    silage.pdr = 75;
    silage.nnp = 40;
    silage.ca = 0.4;
    silage.zn = 30;
    Food grain = Simple(20, 40, 80);
    grain.price = 1200;
    grain.ndt = 90;
    grain.pb = 10;
    grain.pdr = 50;
    grain.ca = 0.05;
    grain.zn = 20;
    Food protein = Simple(30, 10, 20);
    protein.price = 600;
    protein.ndt = 70;
    protein.pb = 40;
    protein.pdr = 25;
    protein.nnp = 100;
    protein.ca = 2.0;
    protein.zn = 100;
    for (const Food& f : {silage, grain, protein}) Inform(levels, f);
    levels.CalcularNiveisNutricionais();
  }

  NutrientLevels levels;
};

TEST_F(NutrientLevelsSmallDiet, AsFedSharesDryMatterAndPrices) {
  // DM content of the mix: 100 parts of DM in 3 as-fed parts.
  EXPECT_NEAR(levels.MS(), 100.0 / 3, 1e-12);
  EXPECT_NEAR(levels.TotalMOPor100KgMS(), 3, 1e-12);
  // As-fed shares 2/3, 1/6, 1/6 of 100.
  EXPECT_NEAR(levels.GetIngrediente(10)->ProporcaoMO(), 200.0 / 3, 1e-12);
  EXPECT_NEAR(levels.GetIngrediente(20)->ProporcaoMO(), 100.0 / 6, 1e-12);
  EXPECT_NEAR(levels.GetIngrediente(30)->ProporcaoMO(), 100.0 / 6, 1e-12);
  EXPECT_NEAR(levels.ProporcaoMO(), 100, 1e-12);
  EXPECT_DOUBLE_EQ(levels.ProporcaoMS(), 100);
  // Food prices per DM unit: 150/0.25, 1200/0.8, 600/0.2.
  EXPECT_NEAR(levels.GetIngrediente(10)->PrecoMS(), 600, 1e-9);
  EXPECT_NEAR(levels.GetIngrediente(20)->PrecoMS(), 1500, 1e-9);
  EXPECT_NEAR(levels.GetIngrediente(30)->PrecoMS(), 3000, 1e-9);
  // As fed: 2/3 x 150 + 1/6 x 1200 + 1/6 x 600 = 100 + 200 + 100.
  EXPECT_NEAR(levels.PrecoMO(), 400, 1e-9);
  // Per DM: 0.5 x 600 + 0.4 x 1500 + 0.1 x 3000 = 1200, which is also the
  // as-fed price over the mix's DM fraction (400 / (1/3)).
  EXPECT_NEAR(levels.PrecoMS(), 1200, 1e-9);
  EXPECT_NEAR(levels.PrecoMS(), levels.PrecoMO() * 100 / levels.MS(), 1e-9);
}

TEST_F(NutrientLevelsSmallDiet, ContentsAndProteinFractions) {
  EXPECT_NEAR(levels.NDT(), 30 + 36 + 7, 1e-12);
  EXPECT_NEAR(levels.Ca(), 0.2 + 0.02 + 0.2, 1e-12);
  EXPECT_NEAR(levels.Zn(), 15 + 8 + 10, 1e-12);
  // PB 4 + 4 + 4; PDR 4 x 0.75 + 4 x 0.5 + 4 x 0.25 = 6 % of DM;
  // NNP 3 x 0.4 + 0 + 1 x 1 = 2.2 % of DM.
  EXPECT_NEAR(levels.PB(), 12, 1e-12);
  EXPECT_NEAR(levels.PdrMs(), 6, 1e-12);
  EXPECT_NEAR(levels.PdrPb(), 50, 1e-12);
  EXPECT_NEAR(levels.NnpMs(), 2.2, 1e-12);
  EXPECT_NEAR(levels.NnpPb(), 2.2 / 12 * 100, 1e-12);
  EXPECT_NEAR(levels.NnpPdr(), 2.2 / 6 * 100, 1e-12);
}

TEST_F(NutrientLevelsSmallDiet, MixerLoadSplitsByAsFedShare) {
  const double total = levels.TotalMOPor100KgMS();
  EXPECT_NEAR(levels.GetIngrediente(10)->GetQuantidadeMateriaOrganica(3000, total), 2000, 1e-9);
  EXPECT_NEAR(levels.GetIngrediente(20)->GetQuantidadeMateriaOrganica(3000, total), 500, 1e-9);
  EXPECT_NEAR(levels.GetIngrediente(30)->GetQuantidadeMateriaOrganica(3000, total), 500, 1e-9);
  // A diet with no share at all has nothing to load (not a division by zero).
  EXPECT_EQ(levels.GetIngrediente(10)->GetQuantidadeMateriaOrganica(3000, 0), 0);
}

TEST_F(NutrientLevelsSmallDiet, RecomputingAfterAnEditStartsFromZero) {
  // Dropping the protein feed leaves silage and grain at 50/40: every level
  // is recomputed over the 90 % left, not added to the previous values.
  Inform(levels, Simple(30, 0));
  levels.CalcularNiveisNutricionais();
  EXPECT_EQ(levels.QtdeIngredientes(), 2);
  EXPECT_NEAR(levels.NDT(), (50 * 60 + 40 * 90) / 90.0, 1e-12);
  EXPECT_NEAR(levels.PB(), (50 * 8 + 40 * 10) / 90.0, 1e-12);
}

// Each weighted content reaches its own diet value: food values b, 2b and 4b
// at 50/40/10 % give 0.5b + 0.8b + 0.4b = 1.7b, with b distinct per content.
TEST(NutrientLevels, EveryContentIsTheDryMatterWeightedMean) {
  struct Case {
    const char* name;
    double Food::*field;
    double (NutrientLevels::*level)() const;
  };
  const std::vector<Case> cases = {
      {"NDT", &Food::ndt, &NutrientLevels::NDT},           {"EE", &Food::ee, &NutrientLevels::EE},
      {"PB", &Food::pb, &NutrientLevels::PB},              {"N_FDA", &Food::nFda, &NutrientLevels::NFda},
      {"FDN", &Food::fdn, &NutrientLevels::FDN},           {"FDA", &Food::fda, &NutrientLevels::FDA},
      {"Lignina", &Food::lignina, &NutrientLevels::Lignina}, {"Ca", &Food::ca, &NutrientLevels::Ca},
      {"P", &Food::p, &NutrientLevels::P},                 {"K", &Food::k, &NutrientLevels::K},
      {"S", &Food::s, &NutrientLevels::S},                 {"Na", &Food::na, &NutrientLevels::Na},
      {"Cl", &Food::cl, &NutrientLevels::Cl},              {"Mg", &Food::mg, &NutrientLevels::Mg},
      {"Co", &Food::co, &NutrientLevels::Co},              {"Cu", &Food::cu, &NutrientLevels::Cu},
      {"Fe", &Food::fe, &NutrientLevels::Fe},              {"I", &Food::i, &NutrientLevels::I},
      {"Mn", &Food::mn, &NutrientLevels::Mn},              {"Se", &Food::se, &NutrientLevels::Se},
      {"Zn", &Food::zn, &NutrientLevels::Zn},              {"VitaminaA", &Food::vitA, &NutrientLevels::VitaminaA},
      {"VitaminaD", &Food::vitD, &NutrientLevels::VitaminaD}, {"VitaminaE", &Food::vitE, &NutrientLevels::VitaminaE},
  };
  Food a = Simple(1, 50), b = Simple(2, 40), c = Simple(3, 10);
  for (size_t n = 0; n < cases.size(); ++n) {
    const double base = static_cast<double>(n + 1);
    a.*cases[n].field = base;
    b.*cases[n].field = 2 * base;
    c.*cases[n].field = 4 * base;
  }
  NutrientLevels levels;
  for (const Food& f : {a, b, c}) Inform(levels, f);
  levels.CalcularNiveisNutricionais();
  for (size_t n = 0; n < cases.size(); ++n) {
    EXPECT_NEAR((levels.*cases[n].level)(), 1.7 * static_cast<double>(n + 1), 1e-12) << cases[n].name;
  }
}

TEST(NutrientLevels, DryMatterOfWetAndDryFoodsHalfAndHalf) {
  NutrientLevels levels;
  Inform(levels, Simple(1, 50, 25));
  Inform(levels, Simple(2, 50, 100));
  levels.CalcularNiveisNutricionais();
  EXPECT_NEAR(levels.MS(), 100 / (2 + 0.5), 1e-12);
}

// While the user edits, the shares may not add up to 100. Contents stay
// means over the shares given, and the percentages of PB and PDR stay
// percentages: 30 + 50 = 80 % of DM, weights 0.375 and 0.625.
TEST(NutrientLevels, SharesNotSummingTo100KeepUnitsRight) {
  NutrientLevels levels;
  Food a = Simple(1, 30, 50);
  a.price = 400;
  a.pb = 10;
  a.pdr = 50;
  a.nnp = 20;
  Food b = Simple(2, 50, 100);
  b.price = 900;
  b.pb = 20;
  b.pdr = 75;
  Inform(levels, a);
  Inform(levels, b);
  levels.CalcularNiveisNutricionais();
  // 80 kg DM from 30/0.5 + 50/1 = 110 kg as fed.
  EXPECT_NEAR(levels.MS(), 80.0 / 110 * 100, 1e-12);
  EXPECT_NEAR(levels.PB(), 3.75 + 12.5, 1e-12);
  EXPECT_NEAR(levels.PdrMs(), 3.75 * 0.5 + 12.5 * 0.75, 1e-12);
  EXPECT_NEAR(levels.PdrPb(), 11.25 / 16.25 * 100, 1e-12);
  EXPECT_NEAR(levels.NnpMs(), 1.875 * 0.2, 1e-12);
  EXPECT_NEAR(levels.NnpPb(), 0.375 / 16.25 * 100, 1e-12);
  EXPECT_NEAR(levels.NnpPdr(), 0.375 / 11.25 * 100, 1e-12);
  // A food's price per tonne of its own DM does not depend on the others.
  EXPECT_NEAR(levels.GetIngrediente(1)->PrecoMS(), 800, 1e-9);
  EXPECT_NEAR(levels.GetIngrediente(2)->PrecoMS(), 900, 1e-9);
  // As-fed shares add up to the same 80 as the DM shares.
  EXPECT_NEAR(levels.ProporcaoMO(), 80, 1e-12);
  EXPECT_NEAR(levels.PrecoMS(), levels.PrecoMO() * 100 / levels.MS(), 1e-9);
}

TEST(NutrientLevels, EmptyDietAndDietWithoutProteinAreAllZero) {
  NutrientLevels levels;
  levels.CalcularNiveisNutricionais();
  EXPECT_EQ(levels.MS(), 0);  // 0 parts over 0 parts: reported as 0, not NaN
  EXPECT_EQ(levels.PrecoMS(), 0);
  EXPECT_EQ(levels.NDT(), 0);

  Food mineral = Simple(5, 100, 99);
  mineral.ca = 20;
  Inform(levels, mineral);
  levels.CalcularNiveisNutricionais();
  EXPECT_NEAR(levels.Ca(), 20, 1e-12);
  EXPECT_EQ(levels.PB(), 0);
  EXPECT_EQ(levels.PdrPb(), 0);
  EXPECT_EQ(levels.NnpPb(), 0);
  EXPECT_EQ(levels.NnpPdr(), 0);
}

TEST(NutrientLevels, InformingAddsReplacesAndRemovesByCode) {
  NutrientLevels levels;
  Inform(levels, Simple(7, 0));
  EXPECT_EQ(levels.QtdeIngredientes(), 0) << "a new food with share 0 is not added";

  Inform(levels, Simple(7, 60, 90));
  Inform(levels, Simple(8, 40, 30));
  Food replaced = Simple(7, 55, 88);
  replaced.price = 1000;
  replaced.min = 10;
  replaced.max = 70;
  Inform(levels, replaced);
  ASSERT_EQ(levels.QtdeIngredientes(), 2);
  EXPECT_EQ(levels.Ingrediente(0).CodigoIngrediente(), 7) << "replacing keeps the food's place";
  EXPECT_EQ(levels.Ingrediente(0).ProporcaoMS(), 55);
  EXPECT_EQ(levels.Ingrediente(0).MS(), 88);
  EXPECT_EQ(levels.Ingrediente(0).PrecoMO(), 1000);
  EXPECT_EQ(levels.Ingrediente(0).Min(), 10);
  EXPECT_EQ(levels.Ingrediente(0).Max(), 70);

  Inform(levels, Simple(7, 0));
  ASSERT_EQ(levels.QtdeIngredientes(), 1);
  EXPECT_EQ(levels.GetIngrediente(7), nullptr);
  EXPECT_NE(levels.GetIngrediente(8), nullptr);

  levels.RemoverIngrediente(99);  // absent: nothing happens
  levels.RemoverIngrediente(8);
  EXPECT_EQ(levels.QtdeIngredientes(), 0);

  Inform(levels, Simple(1, 50));
  Inform(levels, Simple(2, 50));
  levels.Limpar();
  EXPECT_EQ(levels.QtdeIngredientes(), 0);
}

TEST(NutrientLevels, FoodWithoutDryMatterIsRefusedAndLeavesTheListAlone) {
  NutrientLevels levels;
  Inform(levels, Simple(3, 40, 90));
  try {
    Inform(levels, Simple(4, 60, 0));
    FAIL() << "a food with MS = 0 was accepted";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Alimento 4 está com MS = 0");
  }
  EXPECT_THROW(Inform(levels, Simple(3, 40, 0)), Exception);
  ASSERT_EQ(levels.QtdeIngredientes(), 1);
  EXPECT_EQ(levels.Ingrediente(0).MS(), 90) << "a refused replacement keeps the old values";
}

TEST(NutrientLevels, SharedInstanceIsOneAndApartFromLocalOnes) {
  NutrientLevels& shared = NutrientLevels::GetInstance();
  EXPECT_EQ(&shared, &NutrientLevels::GetInstance());
  shared.Limpar();
  NutrientLevels local;
  Inform(local, Simple(1, 100));
  EXPECT_EQ(shared.QtdeIngredientes(), 0);
  Inform(shared, Simple(2, 100));
  EXPECT_EQ(NutrientLevels::GetInstance().GetIngrediente(2), shared.GetIngrediente(2));
  shared.Limpar();
}

// --- re-balancing the shares -------------------------------------------------

std::vector<double> Shares(const NutrientLevels& levels) {
  std::vector<double> shares;
  for (int i = 0; i < levels.QtdeIngredientes(); ++i) shares.push_back(levels.Ingrediente(i).ProporcaoMS());
  return shares;
}

NutrientLevels& WithShares(NutrientLevels& levels, const std::vector<double>& shares) {
  for (size_t i = 0; i < shares.size(); ++i) Inform(levels, Simple(static_cast<int>(i) + 1, shares[i]));
  return levels;
}

TEST(NutrientLevelsShares, OthersShareWhatTheEditedFoodLeaves) {
  struct Case {
    const char* what;
    std::vector<double> before;
    int code;
    double share;
    std::vector<double> after;
  };
  const std::vector<Case> cases = {
      {"two foods", {50, 50}, 1, 60, {60, 40}},
      // The others keep their 3:2 ratio even for a large change; none goes
      // negative.
      {"three foods, large change", {50, 30, 20}, 1, 90, {90, 6, 4}},
      {"three foods, small change", {50, 30, 20}, 1, 60, {60, 24, 16}},
      {"editing the last food", {50, 30, 20}, 3, 10, {56.25, 33.75, 10}},
      {"raising a food to 100", {70, 30}, 2, 100, {0, 100}},
      // An inactive food can be brought in; the active ones make room.
      {"bringing in a food at 0", {80, 20, 0}, 3, 10, {72, 18, 10}},
      // Shares that did not add up to 100 do afterwards.
      {"shares summing to 90", {45, 45}, 1, 40, {40, 60}},
  };
  for (const Case& c : cases) {
    NutrientLevels levels;
    for (size_t i = 0; i < c.before.size(); ++i) {
      // A food at 0 is listed only when it was set to 0 by a re-balance.
      if (c.before[i] > 0) Inform(levels, Simple(static_cast<int>(i) + 1, c.before[i]));
    }
    if (c.before.back() == 0) {
      Inform(levels, Simple(static_cast<int>(c.before.size()), 5));
      levels.CalcularProporcoesMS(static_cast<int>(c.before.size()), 0);
      ASSERT_EQ(Shares(levels), c.before) << c.what;
    }
    levels.CalcularProporcoesMS(c.code, c.share);
    const std::vector<double> after = Shares(levels);
    ASSERT_EQ(after.size(), c.after.size()) << c.what;
    double sum = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i], c.after[i], 1e-9) << c.what << ", food " << i + 1;
      EXPECT_GE(after[i], 0) << c.what;
      sum += after[i];
    }
    EXPECT_NEAR(sum, 100, 1e-9) << c.what;
  }
}

TEST(NutrientLevelsShares, RoundingGoesToTheLargestOtherFoodFirstOnTies) {
  // Four foods at 25 %; the first set to 0 leaves 100/75 x 25 = 33.333 for
  // each of the others (rounded to 3 decimals), 99.999 in all: the first of
  // the tied largest takes the missing 0.001.
  NutrientLevels levels;
  WithShares(levels, {25, 25, 25, 25});
  levels.CalcularProporcoesMS(1, 0);
  const std::vector<double> after = Shares(levels);
  EXPECT_EQ(after[0], 0);
  EXPECT_NEAR(after[1], 33.334, 1e-9);
  EXPECT_NEAR(after[2], 33.333, 1e-9);
  EXPECT_NEAR(after[3], 33.333, 1e-9);
}

TEST(NutrientLevelsShares, NothingChangesWithoutTwoActiveFoodsOrAKnownCode) {
  NutrientLevels single;
  WithShares(single, {100});
  single.CalcularProporcoesMS(1, 60);
  EXPECT_EQ(Shares(single), std::vector<double>({100}));

  NutrientLevels pair;
  WithShares(pair, {70, 30});
  pair.CalcularProporcoesMS(9, 50);
  EXPECT_EQ(Shares(pair), std::vector<double>({70, 30}));
}

TEST(NutrientLevelsShares, ShareOutsideZeroToHundredIsRefused) {
  NutrientLevels levels;
  WithShares(levels, {50, 50});
  EXPECT_THROW(levels.CalcularProporcoesMS(1, 120), Exception);
  EXPECT_THROW(levels.CalcularProporcoesMS(1, -5), Exception);
  EXPECT_EQ(Shares(levels), std::vector<double>({50, 50}));
}

}  // namespace
}  // namespace ostrelina
