#pragma once
// A feed mixture: an ingredient made of other ingredients. Its composition is
// the proportion-weighted mean of theirs, and it hands the least-cost diet
// problem one coefficient per ingredient for each nutrient it constrains.

#include <memory>
#include <string>
#include <vector>

#include "models/feed.h"

namespace ostrelina {

// Per-ingredient values, index 0 to n-1 in ingredient order.
using DoubleArray = std::vector<double>;

class FeedMixture : public Ingredient {
public:
  FeedMixture() = default;
  FeedMixture(const FeedMixture&) = delete;
  FeedMixture& operator=(const FeedMixture&) = delete;

  // Removes and frees every ingredient.
  void Clear() { ingredient_list_.clear(); }

  // Appends an ingredient; the mixture takes ownership. The mixed values are
  // not recomputed (call Update).
  Ingredient& AddIngredient(std::unique_ptr<Ingredient> ingredient);
  // Creates, names and sets an ingredient and appends it. An ingredient the
  // ingredient itself refuses (DM = 0) is not added and its error passes on.
  Ingredient& AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion,
                              double minProportion, double maxProportion, double price,
                              const NutrientProfile& contents);

  int IngredientCount() const { return static_cast<int>(ingredient_list_.size()); }
  Ingredient& Ingredients(int index) const {
    return *ingredient_list_.at(static_cast<size_t>(index));
  }

  // Replaces the ingredients with copies of feedMix's and updates the mixed
  // values. The target is cleared first, so copying a mixture onto itself
  // leaves it empty.
  void CopyFeedMix(const FeedMixture& feedMix);

  // Proportion-weighted mean of one value of the ingredients; 0 when the
  // proportions add up to exactly 0. A value that an ingredient in the mixture
  // (share above 0) does not give is not given for the mixture (kNotGiven).
  double MixedValue(Nutrient n) const;

  // Proportion-weighted means of the contents the mixture mixes (DM, ME,
  // EE, CP, ADIN, DIP, NPN, NDF, ADF, lignin, Ca, P and the vitamins), as
  // MixedValue; all 0 when the proportions add up to exactly 0. NPN that an
  // ingredient does not give counts as none. The other contents are left not
  // given. The proportions need not add to 100.
  NutrientProfile MixedContents() const;
  // Plain proportion-weighted mean of the ingredients' prices.
  double MixedPrice() const;
  // Stores the mixed contents, TDN from ME and the price in the mixture's own
  // fields. The other minerals, NEm, NEg, the mixture's own share and limits
  // are left as they are.
  void Update();

  // Rescales the proportions so that they add up to 100; the largest one
  // (the first among equals) absorbs the rounding residue. A sum of exactly
  // 100, or one that is not positive, is left alone.
  void SetSumTo100percent();

  // Coefficients for the diet problem: every ingredient's content of one
  // nutrient, or its TDN worked out from its ME on every call. The Get forms
  // write into the caller's array (grown to IngredientCount when it is
  // shorter; entries past it are left alone); the others return a new array
  // of IngredientCount values.
  void GetCoefs(Nutrient n, DoubleArray& coefs) const;
  void GetTDNCoefs(DoubleArray& coefs) const;
  DoubleArray Coefs(Nutrient n) const;
  DoubleArray TDNCoefs() const;

private:
  std::vector<std::unique_ptr<Ingredient>> ingredient_list_;
};

}  // namespace ostrelina
