// Nutrient records, ingredients and feed mixtures.

#include "models/feed_mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/sim_exceptions.h"
#include "models/feed.h"
#include "models/nrc2000.h"
#include "models/feed_samples.h"

namespace ostrelina {
namespace {

using testing::Composition;

struct FieldCase {
  const char* name;
  double T_Feed::*field;
  double expected;
};

// Where each SetState argument must land, for the sample composition.
std::vector<FieldCase> EnteredFields(const Composition& c) {
  return {{"MS", &T_Feed::FOutMS, c.MS},        {"ME", &T_Feed::FOutME, c.ME},
          {"EE", &T_Feed::FOutEE, c.EE},        {"PB", &T_Feed::FOutPB, c.PB},
          {"N_FDA", &T_Feed::FOutN_FDA, c.N_FDA}, {"PDR", &T_Feed::FOutPDR, c.PDR},
          {"NNP", &T_Feed::FOutNNP, c.NNP},     {"FDN", &T_Feed::FOutFDN, c.FDN},
          {"FDA", &T_Feed::FOutFDA, c.FDA},     {"Lignina", &T_Feed::FOutLignina, c.Lignina},
          {"Ca", &T_Feed::FOutCa, c.Ca},        {"P", &T_Feed::FOutP, c.P},
          {"K", &T_Feed::FOutK, c.K},           {"S", &T_Feed::FOutS, c.S},
          {"Na", &T_Feed::FOutNa, c.Na},        {"Cl", &T_Feed::FOutCl, c.Cl},
          {"Mg", &T_Feed::FOutMg, c.Mg},        {"Co", &T_Feed::FOutCo, c.Co},
          {"Cu", &T_Feed::FOutCu, c.Cu},        {"Fe", &T_Feed::FOutFe, c.Fe},
          {"I", &T_Feed::FOutI, c.I},           {"Mn", &T_Feed::FOutMn, c.Mn},
          {"Se", &T_Feed::FOutSe, c.Se},        {"Zn", &T_Feed::FOutZn, c.Zn},
          {"vitA", &T_Feed::FOutvitA, c.vitA},  {"vitD", &T_Feed::FOutvitD, c.vitD},
          {"vitE", &T_Feed::FOutvitE, c.vitE}};
}

TEST(FeedRecord, UnsetFeedReportsEveryNutrientAsNotGiven) {
  const T_Feed feed;
  for (const auto& f : EnteredFields(Composition{})) EXPECT_EQ(feed.*f.field, -1) << f.name;
  EXPECT_EQ(feed.FOutTDN, -1);
  EXPECT_EQ(feed.FOutELm, -1);
  EXPECT_EQ(feed.FOutELg, -1);
  EXPECT_EQ(feed.FCodAlimento, 0);
  EXPECT_EQ(feed.FQtty, 0);
  EXPECT_TRUE(feed.FeedName().empty());

  const T_Ingredient ingredient;
  EXPECT_EQ(ingredient.FProportion, -1);
  EXPECT_EQ(ingredient.FMinProportion, -1);
  EXPECT_EQ(ingredient.FMaxProportion, -1);
  EXPECT_EQ(ingredient.FPrice, -1);
}

TEST(FeedRecord, SetStateStoresEachValueAndDerivesEnergiesFromME) {
  Composition c;
  c.ME = 2.0;
  T_Feed feed;
  testing::SetFeed(feed, 77, 1500, c);
  for (const auto& f : EnteredFields(c)) EXPECT_EQ(feed.*f.field, f.expected) << f.name;
  EXPECT_EQ(feed.CodAlimento(), 77);
  EXPECT_EQ(feed.Qtty(), 1500);
  // 2.0 / (0.044 x 0.82); NEm and NEg of ME 2.0 worked out in the NRC tests.
  EXPECT_NEAR(feed.FOutTDN, 55.432372505543, 1e-9);
  EXPECT_NEAR(feed.FOutELm, 1.16, 1e-12);
  EXPECT_NEAR(feed.FOutELg, 0.5916, 1e-12);

  // The TDN getter follows ME written afterwards; the stored field does not.
  feed.FOutME = 2.3452;
  EXPECT_NEAR(feed.TDN(), 65, 1e-12);
  EXPECT_NEAR(feed.FOutTDN, 55.432372505543, 1e-9);
}

TEST(FeedRecord, IngredientKeepsShareLimitsAndPrice) {
  T_Ingredient ingredient;
  ingredient.SetQtty(9);
  testing::SetIngredient(ingredient, 12, 35, 10, 60, 0.85, Composition{});
  EXPECT_EQ(ingredient.FProportion, 35);
  EXPECT_EQ(ingredient.FMinProportion, 10);
  EXPECT_EQ(ingredient.FMaxProportion, 60);
  EXPECT_EQ(ingredient.FPrice, 0.85);
  EXPECT_EQ(ingredient.FQtty, 0) << "an ingredient has no quantity of its own";
  for (const auto& f : EnteredFields(Composition{})) {
    EXPECT_EQ(ingredient.*f.field, f.expected) << f.name;
  }
}

TEST(FeedRecord, IngredientWithoutDryMatterIsRefusedAndLosesItsPrice) {
  Composition c;
  c.MS = 0;
  T_Ingredient ingredient;
  try {
    testing::SetIngredient(ingredient, 42, 35, 10, 60, 0.85, c);
    FAIL() << "MS = 0 must be refused";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Alimento 42 está com MS = 0");
  }
  EXPECT_EQ(ingredient.FPrice, 0);
  EXPECT_EQ(ingredient.FProportion, 35) << "the rest of the state was stored before the check";
}

// Two ingredients: 30 parts with PB 10 and 10 parts with PB 30.
struct TwoIngredientMix : ::testing::Test {
  TwoIngredientMix() {
    Composition a, b;
    a.PB = 10;
    a.MS = 90;
    a.ME = 2.4;
    a.Ca = 0.2;
    a.vitE = 20;
    b.PB = 30;
    b.MS = 50;
    b.ME = 2.8;
    b.Ca = 0.6;
    b.vitE = 40;
    testing::AddIngredient(mix, 1, "Milho", 30, 400, a);
    testing::AddIngredient(mix, 2, "Farelo de soja", 10, 800, b);
  }
  TFeedMixture mix;
};

TEST_F(TwoIngredientMix, UpdateStoresProportionWeightedMeans) {
  // Mixture fields Update must leave alone.
  mix.FOutK = 7;
  mix.FOutZn = 8;
  mix.FOutELm = 9;
  mix.FOutELg = 10;
  mix.FProportion = 11;
  mix.FMinProportion = 12;
  mix.FMaxProportion = 13;

  mix.Update();
  // Weights 0.75 and 0.25.
  EXPECT_DOUBLE_EQ(mix.FOutPB, 15);
  EXPECT_DOUBLE_EQ(mix.FOutMS, 80);
  EXPECT_DOUBLE_EQ(mix.FOutME, 2.5);
  EXPECT_DOUBLE_EQ(mix.FOutTDN, nrc2000::METoTDN(2.5));
  EXPECT_DOUBLE_EQ(mix.FOutCa, 0.3);
  EXPECT_DOUBLE_EQ(mix.FOutvitE, 25);
  EXPECT_DOUBLE_EQ(mix.FPrice, 500);
  const Composition same;  // nutrients both ingredients share keep their value
  EXPECT_DOUBLE_EQ(mix.FOutEE, same.EE);
  EXPECT_DOUBLE_EQ(mix.FOutN_FDA, same.N_FDA);
  EXPECT_DOUBLE_EQ(mix.FOutPDR, same.PDR);
  EXPECT_DOUBLE_EQ(mix.FOutNNP, same.NNP);
  EXPECT_DOUBLE_EQ(mix.FOutFDN, same.FDN);
  EXPECT_DOUBLE_EQ(mix.FOutFDA, same.FDA);
  EXPECT_DOUBLE_EQ(mix.FOutLignina, same.Lignina);
  EXPECT_DOUBLE_EQ(mix.FOutvitA, same.vitA);
  EXPECT_DOUBLE_EQ(mix.FOutvitD, same.vitD);
  EXPECT_DOUBLE_EQ(mix.FOutP, same.P);

  EXPECT_EQ(mix.FOutK, 7);
  EXPECT_EQ(mix.FOutZn, 8);
  EXPECT_EQ(mix.FOutELm, 9);
  EXPECT_EQ(mix.FOutELg, 10);
  EXPECT_EQ(mix.FProportion, 11);
  EXPECT_EQ(mix.FMinProportion, 12);
  EXPECT_EQ(mix.FMaxProportion, 13);
}

TEST_F(TwoIngredientMix, ZeroTotalProportionGivesZeroValues) {
  mix.Ingredients(0).FProportion = 5;
  mix.Ingredients(1).FProportion = -5;
  mix.Update();
  EXPECT_EQ(mix.FOutPB, 0);
  EXPECT_EQ(mix.FOutMS, 0);
  EXPECT_EQ(mix.FOutME, 0);
  EXPECT_EQ(mix.FPrice, 0);
}

TEST_F(TwoIngredientMix, AValueAnIngredientDoesNotGiveIsNotGivenForTheMixture) {
  // Maize has no selenium or calcium figure (-1); soybean meal has both.
  mix.Ingredients(0).FOutSe = -1;
  mix.Ingredients(0).FOutCa = -1;
  mix.Ingredients(1).FOutSe = 0.4;
  mix.Update();
  EXPECT_EQ(mix.FOutCa, -1) << "never averaged in as a low content";
  EXPECT_EQ(mix.MixedValue(&T_Feed::FOutSe), -1);
  EXPECT_DOUBLE_EQ(mix.FOutPB, 15) << "values both give are still mixed";

  // An ingredient left out of the mixture (no share) does not count.
  mix.Ingredients(0).FProportion = 0;
  mix.Update();
  EXPECT_DOUBLE_EQ(mix.FOutCa, 0.6);
  EXPECT_DOUBLE_EQ(mix.MixedValue(&T_Feed::FOutSe), 0.4);
}

TEST_F(TwoIngredientMix, RefusedIngredientIsNotAdded) {
  Composition wet;
  wet.MS = 0;
  EXPECT_THROW(testing::AddIngredient(mix, 3, "Água", 5, 0, wet), Exception);
  EXPECT_EQ(mix.IngredientCount(), 2);
}

TEST_F(TwoIngredientMix, CopyOntoAnotherMixtureReproducesIngredientsAndValues) {
  mix.Update();
  TFeedMixture other;
  testing::AddIngredient(other, 9, "Ureia", 1, 3000, Composition{});
  other.CopyFeedMix(mix);

  ASSERT_EQ(other.IngredientCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const T_Ingredient& from = mix.Ingredients(i);
    const T_Ingredient& to = other.Ingredients(i);
    EXPECT_EQ(to.FCodAlimento, from.FCodAlimento);
    EXPECT_EQ(to.FeedName(), from.FeedName());
    EXPECT_EQ(to.FProportion, from.FProportion);
    EXPECT_EQ(to.FMinProportion, from.FMinProportion);
    EXPECT_EQ(to.FMaxProportion, from.FMaxProportion);
    EXPECT_EQ(to.FPrice, from.FPrice);
    for (const auto& f : EnteredFields(Composition{})) {
      EXPECT_EQ(to.*f.field, from.*f.field) << f.name;
    }
  }
  EXPECT_EQ(other.FOutPB, mix.FOutPB);
  EXPECT_EQ(other.FOutME, mix.FOutME);
  EXPECT_EQ(other.FOutTDN, mix.FOutTDN);
  EXPECT_EQ(other.FPrice, mix.FPrice);
  // The copies are the target's own: changing the source leaves them alone.
  mix.Ingredients(0).FOutPB = 99;
  EXPECT_EQ(other.Ingredients(0).FOutPB, 10);
}

TEST_F(TwoIngredientMix, CopyOntoItselfLeavesItEmpty) {
  mix.Update();
  mix.CopyFeedMix(mix);
  EXPECT_EQ(mix.IngredientCount(), 0);
  EXPECT_EQ(mix.FOutPB, 0);
  EXPECT_EQ(mix.FOutMS, 0);
  EXPECT_EQ(mix.FOutME, 0);
  EXPECT_EQ(mix.FPrice, 0);
}

TEST(FeedMixture, SetSumTo100PercentLetsTheLargestShareTakeTheResidue) {
  struct Case {
    std::vector<double> shares;
    int residueTaker;  // -1: no rounding residue
    int twinOfTaker;   // an ingredient with the taker's original share
  };
  const Case cases[] = {
      {{20, 20, 20}, -1, -1},
      // 100/9 x 3 falls short of 100/3 and the three short shares sum to
      // 1.4e-14 below 100: the first of the equal largest takes it.
      {{3, 3, 3}, 0, 1},
      // The sum overshoots; the first of the two largest gives it back.
      {{1, 2, 2, 1}, 1, 2},
  };
  for (const auto& c : cases) {
    TFeedMixture mix;
    double total = 0;
    for (double share : c.shares) {
      testing::AddIngredient(mix, 1, "", share, 0, Composition{});
      total += share;
    }
    mix.SetSumTo100percent();
    double sum = 0;
    for (int i = 0; i < mix.IngredientCount(); ++i) {
      const double share = mix.Ingredients(i).FProportion;
      EXPECT_NEAR(share, c.shares[static_cast<size_t>(i)] * 100 / total, 1e-12);
      sum += share;
    }
    EXPECT_NEAR(sum, 100, 2e-14);
    if (c.residueTaker >= 0) {
      EXPECT_NE(mix.Ingredients(c.residueTaker).FProportion,
                mix.Ingredients(c.twinOfTaker).FProportion)
          << "residue on ingredient " << c.residueTaker;
    } else {
      EXPECT_EQ(mix.Ingredients(0).FProportion, mix.Ingredients(1).FProportion);
    }
  }
}

TEST(FeedMixture, SetSumTo100PercentLeavesFullAndNonPositiveSumsAlone) {
  const std::vector<double> cases[] = {{33.3, 33.3, 33.4}, {0.1, 0.2, 99.7}, {0, 0}, {-5, 2}};
  for (const auto& shares : cases) {
    TFeedMixture mix;
    for (double share : shares) testing::AddIngredient(mix, 1, "", share, 0, Composition{});
    mix.SetSumTo100percent();
    for (int i = 0; i < mix.IngredientCount(); ++i) {
      const double before = shares[static_cast<size_t>(i)];
      const double after = mix.Ingredients(i).FProportion;
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << before << " became " << after;
    }
  }
}

// Three ingredients, each nutrient with its own value per ingredient.
struct CoefficientMix : ::testing::Test {
  CoefficientMix() {
    for (int i = 0; i < 3; ++i) {
      Composition c;
      const double k = i + 1;
      c.MS = 80 + k;
      c.ME = 2 + k / 10;
      c.PB = 10 * k;
      c.EE = 2 * k;
      c.FDN = 20 + k;
      c.NNP = 30 + k;
      c.PDR = 5 + k;
      c.Ca = 0.1 * k;
      c.P = 0.2 * k;
      c.K = 0.3 * k;
      c.S = 0.4 * k;
      c.Na = 0.5 * k;
      c.Mg = 0.6 * k;
      c.Co = 0.7 * k;
      c.Cu = 8 * k;
      c.Fe = 90 * k;
      c.I = 0.11 * k;
      c.Mn = 12 * k;
      c.Se = 0.13 * k;
      c.Zn = 14 * k;
      compositions.push_back(c);
      testing::AddIngredient(mix, i + 1, "", 10, 0, c);
    }
  }
  TFeedMixture mix;
  std::vector<Composition> compositions;
};

TEST_F(CoefficientMix, EachKeyDeliversItsNutrientInBothForms) {
  using Getter = void (TFeedMixture::*)(TDoubleArray&) const;
  using Fresh = TDoubleArray (TFeedMixture::*)() const;
  struct Key {
    const char* name;
    Getter get;
    Fresh fresh;
    double Composition::*nutrient;
    bool asTDN;  // the ME read as TDN
  };
  using M = TFeedMixture;
  const Key keys[] = {
      {"MS", &M::GetMSCoef, &M::MSCoefs, &Composition::MS, false},
      {"ME", &M::GetMECoef, &M::MECoefs, &Composition::ME, false},
      {"NDT", &M::GetNDTCoef, &M::NDTCoefs, &Composition::ME, true},
      {"TDN", &M::GetTDNCoef, &M::TDNCoefs, &Composition::ME, true},
      {"PB", &M::GetPBCoef, &M::PBCoefs, &Composition::PB, false},
      {"EE", &M::GetEECoef, &M::EECoefs, &Composition::EE, false},
      {"NDF", &M::GetNDFCoef, &M::NDFCoefs, &Composition::FDN, false},
      {"NPN", &M::GetNPNCoef, &M::NPNCoefs, &Composition::NNP, false},
      {"DIP", &M::GetDIPCoef, &M::DIPCoefs, &Composition::PDR, false},
      {"Ca", &M::GetCaCoef, &M::CaCoefs, &Composition::Ca, false},
      {"P", &M::GetPCoef, &M::PCoefs, &Composition::P, false},
      {"K", &M::GetKCoef, &M::KCoefs, &Composition::K, false},
      {"S", &M::GetSCoef, &M::SCoefs, &Composition::S, false},
      {"Na", &M::GetNaCoef, &M::NaCoefs, &Composition::Na, false},
      {"Mg", &M::GetMgCoef, &M::MgCoefs, &Composition::Mg, false},
      {"Co", &M::GetCoCoef, &M::CoCoefs, &Composition::Co, false},
      {"Cu", &M::GetCuCoef, &M::CuCoefs, &Composition::Cu, false},
      {"Fe", &M::GetFeCoef, &M::FeCoefs, &Composition::Fe, false},
      {"I", &M::GetICoef, &M::ICoefs, &Composition::I, false},
      {"Mn", &M::GetMnCoef, &M::MnCoefs, &Composition::Mn, false},
      {"Se", &M::GetSeCoef, &M::SeCoefs, &Composition::Se, false},
      {"Zn", &M::GetZnCoef, &M::ZnCoefs, &Composition::Zn, false},
  };
  for (const auto& key : keys) {
    TDoubleArray filled(3, -7);
    (mix.*key.get)(filled);
    const TDoubleArray fresh = (mix.*key.fresh)();
    ASSERT_EQ(fresh.size(), 3u) << key.name;
    for (size_t i = 0; i < 3; ++i) {
      const double value = compositions[i].*key.nutrient;
      const double expected = key.asTDN ? value / (0.044 * 0.82) : value;
      EXPECT_NEAR(filled[i], expected, 1e-12 * std::abs(expected)) << key.name << " [" << i << "]";
      EXPECT_EQ(fresh[i], filled[i]) << key.name << " [" << i << "]";
    }
  }
}

TEST_F(CoefficientMix, TDNFollowsMEWrittenAfterTheIngredientWasSet) {
  mix.Ingredients(1).FOutME = 2.3452;
  EXPECT_NEAR(mix.TDNCoefs()[1], 65, 1e-12);
}

TEST_F(CoefficientMix, CallersArrayIsFilledInPlace) {
  TDoubleArray longer(5, -7);
  mix.GetZnCoef(longer);
  EXPECT_EQ(longer, (TDoubleArray{14, 28, 42, -7, -7})) << "entries past the ingredients stay";
  TDoubleArray shorter;
  mix.GetSeCoef(shorter);
  ASSERT_EQ(shorter.size(), 3u);
  EXPECT_DOUBLE_EQ(shorter[2], 0.39);
}

}  // namespace
}  // namespace ostrelina
