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
using TDoubleArray = std::vector<double>;

class TFeedMixture : public T_Ingredient {
public:
  TFeedMixture() = default;
  TFeedMixture(const TFeedMixture&) = delete;
  TFeedMixture& operator=(const TFeedMixture&) = delete;

  // Removes and frees every ingredient.
  void Clear() { FIngredientList.clear(); }

  // Appends an ingredient; the mixture takes ownership. The mixed values are
  // not recomputed (call Update).
  T_Ingredient& AddIngredient(std::unique_ptr<T_Ingredient> aIngredient);
  // Creates, names and sets an ingredient and appends it. An ingredient the
  // ingredient itself refuses (MS = 0) is not added and its error passes on.
  T_Ingredient& AddIngredient(int codAlimento, const std::string& nomeAlimento,
                              double proportion, double minProportion, double maxProportion,
                              double price, double MS, double ME, double EE, double PB,
                              double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                              double Lignina, double Ca, double P, double K, double S, double Na,
                              double Cl, double Mg, double Co, double Cu, double Fe, double I,
                              double Mn, double Se, double Zn, double vitA, double vitD,
                              double vitE);

  int IngredientCount() const { return static_cast<int>(FIngredientList.size()); }
  T_Ingredient& Ingredients(int index) const {
    return *FIngredientList.at(static_cast<size_t>(index));
  }

  // Replaces the ingredients with copies of aFeedMix's and updates the mixed
  // values. The target is cleared first, so copying a mixture onto itself
  // leaves it empty.
  void CopyFeedMix(const TFeedMixture& aFeedMix);

  // Proportion-weighted mean of one value of the ingredients; 0 when the
  // proportions add up to exactly 0. A value that an ingredient in the mixture
  // (share above 0) does not give is not given for the mixture (kNotGiven).
  double MixedValue(double T_Feed::*field) const;

  // Proportion-weighted means of the ingredients' values, as MixedValue; all
  // 0 when the proportions add up to exactly 0. The proportions need not add
  // to 100. The price is a plain weighted mean.
  void CalcNutValues(double& MS, double& ME, double& EE, double& PB, double& N_FDA, double& PDR,
                     double& NNP_PDR, double& FDN, double& FDA, double& Lignina, double& VitA,
                     double& VitD, double& VitE, double& Ca, double& P, double& aPrice) const;
  // Stores the weighted means in the mixture's own fields (and TDN from ME).
  // The other minerals, NEm, NEg, the mixture's own share and limits are left
  // as they are.
  void Update();

  // Rescales the proportions so that they add up to 100; the largest one
  // (the first among equals) absorbs the rounding residue. A sum of exactly
  // 100, or one that is not positive, is left alone.
  void SetSumTo100percent();

  // Coefficients for the diet problem. Get<X>Coef writes into the caller's
  // array (grown to IngredientCount when it is shorter; entries past it are
  // left alone); <X>Coefs returns a new array of IngredientCount values.
  void GetMSCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutMS); }
  void GetMECoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutME); }
  void GetNDTCoef(TDoubleArray& coefs) const { FillTDN(coefs); }
  void GetTDNCoef(TDoubleArray& coefs) const { FillTDN(coefs); }
  void GetPBCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutPB); }
  void GetEECoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutEE); }
  void GetNDFCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutFDN); }
  void GetNPNCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutNNP); }
  void GetDIPCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutPDR); }
  void GetCaCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutCa); }
  void GetPCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutP); }
  void GetKCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutK); }
  void GetSCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutS); }
  void GetNaCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutNa); }
  void GetMgCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutMg); }
  void GetCoCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutCo); }
  void GetCuCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutCu); }
  void GetFeCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutFe); }
  void GetICoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutI); }
  void GetMnCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutMn); }
  void GetSeCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutSe); }
  void GetZnCoef(TDoubleArray& coefs) const { Fill(coefs, &T_Feed::FOutZn); }

  TDoubleArray MSCoefs() const { return Fresh(&TFeedMixture::GetMSCoef); }
  TDoubleArray MECoefs() const { return Fresh(&TFeedMixture::GetMECoef); }
  TDoubleArray NDTCoefs() const { return Fresh(&TFeedMixture::GetNDTCoef); }
  TDoubleArray TDNCoefs() const { return Fresh(&TFeedMixture::GetTDNCoef); }
  TDoubleArray PBCoefs() const { return Fresh(&TFeedMixture::GetPBCoef); }
  TDoubleArray EECoefs() const { return Fresh(&TFeedMixture::GetEECoef); }
  TDoubleArray NDFCoefs() const { return Fresh(&TFeedMixture::GetNDFCoef); }
  TDoubleArray NPNCoefs() const { return Fresh(&TFeedMixture::GetNPNCoef); }
  TDoubleArray DIPCoefs() const { return Fresh(&TFeedMixture::GetDIPCoef); }
  TDoubleArray CaCoefs() const { return Fresh(&TFeedMixture::GetCaCoef); }
  TDoubleArray PCoefs() const { return Fresh(&TFeedMixture::GetPCoef); }
  TDoubleArray KCoefs() const { return Fresh(&TFeedMixture::GetKCoef); }
  TDoubleArray SCoefs() const { return Fresh(&TFeedMixture::GetSCoef); }
  TDoubleArray NaCoefs() const { return Fresh(&TFeedMixture::GetNaCoef); }
  TDoubleArray MgCoefs() const { return Fresh(&TFeedMixture::GetMgCoef); }
  TDoubleArray CoCoefs() const { return Fresh(&TFeedMixture::GetCoCoef); }
  TDoubleArray CuCoefs() const { return Fresh(&TFeedMixture::GetCuCoef); }
  TDoubleArray FeCoefs() const { return Fresh(&TFeedMixture::GetFeCoef); }
  TDoubleArray ICoefs() const { return Fresh(&TFeedMixture::GetICoef); }
  TDoubleArray MnCoefs() const { return Fresh(&TFeedMixture::GetMnCoef); }
  TDoubleArray SeCoefs() const { return Fresh(&TFeedMixture::GetSeCoef); }
  TDoubleArray ZnCoefs() const { return Fresh(&TFeedMixture::GetZnCoef); }

private:
  using Field = double T_Feed::*;
  using CoefGetter = void (TFeedMixture::*)(TDoubleArray&) const;

  void Fill(TDoubleArray& coefs, Field field) const;
  // TDN from each ingredient's ME, worked out on every call.
  void FillTDN(TDoubleArray& coefs) const;
  TDoubleArray Fresh(CoefGetter getter) const;

  std::vector<std::unique_ptr<T_Ingredient>> FIngredientList;
};

}  // namespace ostrelina
