#include "models/feed_mixture.h"

#include <cstddef>

#include "common/not_given.h"
#include "models/nrc2000.h"

namespace ostrelina {

T_Ingredient& TFeedMixture::AddIngredient(std::unique_ptr<T_Ingredient> aIngredient) {
  T_Ingredient& added = *aIngredient;
  FIngredientList.push_back(std::move(aIngredient));
  return added;
}

T_Ingredient& TFeedMixture::AddIngredient(
    int codAlimento, const std::string& nomeAlimento, double proportion, double minProportion,
    double maxProportion, double price, double MS, double ME, double EE, double PB, double N_FDA,
    double PDR, double NNP_PDR, double FDN, double FDA, double Lignina, double Ca, double P,
    double K, double S, double Na, double Cl, double Mg, double Co, double Cu, double Fe, double I,
    double Mn, double Se, double Zn, double vitA, double vitD, double vitE) {
  auto ingredient = std::make_unique<T_Ingredient>();
  ingredient->SetFeedName(nomeAlimento);
  ingredient->SetState(codAlimento, proportion, minProportion, maxProportion, price, MS, ME, EE,
                       PB, N_FDA, PDR, NNP_PDR, FDN, FDA, Lignina, Ca, P, K, S, Na, Cl, Mg, Co,
                       Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
  return AddIngredient(std::move(ingredient));
}

void TFeedMixture::CopyFeedMix(const TFeedMixture& aFeedMix) {
  Clear();
  for (int i = 0; i < aFeedMix.IngredientCount(); ++i) {
    const T_Ingredient& s = aFeedMix.Ingredients(i);
    AddIngredient(s.FCodAlimento, s.FFeedName, s.FProportion, s.FMinProportion,
                  s.FMaxProportion, s.FPrice, s.FOutMS, s.FOutME, s.FOutEE, s.FOutPB,
                  s.FOutN_FDA, s.FOutPDR, s.FOutNNP, s.FOutFDN, s.FOutFDA, s.FOutLignina, s.FOutCa,
                  s.FOutP, s.FOutK, s.FOutS, s.FOutNa, s.FOutCl, s.FOutMg, s.FOutCo, s.FOutCu,
                  s.FOutFe, s.FOutI, s.FOutMn, s.FOutSe, s.FOutZn, s.FOutvitA, s.FOutvitD,
                  s.FOutvitE);
  }
  Update();
}

double TFeedMixture::MixedValue(double T_Feed::*field) const {
  double total = 0;
  for (const auto& ingredient : FIngredientList) total += ingredient->FProportion;
  if (total == 0) return 0;
  double value = 0;
  for (const auto& ingredient : FIngredientList) {
    const T_Ingredient& i = *ingredient;
    if (i.FProportion == 0) continue;
    // Averaged in, the mark of a missing figure would pass for a low content.
    if (!IsGiven(i.*field)) return kNotGiven;
    value += i.FProportion / total * (i.*field);
  }
  return value;
}

void TFeedMixture::CalcNutValues(double& MS, double& ME, double& EE, double& PB, double& N_FDA,
                                 double& PDR, double& NNP_PDR, double& FDN, double& FDA,
                                 double& Lignina, double& VitA, double& VitD, double& VitE,
                                 double& Ca, double& P, double& aPrice) const {
  Lignina = MixedValue(&T_Feed::FOutLignina);
  VitA = MixedValue(&T_Feed::FOutvitA);
  VitD = MixedValue(&T_Feed::FOutvitD);
  VitE = MixedValue(&T_Feed::FOutvitE);
  MS = MixedValue(&T_Feed::FOutMS);
  ME = MixedValue(&T_Feed::FOutME);
  EE = MixedValue(&T_Feed::FOutEE);
  PB = MixedValue(&T_Feed::FOutPB);
  N_FDA = MixedValue(&T_Feed::FOutN_FDA);
  PDR = MixedValue(&T_Feed::FOutPDR);
  // Non-protein N that a feed does not give counts as none (natural feeds
  // carry almost none), so the urea of a mixture still shows.
  NNP_PDR = 0;
  double total = 0;
  for (const auto& ingredient : FIngredientList) total += ingredient->FProportion;
  for (const auto& ingredient : FIngredientList) {
    if (total != 0 && ingredient->FProportion != 0 && IsGiven(ingredient->FOutNNP)) {
      NNP_PDR += ingredient->FProportion / total * ingredient->FOutNNP;
    }
  }
  FDN = MixedValue(&T_Feed::FOutFDN);
  FDA = MixedValue(&T_Feed::FOutFDA);
  Ca = MixedValue(&T_Feed::FOutCa);
  P = MixedValue(&T_Feed::FOutP);

  aPrice = 0;
  if (total == 0) return;
  for (const auto& ingredient : FIngredientList) aPrice += ingredient->FProportion / total * ingredient->FPrice;
}

void TFeedMixture::Update() {
  double ms, me, ee, pb, nFda, pdr, nnp, fdn, fda, lignina, vitA, vitD, vitE, ca, p, price;
  CalcNutValues(ms, me, ee, pb, nFda, pdr, nnp, fdn, fda, lignina, vitA, vitD, vitE, ca, p,
                price);
  FOutMS = ms;
  FOutME = me;
  FOutTDN = ComputeIfGiven(nrc2000::METoTDN, me);
  FOutEE = ee;
  FOutPB = pb;
  FOutN_FDA = nFda;
  FOutPDR = pdr;
  FOutNNP = nnp;
  FOutFDN = fdn;
  FOutFDA = fda;
  FOutLignina = lignina;
  FOutvitA = vitA;
  FOutvitD = vitD;
  FOutvitE = vitE;
  FOutCa = ca;
  FOutP = p;
  FPrice = price;
}

void TFeedMixture::SetSumTo100percent() {
  double sum = 0;
  for (const auto& ingredient : FIngredientList) sum += ingredient->FProportion;
  if (sum == 100 || sum <= 0) return;

  const double factor = 100.0 / sum;
  double newSum = 0;
  T_Ingredient* largest = nullptr;
  for (const auto& ingredient : FIngredientList) {
    ingredient->FProportion = factor * ingredient->FProportion;
    newSum += ingredient->FProportion;
    if (!largest || ingredient->FProportion > largest->FProportion) largest = ingredient.get();
  }
  largest->FProportion += 100 - newSum;
}

void TFeedMixture::Fill(TDoubleArray& coefs, Field field) const {
  if (coefs.size() < FIngredientList.size()) coefs.resize(FIngredientList.size());
  for (std::size_t i = 0; i < FIngredientList.size(); ++i) coefs[i] = (*FIngredientList[i]).*field;
}

void TFeedMixture::FillTDN(TDoubleArray& coefs) const {
  if (coefs.size() < FIngredientList.size()) coefs.resize(FIngredientList.size());
  for (std::size_t i = 0; i < FIngredientList.size(); ++i) coefs[i] = FIngredientList[i]->TDN();
}

TDoubleArray TFeedMixture::Fresh(CoefGetter getter) const {
  TDoubleArray coefs(FIngredientList.size());
  (this->*getter)(coefs);
  return coefs;
}

}  // namespace ostrelina
