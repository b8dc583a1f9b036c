#pragma once
// The least-cost diet as a linear program: choose the share of each candidate
// food in one unit of diet dry matter so that the diet's nutrient contents
// lie between their limits and the dry matter costs least.
//
// The problem keeps the candidate foods (in its feed mixture, which after a
// solve also holds the formulated shares) and 46 limits: minimum and maximum
// of TDN, CP, DM, DIP (% of CP), NDF, NPN (% of DIP), EE, the 13 minerals and
// vitamins A, D, E (stored and reported, never rows). A limit of -1 as a
// minimum or 1e10 as a maximum is "not defined".
//
// Before building a program the checks look at whether the foods offered can
// meet each limit at all (DIP judged in % of each food's CP and NPN in % of
// its DIP, the units of their limits); blocking findings go to StrMandatory
// (and make Validate fail), remarks to StrInformation. Input the program
// cannot be trusted with (negative contents of limited nutrients, unusable
// share limits or prices) is refused there too. Six variants of the
// program come from the same data:
//   1 Validate   plain (rows of undefined limits left out)
//   2 Validate2  plain + 40 penalised slack columns
//   3 Validate3  CP and DIP level columns (DIP limits in % of the diet's CP)
//   4 Validate4  variant 3 + slack columns
//   5 Validate5  DIP level column, DIP limits scaled by the CP minimum
//   6 Validate6  variant 5 + slack columns
// Columns: one per food (named by its code, bounds Min/100..Max/100), then
// the level columns, then the slack columns of the variant. Slack column k
// (0..39) belongs to nutrient k/2: even k is the shortfall of the minimum
// row ("NDTMin"), odd k the excess over the maximum row ("ZnMax").

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "models/feed_mixture.h"
#include "optimization/diet_constraint_type.h"
#include "optimization/lp_problem.h"

namespace ostrelina {

class MinDmcDietProblem : public LpProblem {
public:
  // Number of slack columns of the elastic variants (two per nutrient).
  static constexpr int kSlackCount = 2 * kNutrientConstraintCount;
  // Markers of a limit that is not defined.
  static constexpr double kUndefinedMin = -1;
  static constexpr double kUndefinedMax = 1e10;
  // ID of the total row (sum of the shares = 1).
  static constexpr int kTotalRowID = 2000;

  // Every minimum 0 except DM 1; maxima 100 for TDN, CP, DM, DIP, NDF, NPN
  // and EE, 1000 for minerals and vitamins.
  MinDmcDietProblem();
  ~MinDmcDietProblem() override;

  // Empties both message lists and the foods and sets every limit to "not
  // defined". The two mineral switches keep their values.
  virtual void Clear();

  // Adds a candidate food. Proportion, Min and Max are % of diet DM; PDR
  // arrives as % of PB and NNP_PDR as % of PDR and both are stored in % of
  // DM (DIP = PDR * PB / 100, NPN = NNP_PDR * DIP / 100). An ingredient with
  // MS = 0 is refused by the feed mixture (its error passes on).
  void AddIngredient(int CodAlimento, const std::string& NomeAlimento, double Proportion, double Min,
                     double Max, double Price, const NutrientProfile& contents);

  // Copies the other problem's foods, validity flag, switches and all 46
  // limits (not its rows or columns).
  void MirrorDMCDProblem(const MinDmcDietProblem& minDMCDietProblem);

  // Column builders of the variants.
  void AddPBPDRVariables();
  void AddPDRVariables();
  void AddElasticityVariables();

  // Run the checks, then build the objective and rows of variant 1..6 on an
  // empty (Reset) problem. False when the checks found a blocking problem
  // (reasons in StrMandatory) or building failed.
  bool Validate();
  bool Validate2();
  bool Validate3();
  bool Validate4();
  bool Validate5();
  bool Validate6();
  // Builds variant 1..6 by number; false for any other number.
  bool ValidateVariant(int variant);

  // The feasibility checks alone: empties and refills both lists; true when
  // nothing blocks.
  bool PreCheck();

  // Raises "Problema de formulação de dietas não definido" when the program
  // is not valid, otherwise shows its text.
  void ShowProblem() const;

  // Slack column names and the message for an unmet one.
  static std::string SlackName(int k);
  static std::string UnmetLimitMessage(int k);

  // Limits by nutrient (TDN..Zn); other types read as undefined and are
  // ignored when set. Setting clears LPValid.
  double MinLimit(DietConstraintType t) const;
  double MaxLimit(DietConstraintType t) const;
  void SetMinLimit(DietConstraintType t, double value);
  void SetMaxLimit(DietConstraintType t, double value);

  // Named limits.
  double MinTDN() const { return MinLimit(ctTDN); }
  double MaxTDN() const { return MaxLimit(ctTDN); }
  double MinCP() const { return MinLimit(ctCP); }
  double MaxCP() const { return MaxLimit(ctCP); }
  double MinDM() const { return MinLimit(ctDM); }
  double MaxDM() const { return MaxLimit(ctDM); }
  double MinDIP() const { return MinLimit(ctDIP); }
  double MaxDIP() const { return MaxLimit(ctDIP); }
  double MinNDF() const { return MinLimit(ctNDF); }
  double MaxNDF() const { return MaxLimit(ctNDF); }
  double MinNPN() const { return MinLimit(ctNNP); }
  double MaxNPN() const { return MaxLimit(ctNNP); }
  double MinEE() const { return MinLimit(ctEE); }
  double MaxEE() const { return MaxLimit(ctEE); }
  double MinCa() const { return MinLimit(ctCa); }
  double MaxCa() const { return MaxLimit(ctCa); }
  double MinP() const { return MinLimit(ctP); }
  double MaxP() const { return MaxLimit(ctP); }
  double MinK() const { return MinLimit(ctK); }
  double MaxK() const { return MaxLimit(ctK); }
  double MinS() const { return MinLimit(ctS); }
  double MaxS() const { return MaxLimit(ctS); }
  double MinNa() const { return MinLimit(ctNa); }
  double MaxNa() const { return MaxLimit(ctNa); }
  double MinMg() const { return MinLimit(ctMg); }
  double MaxMg() const { return MaxLimit(ctMg); }
  double MinCo() const { return MinLimit(ctCo); }
  double MaxCo() const { return MaxLimit(ctCo); }
  double MinCu() const { return MinLimit(ctCu); }
  double MaxCu() const { return MaxLimit(ctCu); }
  double MinFe() const { return MinLimit(ctFe); }
  double MaxFe() const { return MaxLimit(ctFe); }
  double MinI() const { return MinLimit(ctI); }
  double MaxI() const { return MaxLimit(ctI); }
  double MinMn() const { return MinLimit(ctMn); }
  double MaxMn() const { return MaxLimit(ctMn); }
  double MinSe() const { return MinLimit(ctSe); }
  double MaxSe() const { return MaxLimit(ctSe); }
  double MinZn() const { return MinLimit(ctZn); }
  double MaxZn() const { return MaxLimit(ctZn); }
  double MinVitA() const { return min_vit_a_; }
  double MaxVitA() const { return max_vit_a_; }
  double MinVitD() const { return min_vit_d_; }
  double MaxVitD() const { return max_vit_d_; }
  double MinVitE() const { return min_vit_e_; }
  double MaxVitE() const { return max_vit_e_; }

  void SetMinTDN(double v) { SetMinLimit(ctTDN, v); }
  void SetMaxTDN(double v) { SetMaxLimit(ctTDN, v); }
  void SetMinCP(double v) { SetMinLimit(ctCP, v); }
  void SetMaxCP(double v) { SetMaxLimit(ctCP, v); }
  void SetMinDM(double v) { SetMinLimit(ctDM, v); }
  void SetMaxDM(double v) { SetMaxLimit(ctDM, v); }
  void SetMinDIP(double v) { SetMinLimit(ctDIP, v); }
  void SetMaxDIP(double v) { SetMaxLimit(ctDIP, v); }
  void SetMinNDF(double v) { SetMinLimit(ctNDF, v); }
  void SetMaxNDF(double v) { SetMaxLimit(ctNDF, v); }
  void SetMinNPN(double v) { SetMinLimit(ctNNP, v); }
  void SetMaxNPN(double v) { SetMaxLimit(ctNNP, v); }
  void SetMinEE(double v) { SetMinLimit(ctEE, v); }
  void SetMaxEE(double v) { SetMaxLimit(ctEE, v); }
  void SetMinCa(double v) { SetMinLimit(ctCa, v); }
  void SetMaxCa(double v) { SetMaxLimit(ctCa, v); }
  void SetMinP(double v) { SetMinLimit(ctP, v); }
  void SetMaxP(double v) { SetMaxLimit(ctP, v); }
  void SetMinK(double v) { SetMinLimit(ctK, v); }
  void SetMaxK(double v) { SetMaxLimit(ctK, v); }
  void SetMinS(double v) { SetMinLimit(ctS, v); }
  void SetMaxS(double v) { SetMaxLimit(ctS, v); }
  void SetMinNa(double v) { SetMinLimit(ctNa, v); }
  void SetMaxNa(double v) { SetMaxLimit(ctNa, v); }
  void SetMinMg(double v) { SetMinLimit(ctMg, v); }
  void SetMaxMg(double v) { SetMaxLimit(ctMg, v); }
  void SetMinCo(double v) { SetMinLimit(ctCo, v); }
  void SetMaxCo(double v) { SetMaxLimit(ctCo, v); }
  void SetMinCu(double v) { SetMinLimit(ctCu, v); }
  void SetMaxCu(double v) { SetMaxLimit(ctCu, v); }
  void SetMinFe(double v) { SetMinLimit(ctFe, v); }
  void SetMaxFe(double v) { SetMaxLimit(ctFe, v); }
  void SetMinI(double v) { SetMinLimit(ctI, v); }
  void SetMaxI(double v) { SetMaxLimit(ctI, v); }
  void SetMinMn(double v) { SetMinLimit(ctMn, v); }
  void SetMaxMn(double v) { SetMaxLimit(ctMn, v); }
  void SetMinSe(double v) { SetMinLimit(ctSe, v); }
  void SetMaxSe(double v) { SetMaxLimit(ctSe, v); }
  void SetMinZn(double v) { SetMinLimit(ctZn, v); }
  void SetMaxZn(double v) { SetMaxLimit(ctZn, v); }
  void SetMinVitA(double v);
  void SetMaxVitA(double v);
  void SetMinVitD(double v);
  void SetMaxVitD(double v);
  void SetMinVitE(double v);
  void SetMaxVitE(double v);

  bool MicromineralsConstrained() const { return microminerals_constrained_; }
  void SetMicromineralsConstrained(bool value);
  bool MacromineralsConstrained() const { return macrominerals_constrained_; }
  void SetMacromineralsConstrained(bool value);

  bool LPValid() const { return lp_valid_; }
  int IngredientCount() const { return feed_mix_->IngredientCount(); }
  FeedMixture& FeedMix() { return *feed_mix_; }
  const FeedMixture& FeedMix() const { return *feed_mix_; }

  // Blocking findings of the last checks, and remarks.
  const std::vector<std::string>& StrMandatory() const { return str_mandatory_; }
  const std::vector<std::string>& StrInformation() const { return str_information_; }

  // The formulated diet's composition, read from the feed mixture. The
  // mixture's K, S, Na, Mg, Cl and micro minerals are worked out from the
  // shares here (the mixture itself only mixes the major nutrients).
  double SolutionTDN() const;
  double SolutionContent(Nutrient n) const;
  // Both return the mixture's price (per unit of DM).
  double SolutionDMCost() const;
  double SolutionOMCost() const;
  // The diet's content of a nutrient (TDN..Zn), in the units of the limits
  // except DIP and NPN, which are % of DM.
  double SolutionNutrient(DietConstraintType t) const;

  // Stores in the mixture's own fields the share-weighted means of the
  // values its Update leaves alone (K, S, Na, Cl, Mg and the micro
  // minerals), so that readers of the mixture see the whole composition.
  static void MixRemainingNutrients(FeedMixture& mix);

protected:
  // Every food's content of a nutrient (TDN..Zn) as the feed mixture reports
  // it (DIP and NPN in % of DM), into a reused array.
  void NutrientCoefs(DietConstraintType t, DoubleArray& coefs) const;

  std::vector<std::string> str_mandatory_;
  std::vector<std::string> str_information_;

private:
  // The foods' contents in the units of the nutrient's limits: as
  // NutrientCoefs, except DIP in % of the food's CP and NPN in % of its DIP.
  void LimitBasisContents(DietConstraintType t, DoubleArray& contents) const;
  void CheckNutrientLimits(DietConstraintType t);
  void CheckFoods();
  bool BuildVariant(int variant);
  void AddNutrientRow(DietConstraintType t, char sense, double rhs, int variant);
  void AddTotalRow();
  void AddLevelRow(DietConstraintType levelType, int variant);
  int ColumnCount(int variant) const;
  int SlackStart(int variant) const;

  bool lp_valid_ = false;
  bool microminerals_constrained_ = false;
  bool macrominerals_constrained_ = false;
  std::array<double, kNutrientConstraintCount> min_{};
  std::array<double, kNutrientConstraintCount> max_{};
  double min_vit_a_ = 0, max_vit_a_ = 1000;
  double min_vit_d_ = 0, max_vit_d_ = 1000;
  double min_vit_e_ = 0, max_vit_e_ = 1000;
  std::unique_ptr<FeedMixture> feed_mix_;
  // Reused row buffers while a program is built.
  DoubleArray row_buf_;
  DoubleArray coef_buf_;
};

}  // namespace ostrelina
