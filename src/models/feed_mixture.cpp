#include "models/feed_mixture.h"

#include <cstddef>

#include "common/not_given.h"
#include "models/nrc2000.h"

namespace ostrelina {

Ingredient& FeedMixture::AddIngredient(std::unique_ptr<Ingredient> aIngredient) {
  Ingredient& added = *aIngredient;
  FIngredientList.push_back(std::move(aIngredient));
  return added;
}

Ingredient& FeedMixture::AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion,
                                          double minProportion, double maxProportion, double price,
                                          const NutrientProfile& contents) {
  auto ingredient = std::make_unique<Ingredient>();
  ingredient->SetFeedName(nomeAlimento);
  ingredient->SetState(codAlimento, proportion, minProportion, maxProportion, price, contents);
  return AddIngredient(std::move(ingredient));
}

void FeedMixture::CopyFeedMix(const FeedMixture& aFeedMix) {
  Clear();
  for (int i = 0; i < aFeedMix.IngredientCount(); ++i) {
    const Ingredient& s = aFeedMix.Ingredients(i);
    AddIngredient(s.FCodAlimento, s.FFeedName, s.FProportion, s.FMinProportion, s.FMaxProportion, s.FPrice,
                  s.FNutrients);
  }
  Update();
}

double FeedMixture::MixedValue(Nutrient n) const {
  double total = 0;
  for (const auto& ingredient : FIngredientList) total += ingredient->FProportion;
  if (total == 0) return 0;
  double value = 0;
  for (const auto& ingredient : FIngredientList) {
    const Ingredient& i = *ingredient;
    if (i.FProportion == 0) continue;
    // Averaged in, the mark of a missing figure would pass for a low content.
    if (!IsGiven(i.FNutrients[n])) return kNotGiven;
    value += i.FProportion / total * i.FNutrients[n];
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
  for (const auto& ingredient : FIngredientList) total += ingredient->FProportion;
  for (const auto& ingredient : FIngredientList) {
    const double content = ingredient->FNutrients[Nutrient::NPN];
    if (total != 0 && ingredient->FProportion != 0 && IsGiven(content)) {
      npn += ingredient->FProportion / total * content;
    }
  }
  mixed[Nutrient::NPN] = npn;
  return mixed;
}

double FeedMixture::MixedPrice() const {
  double total = 0;
  for (const auto& ingredient : FIngredientList) total += ingredient->FProportion;
  if (total == 0) return 0;
  double price = 0;
  for (const auto& ingredient : FIngredientList)
    price += ingredient->FProportion / total * ingredient->FPrice;
  return price;
}

void FeedMixture::Update() {
  const NutrientProfile mixed = MixedContents();
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA,
                     Nutrient::VitD, Nutrient::VitE, Nutrient::Ca, Nutrient::P}) {
    FNutrients[n] = mixed[n];
  }
  FOutTDN = ComputeIfGiven(nrc2000::METoTDN, mixed[Nutrient::ME]);
  FPrice = MixedPrice();
}

void FeedMixture::SetSumTo100percent() {
  double sum = 0;
  for (const auto& ingredient : FIngredientList) sum += ingredient->FProportion;
  if (sum == 100 || sum <= 0) return;

  const double factor = 100.0 / sum;
  double newSum = 0;
  Ingredient* largest = nullptr;
  for (const auto& ingredient : FIngredientList) {
    ingredient->FProportion = factor * ingredient->FProportion;
    newSum += ingredient->FProportion;
    if (!largest || ingredient->FProportion > largest->FProportion) largest = ingredient.get();
  }
  largest->FProportion += 100 - newSum;
}

void FeedMixture::GetCoefs(Nutrient n, DoubleArray& coefs) const {
  if (coefs.size() < FIngredientList.size()) coefs.resize(FIngredientList.size());
  for (std::size_t i = 0; i < FIngredientList.size(); ++i) coefs[i] = FIngredientList[i]->FNutrients[n];
}

void FeedMixture::GetTDNCoefs(DoubleArray& coefs) const {
  if (coefs.size() < FIngredientList.size()) coefs.resize(FIngredientList.size());
  for (std::size_t i = 0; i < FIngredientList.size(); ++i) coefs[i] = FIngredientList[i]->TDN();
}

DoubleArray FeedMixture::Coefs(Nutrient n) const {
  DoubleArray coefs(FIngredientList.size());
  GetCoefs(n, coefs);
  return coefs;
}

DoubleArray FeedMixture::TDNCoefs() const {
  DoubleArray coefs(FIngredientList.size());
  GetTDNCoefs(coefs);
  return coefs;
}

}  // namespace ostrelina
