/*
 * Works out, without a solver, what the formulation workbench shows for the diet being edited.
 * Each edit changes `diet_`, and most edits also mark it pending and call Refresh. Refresh
 * rebuilds the nutrient levels twice, once for the whole diet and once for the mixer-only
 * ingredients. It then sets the mixer quantities and the warning, and runs a feedlot simulation
 * when the shares sum to about 100. Order matters in Refresh: Simulate fills `requirements_`,
 * BuildComparison reads them, and BuildSupplement reads the comparison rows.
 */
#include "workflow/diet_workbench.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/currency.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/economics.h"
#include "models/mob_model.h"
#include "models/nrc2000.h"
#include "scenario/growing_finishing_model.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_setup.h"
#include "workflow/diet_store.h"

namespace ostrelina {
namespace {

// Feedlot rations at or below this TDN (% DM) are not simulated: the
// animals could not live on them alone.
constexpr double kMinSimulatedTdn = 40;
// Longest simulated feeding period, days.
constexpr double kMaxFeedingDays = 10000;
// Kilograms of carcass in one arroba; turns carcass gain into arrobas for the cost and days per
// arroba.
constexpr double kArrobaKg = 15;

// Formats a number for the Portuguese warnings through the current number format.
std::string Num(double v) { return NumberFormat::Current().Number(v, 15, 2); }

// The levels shown, in order: field, caption, and how to read the diet's
// value and which composition field feeds it (to tell a level that is not
// given).
struct LevelDef {
  const char* key;
  const char* label;
  // Getter that reads this level from the computed diet levels.
  double (NutrientLevels::*diet)() const;
  // Composition field checked for the -1 "not given" marker in BuildComparison; both PDR rows
  // check `dip`.
  double FeedComposition::*source;
};
// Function-local static, so the table is built once on first use and shared by every workbench.
const std::vector<LevelDef>& LevelDefs() {
  static const std::vector<LevelDef> defs = {
      {"MS", "MS (% MO)", &NutrientLevels::MS, &FeedComposition::dm},
      {"NDT", "NDT (% MS)", &NutrientLevels::NDT, &FeedComposition::tdn},
      {"EE", "EE (% MS)", &NutrientLevels::EE, &FeedComposition::ee},
      {"PB", "PB (% MS)", &NutrientLevels::PB, &FeedComposition::cp},
      {"PDR_MS", "PDR na MS (%)", &NutrientLevels::PdrMs, &FeedComposition::dip},
      {"PDR_PB", "PDR (% da PB)", &NutrientLevels::PdrPb, &FeedComposition::dip},
      {"NNP_PDR", "NNP (% da PDR)", &NutrientLevels::NnpPdr, &FeedComposition::npn},
      {"NFDA", "N-FDA (% da PB)", &NutrientLevels::NFda, &FeedComposition::nAdf},
      {"FDN", "FDN (% MS)", &NutrientLevels::FDN, &FeedComposition::ndf},
      {"FDA", "FDA (% MS)", &NutrientLevels::FDA, &FeedComposition::adf},
      {"LIGNINA", "Lignina (% MS)", &NutrientLevels::Lignina, &FeedComposition::lignin},
      {"CA", "Ca (% MS)", &NutrientLevels::Ca, &FeedComposition::ca},
      {"P", "P (% MS)", &NutrientLevels::P, &FeedComposition::p},
      {"K", "K (% MS)", &NutrientLevels::K, &FeedComposition::k},
      {"S", "S (% MS)", &NutrientLevels::S, &FeedComposition::s},
      {"NA", "Na (% MS)", &NutrientLevels::Na, &FeedComposition::na},
      {"CL", "Cl (% MS)", &NutrientLevels::Cl, &FeedComposition::cl},
      {"MG", "Mg (% MS)", &NutrientLevels::Mg, &FeedComposition::mg},
      {"CO", "Co (mg/kg MS)", &NutrientLevels::Co, &FeedComposition::co},
      {"CU", "Cu (mg/kg MS)", &NutrientLevels::Cu, &FeedComposition::cu},
      {"FE", "Fe (mg/kg MS)", &NutrientLevels::Fe, &FeedComposition::fe},
      {"I", "I (mg/kg MS)", &NutrientLevels::I, &FeedComposition::i},
      {"MN", "Mn (mg/kg MS)", &NutrientLevels::Mn, &FeedComposition::mn},
      {"SE", "Se (mg/kg MS)", &NutrientLevels::Se, &FeedComposition::se},
      {"ZN", "Zn (mg/kg MS)", &NutrientLevels::Zn, &FeedComposition::zn},
      {"VITAMINA_A", "Vitamina A (UI/kg MS)", &NutrientLevels::VitaminaA, &FeedComposition::vitA},
      {"VITAMINA_D", "Vitamina D (UI/kg MS)", &NutrientLevels::VitaminaD, &FeedComposition::vitD},
      {"VITAMINA_E", "Vitamina E (UI/kg MS)", &NutrientLevels::VitaminaE, &FeedComposition::vitE},
  };
  return defs;
}

// The fields of the supplement view, in order; the first two are protein,
// then six macro and seven micro minerals.
constexpr const char* kSupplementFields[] = {"PB", "PDR_PB", "CA", "P",  "K",  "S",  "NA", "MG",
                                             "CO", "CU",     "FE", "I",  "MN", "SE", "ZN"};

// Turns a negative content, such as the -1 that SetContent accepts as "not given", into 0, so it
// adds nothing to the levels.
double Given(double v) { return v < 0 ? 0 : v; }

}  // namespace

// The editable composition columns that SetContent receives: column id, caption and the field
// written.
const std::vector<CompositionColumn>& CompositionColumns() {
  static const std::vector<CompositionColumn> columns = {
      {"MS", "MS (%)", &FeedComposition::dm},           {"NDT", "NDT", &FeedComposition::tdn},
      {"EE", "EE", &FeedComposition::ee},               {"PB", "PB", &FeedComposition::cp},
      {"N_FDA", "N-FDA (% da PB)", &FeedComposition::nAdf}, {"PDR", "PDR (% da PB)", &FeedComposition::dip},
      {"NNP", "NNP (% da PDR)", &FeedComposition::npn}, {"I_FIBRA", "FDN", &FeedComposition::ndf},
      {"FDA", "FDA", &FeedComposition::adf},             {"LIGNINA", "Lignina", &FeedComposition::lignin},
      {"CA", "Ca", &FeedComposition::ca},                {"P", "P", &FeedComposition::p},
      {"K", "K", &FeedComposition::k},                   {"S", "S", &FeedComposition::s},
      {"NA", "Na", &FeedComposition::na},                {"CL", "Cl", &FeedComposition::cl},
      {"MG", "Mg", &FeedComposition::mg},                {"CO", "Co", &FeedComposition::co},
      {"CU", "Cu", &FeedComposition::cu},                {"FE", "Fe", &FeedComposition::fe},
      {"I", "I", &FeedComposition::i},                   {"MN", "Mn", &FeedComposition::mn},
      {"SE", "Se", &FeedComposition::se},                {"ZN", "Zn", &FeedComposition::zn},
      {"VITAMINA_A", "Vit. A", &FeedComposition::vitA},  {"VITAMINA_D", "Vit. D", &FeedComposition::vitD},
      {"VITAMINA_E", "Vit. E", &FeedComposition::vitE}};
  return columns;
}

// Refreshes at once so that levels, warning and performance are ready before any getter is called.
DietWorkbench::DietWorkbench(StoredDiet diet) : diet_(std::move(diet)) { Refresh(); }

// Clearing the old performance and requirements keeps the previous diet's results from showing
// when the new diet cannot be simulated.
void DietWorkbench::SetDiet(StoredDiet diet) {
  diet_ = std::move(diet);
  pending_ = false;
  performance_.reset();
  requirements_.clear();
  Refresh();
}

void DietWorkbench::SetShare(size_t index, double share, bool rebalance) {
  DietIngredient& ingredient = diet_.ingredients.at(index);
  // Written as a negated range test so that NaN is refused as well.
  if (!(share >= 0 && share <= 100)) {
    throw EDietInput("A proporção de \"" + ingredient.name.toStdString() + "\" deve estar entre 0 e 100 %.");
  }
  const double old = ingredient.share;
  ingredient.share = share;
  pending_ = true;
  // Re-balancing keeps the other shares and lets the other food with the
  // largest share (the first on ties) absorb the change, so that the shares
  // sum to 100 again; it needs at least two foods with a share.
  if (rebalance) {
    // Counts foods with a share; the edited one also counts if it had a share before, so cutting
    // it to 0 still rebalances.
    int active = 0;
    size_t largest = diet_.ingredients.size();
    for (size_t i = 0; i < diet_.ingredients.size(); ++i) {
      const DietIngredient& other = diet_.ingredients[i];
      if (other.share > 0 || (i == index && old > 0)) ++active;
      if (i == index) continue;
      // Strict `>` keeps the first of equal shares; the edited row is never chosen.
      if (largest == diet_.ingredients.size() || other.share > diet_.ingredients[largest].share) largest = i;
    }
    // With a single ingredient no absorber is found, and nothing is rebalanced.
    if (active >= 2 && largest < diet_.ingredients.size()) {
      DietIngredient& absorber = diet_.ingredients[largest];
      // Example: shares 60, 30, 10 with the third set to 20 give a sum of 110; the 60 absorbs 100
      // − 110 and becomes 50. The result is rounded to three decimals.
      absorber.share = std::round((absorber.share + 100 - diet_.ShareSum()) * 1000) / 1000;
      if (absorber.share < 0) {
        // Example: 40, 40, 20 with the first set to 100 drive the absorber to −20. The old share
        // comes back, and recomputing against the restored sum returns the absorber to 40 before
        // the throw.
        ingredient.share = old;
        absorber.share = std::round((absorber.share + 100 - diet_.ShareSum()) * 1000) / 1000;
        throw EDietInput("A proporção de \"" + ingredient.name.toStdString() + "\" passa do que as demais podem ceder.");
      }
    }
  }
  Refresh();
}

void DietWorkbench::SetPrice(size_t index, double price) {
  // Price is per tonne as fed; only negatives are refused.
  if (price < 0) throw EDietInput("O preço não pode ser negativo.");
  diet_.ingredients.at(index).pricePerTonneAsFed = price;
  pending_ = true;
  Refresh();
}

// Limits are passed to the levels only by LoadLevels. There is no Refresh here, so they take
// effect at the next recalculation.
void DietWorkbench::SetLimits(size_t index, double minShare, double maxShare) {
  DietIngredient& i = diet_.ingredients.at(index);
  if (minShare < 0 || minShare > 100) throw EDietInput("A proporção mínima deve está entre 0 e 100.");
  if (maxShare < 0 || maxShare > 100) throw EDietInput("A proporção máxima deve está entre 0 e 100.");
  if (maxShare < minShare) throw EDietInput("A proporção máxima deve ser maior ou igual a proporção mínima.");
  i.minShare = minShare;
  i.maxShare = maxShare;
  pending_ = true;
}

void DietWorkbench::SetContent(size_t index, const CompositionColumn& column, double value) {
  DietIngredient& i = diet_.ingredients.at(index);
  // −1 is the one negative allowed: it marks a content as not given. Given() reads it as 0, and
  // BuildComparison shows the level as not given.
  if (value < 0 && value != -1) throw EDietInput(std::string("O teor de ") + column.caption + " não pode ser negativo.");
  // Dry matter cannot be −1 or below 1 %. It divides the as-fed conversions, and ingredients
  // without positive dry matter are left out of the levels.
  if (column.field == &FeedComposition::dm && !(value >= 1 && value <= 100)) {
    throw EDietInput("A matéria seca deve estar entre 1 e 100 %.");
  }
  i.composition.*column.field = value;
  i.compositionEdited = true;
  pending_ = true;
  Refresh();
}

// Changes only which foods go in the mixer load; the diet is not marked pending.
void DietWorkbench::SetInMixer(size_t index, bool inMixer) {
  diet_.ingredients.at(index).inMixer = inMixer;
  Refresh();
}

void DietWorkbench::AddIngredient(DietIngredient ingredient) {
  // An ingredient whose feed is already in the diet is silently ignored.
  for (const DietIngredient& i : diet_.ingredients) {
    if (i.feedId == ingredient.feedId) return;
  }
  // Print order is 1-based, so a new food goes last.
  ingredient.printOrder = static_cast<int>(diet_.ingredients.size()) + 1;
  diet_.ingredients.push_back(std::move(ingredient));
  pending_ = true;
  Refresh();
}

void DietWorkbench::RemoveIngredient(size_t index) {
  // The index must be less than the ingredient count; erase does no checking.
  diet_.ingredients.erase(diet_.ingredients.begin() + static_cast<std::ptrdiff_t>(index));
  pending_ = true;
  Refresh();
}

void DietWorkbench::MoveIngredient(size_t from, size_t to) {
  // Out-of-range or equal indices are ignored without error.
  if (from >= diet_.ingredients.size() || to >= diet_.ingredients.size() || from == to) return;
  DietIngredient moved = diet_.ingredients[from];
  diet_.ingredients.erase(diet_.ingredients.begin() + static_cast<std::ptrdiff_t>(from));
  // Insertion happens in the shortened vector, so the food lands at `to`: [A,B,C] from 0 to 2
  // gives [B,C,A].
  diet_.ingredients.insert(diet_.ingredients.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  // Print order is renumbered 1..n to match the new positions.
  for (size_t i = 0; i < diet_.ingredients.size(); ++i) diet_.ingredients[i].printOrder = static_cast<int>(i) + 1;
  pending_ = true;
}

void DietWorkbench::SetShares(const std::vector<std::pair<int, double>>& feedShares) {
  // Pairs are (feed id, share). Feeds not in the diet are skipped, and shares are not
  // range-checked here.
  for (const auto& [feed, share] : feedShares) {
    for (DietIngredient& i : diet_.ingredients) {
      if (i.feedId == feed) i.share = share;
    }
  }
  pending_ = true;
  Refresh();
}

void DietWorkbench::SetMixerCapacity(double kg) {
  // Refuses zero, negatives and NaN.
  if (!(kg > 0)) throw EDietInput("A capacidade do misturador deve ser maior que zero.");
  mixer_capacity_ = kg;
  Refresh();
}

void DietWorkbench::SetSupplement(double sharePercent, double macroFactor, double microFactor) {
  if (sharePercent < 0 || sharePercent > 100) {
    throw EDietInput("A proporção no suplemento deve estar entre 0 e 100 %.");
  }
  supplement_share_ = sharePercent;
  macro_factor_ = macroFactor;
  micro_factor_ = microFactor;
  // Only the supplement view depends on these settings, so the levels and simulation are not
  // redone.
  BuildSupplement();
}

void DietWorkbench::LoadLevels(bool mixerOnly) {
  NutrientLevels& target = mixerOnly ? mixer_levels_ : levels_;
  // Cleared first so that removed or zero-share foods do not linger in the levels.
  target.Limpar();
  for (const DietIngredient& i : diet_.ingredients) {
    if (mixerOnly && !i.inMixer) continue;
    // Foods with no share or no positive dry matter are left out.
    if (!(i.share > 0) || !(i.composition.dm > 0)) continue;
    const FeedComposition& c = i.composition;
    target.InformarIngrediente(i.feedId, i.share, i.minShare, i.maxShare, i.pricePerTonneAsFed, c.dm, Given(c.tdn),
                               Given(c.ee), Given(c.cp), Given(c.nAdf), Given(c.dip), Given(c.npn), Given(c.ndf),
                               Given(c.adf), Given(c.lignin), Given(c.ca), Given(c.p), Given(c.k), Given(c.s),
                               Given(c.na), Given(c.cl), Given(c.mg), Given(c.co), Given(c.cu), Given(c.fe),
                               Given(c.i), Given(c.mn), Given(c.se), Given(c.zn), Given(c.vitA), Given(c.vitD),
                               Given(c.vitE));
  }
  // Levels are computed once, after all ingredients have been given.
  target.CalcularNiveisNutricionais();
}

void DietWorkbench::Refresh() {
  warning_.clear();
  LoadLevels(false);
  LoadLevels(true);
  const double sum = diet_.ShareSum();
  // Zeroed so that foods outside the mixer, or a mixer with no as-fed total, show 0 kg.
  mixer_.assign(diet_.ingredients.size(), 0);
  const double total = mixer_levels_.TotalMOPor100KgMS();
  for (size_t k = 0; k < diet_.ingredients.size(); ++k) {
    const DietIngredient& i = diet_.ingredients[k];
    // Scales each mixer food to the capacity using the total as-fed mass per 100 kg of dry matter
    // of the mixer foods.
    if (const NutrientIngredient* in = mixer_levels_.GetIngrediente(i.feedId); in && i.inMixer && total > 0) {
      mixer_[k] = in->GetQuantidadeMateriaOrganica(mixer_capacity_, total);
    }
  }
  // The first matching case sets the warning. Simulate may later replace it with its own warning.
  if (diet_.ingredients.empty()) {
    warning_ = "A dieta não tem ingredientes.";
  } else if (!(sum > 0)) {
    warning_ = "A soma das proporções é zero: informe as proporções dos ingredientes na MS.";
  } else if (sum > 100.01) {
    warning_ = "A soma das proporções (" + Num(sum) + " %) passa de 100 %.";
  } else if (std::fabs(sum - 100) >= 1) {
    warning_ = "A soma das proporções (" + Num(sum) + " %) não é 100 %: o desempenho mostrado é o da última "
               "dieta simulada.";
  }
  // The animals are simulated only on a whole diet.
  performance_current_ = false;
  // A sum within 1 of 100, for example 99.4 or 100.8, is simulated. Otherwise the last performance
  // stays, but PerformanceCurrent() reports false.
  if (!diet_.ingredients.empty() && std::fabs(sum - 100) < 1) Simulate();
  BuildComparison();
  BuildSupplement();
}

void DietWorkbench::Simulate() {
  const NutrientLevels& l = levels_;
  // At or below the minimum TDN the old results are dropped, so nothing stale is compared.
  if (l.NDT() <= kMinSimulatedTdn) {
    warning_ = "O NDT da dieta (" + Num(l.NDT()) + " %) é baixo demais para simular os animais só com ela.";
    performance_.reset();
    requirements_.clear();
    return;
  }
  const AnimalsDescription& a = diet_.animals.description;
  try {
    GrowingFinishingScenario scenario;
    scenario.ConfigEndSim(true);
    // Intake and protein adjustments are entered as percentages and passed as fractions; a missing
    // final weight is passed as −1.
    scenario.ConfigBovine(a.lot, a.matureWeightFactor, a.matureWeight, a.maintenanceCoef, a.intakeCoef,
                          a.proteinCoef, a.initialWeight, a.bodyCondition, a.carcassDressing,
                          a.intakeAdjustment / 100, a.proteinAdjustment / 100, a.finalWeight.value_or(-1), a.count);
    // Feeding starts on day 0 of the run.
    AddTechnologies(diet_.TechnologyDescriptions(static_cast<int>(kMaxFeedingDays)), 0, scenario);
    scenario.ConfigSim(0, 1, "dias", 7, kMaxFeedingDays, nullptr);
    NutrientProfile contents;
    contents[Nutrient::DM] = l.MS();
    // The scenario takes energy as ME, converted from the diet's TDN by the NRC 2000 relation.
    contents[Nutrient::ME] = nrc2000::TDNToME(l.NDT());
    contents[Nutrient::EE] = l.EE();
    contents[Nutrient::CP] = l.PB();
    contents[Nutrient::ADIN] = l.NFda();
    contents[Nutrient::DIP] = l.PdrPb();
    contents[Nutrient::NPN] = l.NnpPdr();
    contents[Nutrient::NDF] = l.FDN();
    contents[Nutrient::ADF] = l.FDA();
    contents[Nutrient::Lignin] = l.Lignina();
    contents[Nutrient::Ca] = l.Ca();
    contents[Nutrient::P] = l.P();
    contents[Nutrient::K] = l.K();
    contents[Nutrient::S] = l.S();
    contents[Nutrient::Na] = l.Na();
    contents[Nutrient::Cl] = l.Cl();
    contents[Nutrient::Mg] = l.Mg();
    contents[Nutrient::Co] = l.Co();
    contents[Nutrient::Cu] = l.Cu();
    contents[Nutrient::Fe] = l.Fe();
    contents[Nutrient::I] = l.I();
    contents[Nutrient::Mn] = l.Mn();
    contents[Nutrient::Se] = l.Se();
    contents[Nutrient::Zn] = l.Zn();
    contents[Nutrient::VitA] = l.VitaminaA();
    contents[Nutrient::VitD] = l.VitaminaD();
    contents[Nutrient::VitE] = l.VitaminaE();
    scenario.AddDiet(diet_.id, diet_.name.toStdString(), Currency::FromDouble(l.PrecoMO()), contents,
                     diet_.microbialGrowth);
    // One feedlot record from day 0 feeds this diet for the whole run.
    scenario.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, diet_.id, -1, 0, 0);
    scenario.RunScenario();

    const GrowingFinishingModel& model = scenario.Model();
    const MobModel& mob = model.Mob();
    AnimalPerformance p;
    p.feedingDays = scenario.SimTime();
    p.finalWeight = mob.OutCurrLW().Value();
    p.dailyGain = mob.OutAvgLWG().Value();
    p.dmIntake = mob.OutAvgDMI().Value();
    p.feedingCost = model.Economics().OutFeedingCost().Value();
    const double meanWeight = (a.initialWeight + p.finalWeight) / 2;
    // Intake as a percentage of mean live weight. Example: 300 to 500 kg gives a mean of 400; 10
    // kg DM is then 2.5 %.
    p.dmIntakePercentLW = meanWeight > 0 ? p.dmIntake / meanWeight * 100 : 0;
    p.dailyCost = p.feedingDays > 0 ? p.feedingCost / p.feedingDays : 0;
    p.carcassDressing = a.carcassDressing;
    // Example: a 200 kg gain at 55 % dressing is 110 kg of carcass, or 7.33 arrobas. A cost of
    // 1100 gives 150 per arroba, and 200 days give 27.3 days per arroba.
    const double arrobas = (p.finalWeight - a.initialWeight) * a.carcassDressing / 100 / kArrobaKg;
    p.costPerArroba = arrobas > 0 ? p.feedingCost / arrobas : -1;
    p.daysPerArroba = arrobas > 0 ? p.feedingDays / arrobas : -1;
    // Example: 10 kg of dry matter at 50 % MS is 20 kg as fed.
    p.asFedIntake = l.MS() > 0 ? p.dmIntake * 100 / l.MS() : 0;
    p.caToP = l.P() > 0 ? l.Ca() / l.P() : -1;
    performance_ = p;
    performance_current_ = true;

    // Keys match the LevelDefs keys. Levels without an entry here, such as MS, FDA or the
    // vitamins, get no requirement.
    requirements_ = {{"NDT", mob.OutTDNReq().Value()}, {"EE", mob.OutEEReq().Value()},
                     {"PB", mob.OutCPReq().Value()},   {"PDR_MS", mob.OutDIPReq().Value()},
                     {"FDN", mob.OutFDNReq().Value()}, {"CA", mob.OutCaReq().Value()},
                     {"P", mob.OutPReq().Value()},     {"K", mob.OutKReq().Value()},
                     {"S", mob.OutSReq().Value()},     {"NA", mob.OutNaReq().Value()},
                     {"MG", mob.OutMgReq().Value()},   {"CO", mob.OutCoReq().Value()},
                     {"CU", mob.OutCuReq().Value()},   {"FE", mob.OutFeReq().Value()},
                     {"I", mob.OutIReq().Value()},     {"MN", mob.OutMnReq().Value()},
                     {"SE", mob.OutSeReq().Value()},   {"ZN", mob.OutZnReq().Value()}};
  } catch (const Exception& e) {
    // Only the library's Exception is caught; its message is appended to the warning.
    warning_ = "Não foi possível simular os animais com esta dieta: " + e.Message();
    performance_.reset();
    requirements_.clear();
  }
}

void DietWorkbench::BuildComparison() {
  comparison_.clear();
  // Copied into a map so each level finds its requirement by key.
  std::map<std::string, double> required(requirements_.begin(), requirements_.end());
  for (const LevelDef& d : LevelDefs()) {
    ComparisonRow row;
    row.key = d.key;
    row.label = d.label;
    row.diet = (levels_.*d.diet)();
    // A level the library does not give for a food in the diet is not given.
    for (const DietIngredient& i : diet_.ingredients) {
      // A single food with a share and a −1 content makes the whole level −1. Dry matter is exempt
      // because SetContent never lets it be −1.
      if (i.share > 0 && i.composition.*d.source == -1 && d.source != &FeedComposition::dm) row.diet = -1;
    }
    // Negative requirements are left out. A difference is given only when the diet level is known;
    // for example, 12 against 13.5 gives −1.5.
    if (auto r = required.find(d.key); r != required.end() && r->second >= 0) {
      row.requirement = r->second;
      if (row.diet != -1) row.difference = row.diet - r->second;
    }
    comparison_.push_back(std::move(row));
  }
}

void DietWorkbench::BuildSupplement() {
  supplement_.clear();
  const double s = supplement_share_;
  for (size_t k = 0; k < std::size(kSupplementFields); ++k) {
    const std::string key = kSupplementFields[k];
    auto found = std::find_if(comparison_.begin(), comparison_.end(),
                              [&](const ComparisonRow& r) { return r.key == key; });
    // Fields absent from the comparison table get no supplement row.
    if (found == comparison_.end()) continue;
    SupplementRow row;
    row.key = key;
    row.label = found->label;
    row.content = found->diet;
    row.requirement = found->requirement;
    row.difference = found->difference;
    // The first two fields are protein and use a fixed factor of 100; the next six take the macro
    // factor and the remaining seven the micro factor.
    const double factor = k < 2 ? 100 : (k < 8 ? macro_factor_ : micro_factor_);
    // DIP in CP has no requirement of its own: nothing to make up.
    if (key == "PDR_PB" || row.content < 0) {
      row.amount = 0;
    } else {
      row.amount = SupplementAmount(row.content, row.requirement.value_or(0), s, factor);
    }
    supplement_.push_back(std::move(row));
  }
}

std::optional<double> DietWorkbench::SupplementAmount(double content, double requirement, double share,
                                                      double safetyFactor) {
  // The safety factor only decides whether the diet falls short; it does not enter the amount
  // below.
  if (content * safetyFactor / 100 >= requirement) return 0.0;
  // With no supplement in the diet nothing can make up a shortfall.
  if (!(share > 0)) return std::nullopt;
  // Solves (1 − share/100)·content + share/100·x = requirement for x. Example: PB 12, requirement
  // 13.5 and a 5 % share give (13.5 − 11.4)·20 = 42.
  return (requirement - (1 - share / 100) * content) * 100 / share;
}

double DietWorkbench::IngredientDMIntake(size_t index) const {
  if (!performance_) return 0;
  // Uses the last simulated intake even when it is no longer current. Example: a 20 % share of 10
  // kg is 2 kg of dry matter.
  return diet_.ingredients.at(index).share / 100 * performance_->dmIntake;
}

double DietWorkbench::IngredientAsFedIntake(size_t index) const {
  const double dm = diet_.ingredients.at(index).composition.dm;
  // Example: 2 kg of dry matter at 40 % MS is 5 kg as fed; a food without positive dry matter
  // gives 0.
  return dm > 0 ? IngredientDMIntake(index) * 100 / dm : 0;
}

}  // namespace ostrelina
