#pragma once
// `DietWorkbench`: what the formulation workbench shows of the diet being
// edited, worked out without a solver. From the ingredients and their shares
// of the diet's dry matter come the nutrient levels (NutrientLevels), the
// animals of the formulation scenario are simulated on the diet (a feedlot
// with this one ration until their final weight) to give their performance
// and their requirements, and from both the requirement comparison, the
// supplement view and the quantities of a mixer load.

#include <optional>
#include <string>
#include <vector>

#include "optimization/nutrient_levels.h"
#include "workflow/stored_diet.h"

namespace ostrelina {

// One composition column of an ingredient: the ALIMENTO column, its caption
// and the field of the composition it edits.
struct CompositionColumn {
  const char* column;
  const char* caption;
  double FeedComposition::*field;
};
const std::vector<CompositionColumn>& CompositionColumns();

// One nutrient of the levels table against the animals' requirement.
struct ComparisonRow {
  std::string key;    // levels field: "PB", "PDR_MS", ...
  std::string label;  // "PB (% MS)"
  double diet = 0;
  std::optional<double> requirement;
  std::optional<double> difference;  // diet - requirement
};

// How the animals fare on the diet.
struct AnimalPerformance {
  double feedingDays = 0;     // " Tempo de Alimentação (dias)"
  double finalWeight = 0;     // kg
  double dailyGain = 0;       // kg/dia
  double dmIntake = 0;        // kg MS/cab/dia
  double feedingCost = 0;     // R$/cab
  double dmIntakePercentLW = 0;
  double dailyCost = 0;       // R$/cab/dia
  double costPerArroba = -1;  // R$ per arroba of carcass gained; -1 without gain
  double carcassDressing = 0; // % PV
  double asFedIntake = 0;     // kg MO/cab/dia
  double daysPerArroba = -1;
  double caToP = -1;
};

// One row of the supplement view: the content the supplement must have to
// bring the diet to the requirement when it makes up `share` % of the dry
// matter eaten. Not given (empty) when the share is 0 and the diet falls
// short: no supplement can make it up.
struct SupplementRow {
  std::string key, label;
  double content = 0;
  std::optional<double> requirement, difference;
  std::optional<double> amount;
};

class DietWorkbench {
public:
  explicit DietWorkbench(StoredDiet diet);

  const StoredDiet& Diet() const { return diet_; }
  // Replaces the diet (after a save or another diet chosen) and recalculates.
  void SetDiet(StoredDiet diet);

  // Edits of one ingredient; each recalculates. A share outside 0-100 is
  // refused (EDietInput). With `rebalance` the other shares follow so that
  // all keep summing to 100 (the other food with the largest share absorbs
  // the rounding).
  void SetShare(size_t index, double share, bool rebalance = false);
  void SetPrice(size_t index, double pricePerTonneAsFed);
  void SetLimits(size_t index, double minShare, double maxShare);
  // A composition edit holds for this diet until it is saved; a user's own
  // feed then takes it, a standard feed only through a copy.
  void SetContent(size_t index, const CompositionColumn& column, double value);
  void SetInMixer(size_t index, bool inMixer);
  void AddIngredient(DietIngredient ingredient);
  void RemoveIngredient(size_t index);
  void MoveIngredient(size_t from, size_t to);
  // Formulated shares put into the open rows (pending until saved).
  void SetShares(const std::vector<std::pair<int, double>>& feedShares);

  void SetMixerCapacity(double kg);
  double MixerCapacity() const { return mixer_capacity_; }
  void SetSupplement(double sharePercent, double macroFactor, double microFactor);

  // Recomputes everything from the ingredients.
  void Refresh();

  bool Pending() const { return pending_; }
  void MarkSaved() { pending_ = false; }
  double ShareSum() const { return diet_.ShareSum(); }
  // Why the levels or the performance cannot be trusted as they stand
  // (Portuguese), or empty.
  const std::string& Warning() const { return warning_; }

  const NutrientLevels& Levels() const { return levels_; }
  const std::vector<ComparisonRow>& Comparison() const { return comparison_; }
  // The last simulated performance; it stays when the shares stop summing
  // to 100 (PerformanceCurrent() then is false).
  const std::optional<AnimalPerformance>& Performance() const { return performance_; }
  bool PerformanceCurrent() const { return performance_current_; }
  const std::vector<SupplementRow>& Supplement() const { return supplement_; }
  // The content a supplement making up `share` % of the dry matter eaten
  // must have for a diet of `content` to meet `requirement`; 0 when the
  // content times the safety factor (%) already meets it; not given when the
  // share is 0 and the diet falls short.
  static std::optional<double> SupplementAmount(double content, double requirement, double share,
                                                double safetyFactor);

  // As-fed kg of each ingredient in one mixer load (0 for those left out).
  const std::vector<double>& MixerQuantities() const { return mixer_; }
  // kg of dry matter and as fed of each ingredient per head and day, from
  // the simulated intake (0 without one).
  double IngredientDMIntake(size_t index) const;
  double IngredientAsFedIntake(size_t index) const;

private:
  void LoadLevels(bool mixerOnly);
  void Simulate();
  void BuildComparison();
  void BuildSupplement();

  StoredDiet diet_;
  NutrientLevels levels_;
  NutrientLevels mixer_levels_;
  std::vector<ComparisonRow> comparison_;
  std::optional<AnimalPerformance> performance_;
  bool performance_current_ = false;
  // Requirements of the last simulation (% MS, mg/kg), by levels field.
  std::vector<std::pair<std::string, double>> requirements_;
  std::vector<SupplementRow> supplement_;
  std::vector<double> mixer_;
  double mixer_capacity_ = 1000;
  double supplement_share_ = 5, macro_factor_ = 100, micro_factor_ = 100;
  bool pending_ = false;
  std::string warning_;
};

}  // namespace ostrelina
