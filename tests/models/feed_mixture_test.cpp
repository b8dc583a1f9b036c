// Nutrient records, ingredients and feed mixtures.

#include "models/feed_mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/sim_exceptions.h"
#include "models/feed.h"
#include "models/nrc2000.h"
#include "models/feed_samples.h"

namespace ostrelina {
namespace {

using testing::Composition;

// One row of the table EnteredFields builds. It holds the Composition field name printed on a
// failing check, the Nutrient slot that field must reach, and the value expected there.
struct FieldCase {
  const char* name;
  Nutrient nutrient;
  double expected;
};

// Where each SetState argument must land, for the sample composition.
std::vector<FieldCase> EnteredFields(const Composition& c) {
  // Each row pairs a Composition field with its own slot. With the sample's distinct values, an
  // argument passed one position off in SetState lands in another slot and fails the row named
  // after its field.
  return {{"MS", Nutrient::DM, c.MS},
          {"ME", Nutrient::ME, c.ME},
          {"EE", Nutrient::EE, c.EE},
          {"PB", Nutrient::CP, c.PB},
          {"N_FDA", Nutrient::ADIN, c.N_FDA},
          {"PDR", Nutrient::DIP, c.PDR},
          {"NNP", Nutrient::NPN, c.NNP},
          {"FDN", Nutrient::NDF, c.FDN},
          {"FDA", Nutrient::ADF, c.FDA},
          {"Lignina", Nutrient::Lignin, c.Lignina},
          {"Ca", Nutrient::Ca, c.Ca},
          {"P", Nutrient::P, c.P},
          {"K", Nutrient::K, c.K},
          {"S", Nutrient::S, c.S},
          {"Na", Nutrient::Na, c.Na},
          {"Cl", Nutrient::Cl, c.Cl},
          {"Mg", Nutrient::Mg, c.Mg},
          {"Co", Nutrient::Co, c.Co},
          {"Cu", Nutrient::Cu, c.Cu},
          {"Fe", Nutrient::Fe, c.Fe},
          {"I", Nutrient::I, c.I},
          {"Mn", Nutrient::Mn, c.Mn},
          {"Se", Nutrient::Se, c.Se},
          {"Zn", Nutrient::Zn, c.Zn},
          {"vitA", Nutrient::VitA, c.vitA},
          {"vitD", Nutrient::VitD, c.vitD},
          {"vitE", Nutrient::VitE, c.vitE}};
}

// A default Feed marks each nutrient and each derived energy with -1 for not given, while its code
// and quantity start at 0. A default Ingredient also uses -1 for its share, its limits and its
// price.
TEST(FeedRecord, UnsetFeedReportsEveryNutrientAsNotGiven) {
  const Feed feed;
  // Only the names and slots of the table are used here, because every slot must read -1 whatever
  // the sample holds.
  for (const auto& f : EnteredFields(Composition{})) EXPECT_EQ(feed.nutrients_[f.nutrient], -1) << f.name;
  EXPECT_EQ(feed.out_tdn_, -1);
  EXPECT_EQ(feed.out_e_lm_, -1);
  EXPECT_EQ(feed.out_e_lg_, -1);
  EXPECT_EQ(feed.cod_alimento_, 0);
  EXPECT_EQ(feed.qtty_, 0);
  EXPECT_TRUE(feed.FeedName().empty());

  const Ingredient ingredient;
  EXPECT_EQ(ingredient.proportion_, -1);
  EXPECT_EQ(ingredient.min_proportion_, -1);
  EXPECT_EQ(ingredient.max_proportion_, -1);
  EXPECT_EQ(ingredient.price_, -1);
}

// SetState stores the 27 profile values and works out TDN, NEm and NEg once, from the ME it is
// given.
TEST(FeedRecord, SetStateStoresEachValueAndDerivesEnergiesFromME) {
  Composition c;
  c.ME = 2.0;
  Feed feed;
  // Code 77 and quantity 1500 go through the same call, so the two getter checks also catch them
  // being swapped.
  testing::SetFeed(feed, 77, 1500, c);
  for (const auto& f : EnteredFields(c)) EXPECT_EQ(feed.nutrients_[f.nutrient], f.expected) << f.name;
  EXPECT_EQ(feed.CodAlimento(), 77);
  EXPECT_EQ(feed.Qtty(), 1500);
  // 2.0 / (0.044 x 0.82); NEm and NEg of ME 2.0 worked out in the NRC tests.
  EXPECT_NEAR(feed.out_tdn_, 55.432372505543, 1e-9);
  EXPECT_NEAR(feed.out_e_lm_, 1.16, 1e-12);
  EXPECT_NEAR(feed.out_e_lg_, 0.5916, 1e-12);

  // The TDN getter follows ME written afterwards; the stored field does not.
  feed.nutrients_[Nutrient::ME] = 2.3452;
  // 2.3452 / (0.044 x 0.82) = 2.3452 / 0.03608 gives exactly 65, well apart from the 55.43 still
  // stored in out_tdn_.
  EXPECT_NEAR(feed.TDN(), 65, 1e-12);
  EXPECT_NEAR(feed.out_tdn_, 55.432372505543, 1e-9);
}

// On an Ingredient, SetState takes a share, a lower limit, an upper limit and a price ahead of the
// profile, and stores each in its own field.
TEST(FeedRecord, IngredientKeepsShareLimitsAndPrice) {
  Ingredient ingredient;
  // A quantity set beforehand does not survive SetState: qtty_ reads 0 afterwards, not 9.
  ingredient.SetQtty(9);
  testing::SetIngredient(ingredient, 12, 35, 10, 60, 0.85, Composition{});
  EXPECT_EQ(ingredient.proportion_, 35);
  EXPECT_EQ(ingredient.min_proportion_, 10);
  EXPECT_EQ(ingredient.max_proportion_, 60);
  EXPECT_EQ(ingredient.price_, 0.85);
  EXPECT_EQ(ingredient.qtty_, 0) << "an ingredient has no quantity of its own";
  for (const auto& f : EnteredFields(Composition{})) {
    EXPECT_EQ(ingredient.nutrients_[f.nutrient], f.expected) << f.name;
  }
}

// SetState refuses a dry matter of 0 by throwing an Exception whose message carries the feed code,
// here 42.
TEST(FeedRecord, IngredientWithoutDryMatterIsRefusedAndLosesItsPrice) {
  Composition c;
  c.MS = 0;
  Ingredient ingredient;
  // try/catch is used instead of EXPECT_THROW because both the message text and the state left
  // behind must be checked.
  try {
    testing::SetIngredient(ingredient, 42, 35, 10, 60, 0.85, c);
    FAIL() << "MS = 0 must be refused";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Alimento 42 está com MS = 0");
  }
  // After the refusal the price reads 0. That is neither the 0.85 passed in nor the -1 of a fresh
  // Ingredient.
  EXPECT_EQ(ingredient.price_, 0);
  EXPECT_EQ(ingredient.proportion_, 35) << "the rest of the state was stored before the check";
}

// Two ingredients: 30 parts with PB 10 and 10 parts with PB 30.
struct TwoIngredientMix : ::testing::Test {
  // The two ingredients differ only in CP, DM, ME, Ca and vitE. Every other nutrient keeps the
  // sample default in both, so its mean must equal that default.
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
    // The shares 30 and 10 sum to 40, not 100, so Update has to divide each by the total share to
    // get its weight.
    testing::AddIngredient(mix, 1, "Milho", 30, 400, a);
    testing::AddIngredient(mix, 2, "Farelo de soja", 10, 800, b);
  }
  FeedMixture mix;
};

TEST_F(TwoIngredientMix, UpdateStoresProportionWeightedMeans) {
  // Mixture fields Update must leave alone.
  mix.nutrients_[Nutrient::K] = 7;
  // Both ingredients hold K 0.61 and Zn 41.5. The markers 7 and 8 cannot come from any mean of
  // those, so the end checks show Update does not write these two nutrients.
  mix.nutrients_[Nutrient::Zn] = 8;
  mix.out_e_lm_ = 9;
  mix.out_e_lg_ = 10;
  mix.proportion_ = 11;
  mix.min_proportion_ = 12;
  mix.max_proportion_ = 13;

  mix.Update();
  // Weights 0.75 and 0.25.
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::CP], 15);
  // DM is 0.75 x 90 + 0.25 x 50 = 67.5 + 12.5 = 80. CP above is 7.5 + 7.5 = 15.
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::DM], 80);
  // ME is 1.8 + 0.7 = 2.5, and the mixture's TDN is derived from that mixed ME.
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::ME], 2.5);
  EXPECT_DOUBLE_EQ(mix.out_tdn_, nrc2000::METoTDN(2.5));
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::Ca], 0.3);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::VitE], 25);
  // Price is weighted like a nutrient: 0.75 x 400 + 0.25 x 800 = 300 + 200 = 500.
  EXPECT_DOUBLE_EQ(mix.price_, 500);
  const Composition same;  // nutrients both ingredients share keep their value
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::EE], same.EE);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::ADIN], same.N_FDA);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::DIP], same.PDR);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::NPN], same.NNP);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::NDF], same.FDN);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::ADF], same.FDA);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::Lignin], same.Lignina);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::VitA], same.vitA);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::VitD], same.vitD);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::P], same.P);

  EXPECT_EQ(mix.nutrients_[Nutrient::K], 7);
  EXPECT_EQ(mix.nutrients_[Nutrient::Zn], 8);
  EXPECT_EQ(mix.out_e_lm_, 9);
  EXPECT_EQ(mix.out_e_lg_, 10);
  EXPECT_EQ(mix.proportion_, 11);
  EXPECT_EQ(mix.min_proportion_, 12);
  EXPECT_EQ(mix.max_proportion_, 13);
}

// The shares 5 and -5 total zero. Update then sets every mixed value and the price to 0 rather
// than dividing by the total.
TEST_F(TwoIngredientMix, ZeroTotalProportionGivesZeroValues) {
  // Only the total matters here; a negative share is accepted as given.
  mix.Ingredients(0).proportion_ = 5;
  mix.Ingredients(1).proportion_ = -5;
  mix.Update();
  EXPECT_EQ(mix.nutrients_[Nutrient::CP], 0);
  EXPECT_EQ(mix.nutrients_[Nutrient::DM], 0);
  EXPECT_EQ(mix.nutrients_[Nutrient::ME], 0);
  EXPECT_EQ(mix.price_, 0);
}

TEST_F(TwoIngredientMix, AValueAnIngredientDoesNotGiveIsNotGivenForTheMixture) {
  // Maize has no selenium or calcium figure (-1); soybean meal has both.
  mix.Ingredients(0).nutrients_[Nutrient::Se] = -1;
  mix.Ingredients(0).nutrients_[Nutrient::Ca] = -1;
  mix.Ingredients(1).nutrients_[Nutrient::Se] = 0.4;
  mix.Update();
  // When one ingredient with a share gives -1, the mixture's value for that nutrient is -1 too.
  EXPECT_EQ(mix.nutrients_[Nutrient::Ca], -1) << "never averaged in as a low content";
  // MixedValue reports the same -1 for selenium, which only maize lacks.
  EXPECT_EQ(mix.MixedValue(Nutrient::Se), -1);
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::CP], 15) << "values both give are still mixed";

  // An ingredient left out of the mixture (no share) does not count.
  mix.Ingredients(0).proportion_ = 0;
  // With maize at share 0, soybean meal's weight is 10 / 10 = 1, so Ca and Se become its own 0.6
  // and 0.4.
  mix.Update();
  EXPECT_DOUBLE_EQ(mix.nutrients_[Nutrient::Ca], 0.6);
  EXPECT_DOUBLE_EQ(mix.MixedValue(Nutrient::Se), 0.4);
}

TEST_F(TwoIngredientMix, RefusedIngredientIsNotAdded) {
  Composition wet;
  wet.MS = 0;
  // AddIngredient raises the same MS = 0 refusal as SetState. The count staying at 2 shows the
  // refused entry is not kept in the list.
  EXPECT_THROW(testing::AddIngredient(mix, 3, "Água", 5, 0, wet), Exception);
  EXPECT_EQ(mix.IngredientCount(), 2);
}

TEST_F(TwoIngredientMix, CopyOntoAnotherMixtureReproducesIngredientsAndValues) {
  mix.Update();
  FeedMixture other;
  testing::AddIngredient(other, 9, "Ureia", 1, 3000, Composition{});
  // The target's single ingredient is dropped, not kept: the count afterwards is the source's 2,
  // not 3.
  other.CopyFeedMix(mix);

  ASSERT_EQ(other.IngredientCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const Ingredient& from = mix.Ingredients(i);
    const Ingredient& to = other.Ingredients(i);
    EXPECT_EQ(to.cod_alimento_, from.cod_alimento_);
    EXPECT_EQ(to.FeedName(), from.FeedName());
    EXPECT_EQ(to.proportion_, from.proportion_);
    EXPECT_EQ(to.min_proportion_, from.min_proportion_);
    EXPECT_EQ(to.max_proportion_, from.max_proportion_);
    EXPECT_EQ(to.price_, from.price_);
    for (const auto& f : EnteredFields(Composition{})) {
      EXPECT_EQ(to.nutrients_[f.nutrient], from.nutrients_[f.nutrient]) << f.name;
    }
  }
  // The mixed values and the price come across exactly as Update left them in the source.
  EXPECT_EQ(other.nutrients_[Nutrient::CP], mix.nutrients_[Nutrient::CP]);
  EXPECT_EQ(other.nutrients_[Nutrient::ME], mix.nutrients_[Nutrient::ME]);
  EXPECT_EQ(other.out_tdn_, mix.out_tdn_);
  EXPECT_EQ(other.price_, mix.price_);
  // The copies are the target's own: changing the source leaves them alone.
  mix.Ingredients(0).nutrients_[Nutrient::CP] = 99;
  // 10 is maize's own CP. The copy still holds it after the source entry is set to 99.
  EXPECT_EQ(other.Ingredients(0).nutrients_[Nutrient::CP], 10);
}

TEST_F(TwoIngredientMix, CopyOntoItselfLeavesItEmpty) {
  mix.Update();
  // Copying a mixture onto itself ends with no ingredients, and CP, DM, ME and price at 0.
  mix.CopyFeedMix(mix);
  EXPECT_EQ(mix.IngredientCount(), 0);
  EXPECT_EQ(mix.nutrients_[Nutrient::CP], 0);
  EXPECT_EQ(mix.nutrients_[Nutrient::DM], 0);
  EXPECT_EQ(mix.nutrients_[Nutrient::ME], 0);
  EXPECT_EQ(mix.price_, 0);
}

// SetSumTo100percent rescales each share to share x 100 / total. When the rescaled shares do not
// sum to 100 in floating point, the first of the largest shares absorbs the difference.
TEST(FeedMixture, SetSumTo100PercentLetsTheLargestShareTakeTheResidue) {
  struct Case {
    std::vector<double> shares;
    int residueTaker;  // -1: no rounding residue
    int twinOfTaker;   // an ingredient with the taker's original share
  };
  // Each case lists the starting shares, which ingredient takes the residue (-1 for none), and an
  // ingredient that started equal to the taker.
  const Case cases[] = {
      {{20, 20, 20}, -1, -1},
      // 100/9 x 3 falls short of 100/3 and the three short shares sum to
      // 1.4e-14 below 100: the first of the equal largest takes it.
      {{3, 3, 3}, 0, 1},
      // The sum overshoots; the first of the two largest gives it back.
      {{1, 2, 2, 1}, 1, 2},
  };
  for (const auto& c : cases) {
    FeedMixture mix;
    double total = 0;
    for (double share : c.shares) {
      testing::AddIngredient(mix, 1, "", share, 0, Composition{});
      total += share;
    }
    mix.SetSumTo100percent();
    double sum = 0;
    for (int i = 0; i < mix.IngredientCount(); ++i) {
      const double share = mix.Ingredients(i).proportion_;
      // Every share, the taker's included, stays within 1e-12 of its exact rescaled value, so the
      // residue is only rounding-sized.
      EXPECT_NEAR(share, c.shares[static_cast<size_t>(i)] * 100 / total, 1e-12);
      sum += share;
    }
    EXPECT_NEAR(sum, 100, 2e-14);
    // The taker ends up unequal to its twin although both started equal, which shows the residue
    // went to it and not to the twin.
    if (c.residueTaker >= 0) {
      EXPECT_NE(mix.Ingredients(c.residueTaker).proportion_,
                mix.Ingredients(c.twinOfTaker).proportion_)
          << "residue on ingredient " << c.residueTaker;
    } else {
      // Without a residue, equal starting shares stay equal: each is 20 x 100 / 60.
      EXPECT_EQ(mix.Ingredients(0).proportion_, mix.Ingredients(1).proportion_);
    }
  }
}

// Shares that already add up to 100, or whose total is zero or negative, come back untouched.
TEST(FeedMixture, SetSumTo100PercentLeavesFullAndNonPositiveSumsAlone) {
  // The last two cases total 0 and -3; no scale factor is taken from them.
  const std::vector<double> cases[] = {{33.3, 33.3, 33.4}, {0.1, 0.2, 99.7}, {0, 0}, {-5, 2}};
  for (const auto& shares : cases) {
    FeedMixture mix;
    for (double share : shares) testing::AddIngredient(mix, 1, "", share, 0, Composition{});
    mix.SetSumTo100percent();
    for (int i = 0; i < mix.IngredientCount(); ++i) {
      const double before = shares[static_cast<size_t>(i)];
      const double after = mix.Ingredients(i).proportion_;
      // memcmp demands the identical bit pattern. EXPECT_EQ would not, since it counts 0 and -0 as
      // equal.
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << before << " became " << after;
    }
  }
}

// Three ingredients, each nutrient with its own value per ingredient.
struct CoefficientMix : ::testing::Test {
  // For ingredient i, k = i + 1. Each nutrient is a distinct multiple or offset of k, so every
  // key's three coefficients differ from one another and from the other keys'.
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
  FeedMixture mix;
  std::vector<Composition> compositions;
};

TEST_F(CoefficientMix, EachKeyDeliversItsNutrientInBothForms) {
  struct Key {
    const char* name;
    Nutrient nutrient;
    // The Composition member holding the value expected for this key's nutrient.
    double Composition::*value;
  };
  const Key keys[] = {
      {"MS", Nutrient::DM, &Composition::MS},    {"ME", Nutrient::ME, &Composition::ME},
      {"PB", Nutrient::CP, &Composition::PB},    {"EE", Nutrient::EE, &Composition::EE},
      {"NDF", Nutrient::NDF, &Composition::FDN}, {"NPN", Nutrient::NPN, &Composition::NNP},
      {"DIP", Nutrient::DIP, &Composition::PDR}, {"Ca", Nutrient::Ca, &Composition::Ca},
      {"P", Nutrient::P, &Composition::P},       {"K", Nutrient::K, &Composition::K},
      {"S", Nutrient::S, &Composition::S},       {"Na", Nutrient::Na, &Composition::Na},
      {"Mg", Nutrient::Mg, &Composition::Mg},    {"Co", Nutrient::Co, &Composition::Co},
      {"Cu", Nutrient::Cu, &Composition::Cu},    {"Fe", Nutrient::Fe, &Composition::Fe},
      {"I", Nutrient::I, &Composition::I},       {"Mn", Nutrient::Mn, &Composition::Mn},
      {"Se", Nutrient::Se, &Composition::Se},    {"Zn", Nutrient::Zn, &Composition::Zn},
  };
  for (const auto& key : keys) {
    // Pre-filled with -7, so any entry GetCoefs fails to write stands out.
    DoubleArray filled(3, -7);
    mix.GetCoefs(key.nutrient, filled);
    // GetCoefs writes into the caller's array; Coefs returns a new one. Both must hold ingredient
    // i's value at index i.
    const DoubleArray fresh = mix.Coefs(key.nutrient);
    ASSERT_EQ(fresh.size(), 3u) << key.name;
    for (size_t i = 0; i < 3; ++i) {
      const double expected = compositions[i].*key.value;
      EXPECT_EQ(filled[i], expected) << key.name << " [" << i << "]";
      EXPECT_EQ(fresh[i], filled[i]) << key.name << " [" << i << "]";
    }
  }
  // TDN is worked out from each ingredient's ME.
  DoubleArray filled(3, -7);
  mix.GetTDNCoefs(filled);
  const DoubleArray fresh = mix.TDNCoefs();
  ASSERT_EQ(fresh.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // For the first ingredient, ME 2.1 gives 2.1 / 0.03608 = 58.20. The tolerance is relative to
    // each expected value.
    const double expected = compositions[i].ME / (0.044 * 0.82);
    EXPECT_NEAR(filled[i], expected, 1e-12 * expected) << "TDN [" << i << "]";
    EXPECT_EQ(fresh[i], filled[i]) << "TDN [" << i << "]";
  }
}

TEST_F(CoefficientMix, TDNFollowsMEWrittenAfterTheIngredientWasSet) {
  mix.Ingredients(1).nutrients_[Nutrient::ME] = 2.3452;
  // TDNCoefs recomputes from the current ME: 2.3452 / 0.03608 = 65.
  EXPECT_NEAR(mix.TDNCoefs()[1], 65, 1e-12);
}

TEST_F(CoefficientMix, CallersArrayIsFilledInPlace) {
  DoubleArray longer(5, -7);
  mix.GetCoefs(Nutrient::Zn, longer);
  // Zn is 14 x k for k = 1, 2, 3. Only the first three entries are written; the caller's extra
  // entries are left as they were.
  EXPECT_EQ(longer, (DoubleArray{14, 28, 42, -7, -7})) << "entries past the ingredients stay";
  DoubleArray shorter;
  // An empty array is grown to the ingredient count before it is filled.
  mix.GetCoefs(Nutrient::Se, shorter);
  ASSERT_EQ(shorter.size(), 3u);
  // The third ingredient's Se is 0.13 x 3 = 0.39.
  EXPECT_DOUBLE_EQ(shorter[2], 0.39);
}

}  // namespace
}  // namespace ostrelina
