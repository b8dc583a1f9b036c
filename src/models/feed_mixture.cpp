/*
 * Owns a list of ingredients and folds their proportion-weighted contents and prices into the
 * mixture's own feed record. Appending never recomputes anything. Update, called by CopyFeedMix or
 * by the caller after adding ingredients, refreshes the nutrients, TDN and price from
 * MixedContents and MixedPrice. SetSumTo100percent rescales the shares in place. The coefficient
 * methods give the diet problem one value per ingredient, in list order.
 */
#include "models/feed_mixture.h"

#include <cstddef>

#include "common/not_given.h"
#include "models/nrc2000.h"

namespace ostrelina {

Ingredient& FeedMixture::AddIngredient(std::unique_ptr<Ingredient> ingredient) {
  // The reference is taken before the move, because the unique_ptr is empty afterwards. The
  // ingredient itself stays where it is on the heap, so the reference stays valid until the list
  // is cleared.
  Ingredient& added = *ingredient;
  ingredient_list_.push_back(std::move(ingredient));
  return added;
}

Ingredient& FeedMixture::AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion,
                                          double minProportion, double maxProportion, double price,
                                          const NutrientProfile& contents) {
  auto ingredient = std::make_unique<Ingredient>();
  ingredient->SetFeedName(nomeAlimento);
  // When SetState throws for DM = 0, the local unique_ptr frees the ingredient and the list is
  // left unchanged.
  ingredient->SetState(codAlimento, proportion, minProportion, maxProportion, price, contents);
  return AddIngredient(std::move(ingredient));
}

void FeedMixture::CopyFeedMix(const FeedMixture& feedMix) {
  Clear();
  for (int i = 0; i < feedMix.IngredientCount(); ++i) {
    const Ingredient& s = feedMix.Ingredients(i);
    AddIngredient(s.cod_alimento_, s.feed_name_, s.proportion_, s.min_proportion_, s.max_proportion_, s.price_,
                  s.nutrients_);
  }
  Update();
}

double FeedMixture::MixedValue(Nutrient n) const {
  double total = 0;
  for (const auto& ingredient : ingredient_list_) total += ingredient->proportion_;
  if (total == 0) return 0;
  double value = 0;
  for (const auto& ingredient : ingredient_list_) {
    const Ingredient& i = *ingredient;
    // Zero-share ingredients are skipped before the given check, so their missing figures cannot
    // spoil the mixture.
    if (i.proportion_ == 0) continue;
    // Averaged in, the mark of a missing figure would pass for a low content.
    if (!IsGiven(i.nutrients_[n])) return kNotGiven;
    // Example: shares 60 and 40 with CP 10 and 20 give 0.6*10 + 0.4*20 = 14.
    value += i.proportion_ / total * i.nutrients_[n];
  }
  return value;
}

NutrientProfile FeedMixture::MixedContents() const {
  NutrientProfile mixed;
  for (Nutrient n : {Nutrient::Lignin, Nutrient::VitA, Nutrient::VitD, Nutrient::VitE, Nutrient::DM,
                     Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP, Nutrient::NDF,
                     Nutrient::ADF, Nutrient::Ca, Nutrient::P}) {
    mixed[n] = MixedValue(n);
  }
  // Non-protein N that a feed does not give counts as none (natural feeds
  // carry almost none), so the urea of a mixture still shows.
  double npn = 0;
  double total = 0;
  for (const auto& ingredient : ingredient_list_) total += ingredient->proportion_;
  for (const auto& ingredient : ingredient_list_) {
    const double content = ingredient->nutrients_[Nutrient::NPN];
    // Each NPN term uses the same total as the other contents. With a total of 0, nothing is added
    // and NPN stays 0.
    if (total != 0 && ingredient->proportion_ != 0 && IsGiven(content)) {
      npn += ingredient->proportion_ / total * content;
    }
  }
  mixed[Nutrient::NPN] = npn;
  return mixed;
}

double FeedMixture::MixedPrice() const {
  double total = 0;
  for (const auto& ingredient : ingredient_list_) total += ingredient->proportion_;
  if (total == 0) return 0;
  double price = 0;
  for (const auto& ingredient : ingredient_list_)
    price += ingredient->proportion_ / total * ingredient->price_;
  return price;
}

void FeedMixture::Update() {
  const NutrientProfile mixed = MixedContents();
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA,
                     Nutrient::VitD, Nutrient::VitE, Nutrient::Ca, Nutrient::P}) {
    nutrients_[n] = mixed[n];
  }
  out_tdn_ = ComputeIfGiven(nrc2000::METoTDN, mixed[Nutrient::ME]);
  price_ = MixedPrice();
}

void FeedMixture::SetSumTo100percent() {
  double sum = 0;
  for (const auto& ingredient : ingredient_list_) sum += ingredient->proportion_;
  if (sum == 100 || sum <= 0) return;

  // Example: shares 1, 1 and 1 give a factor of 33.33…, and each becomes 33.33…. Floating rounding
  // may leave the new sum just off 100, and the first share absorbs that gap.
  const double factor = 100.0 / sum;
  double newSum = 0;
  Ingredient* largest = nullptr;
  for (const auto& ingredient : ingredient_list_) {
    ingredient->proportion_ = factor * ingredient->proportion_;
    newSum += ingredient->proportion_;
    if (!largest || ingredient->proportion_ > largest->proportion_) largest = ingredient.get();
  }
  // A positive sum needs at least one ingredient, so largest is never null here.
  largest->proportion_ += 100 - newSum;
}

void FeedMixture::GetCoefs(Nutrient n, DoubleArray& coefs) const {
  if (coefs.size() < ingredient_list_.size()) coefs.resize(ingredient_list_.size());
  for (std::size_t i = 0; i < ingredient_list_.size(); ++i) coefs[i] = ingredient_list_[i]->nutrients_[n];
}

void FeedMixture::GetTDNCoefs(DoubleArray& coefs) const {
  if (coefs.size() < ingredient_list_.size()) coefs.resize(ingredient_list_.size());
  for (std::size_t i = 0; i < ingredient_list_.size(); ++i) coefs[i] = ingredient_list_[i]->TDN();
}

DoubleArray FeedMixture::Coefs(Nutrient n) const {
  // The array is created at full size, so GetCoefs only writes into it and never resizes it.
  DoubleArray coefs(ingredient_list_.size());
  GetCoefs(n, coefs);
  return coefs;
}

DoubleArray FeedMixture::TDNCoefs() const {
  DoubleArray coefs(ingredient_list_.size());
  GetTDNCoefs(coefs);
  return coefs;
}

}  // namespace ostrelina
