/*
 * Turns a stored diet and the least-cost dialog's settings into a DietRequest for the optimizer,
 * checking its inputs along the way. Each check that fails throws EDietInput with a Portuguese
 * message that names the diet, feed or nutrient at fault. Active constraints become the request's
 * limits, and every ingredient becomes a candidate feed with its composition. A feed must give
 * each content that some limit or required nutrient needs. Any other content it leaves out is
 * counted as 0.
 */
#include "workflow/diet_request_builder.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "workflow/diet_store.h"

namespace ostrelina {
namespace {

// Formats numbers for the messages with the current number format, so they read as they do
// elsewhere in the program.
std::string Num(double v) { return NumberFormat::Current().General(v); }

// The content of a feed a limit on the nutrient reads, and its name.
double* Content(FeedComposition& c, DietConstraintType t) {
  // Every constraint type up to kNutrientConstraintCount has its own case here. The pointer lets
  // BuildDietRequest both test and overwrite the content in place.
  switch (t) {
    case ctTDN: return &c.tdn;
    case ctCP: return &c.cp;
    case ctDM: return &c.dm;
    case ctEE: return &c.ee;
    case ctNDF: return &c.ndf;
    case ctNNP: return &c.npn;
    case ctDIP: return &c.dip;
    case ctCa: return &c.ca;
    case ctP: return &c.p;
    case ctK: return &c.k;
    case ctS: return &c.s;
    case ctNa: return &c.na;
    case ctMg: return &c.mg;
    case ctCo: return &c.co;
    case ctCu: return &c.cu;
    case ctFe: return &c.fe;
    case ctI: return &c.i;
    case ctMn: return &c.mn;
    case ctSe: return &c.se;
    case ctZn: return &c.zn;
    default: return nullptr;
  }
}

// The types ordered before ctCo are treated as percentages, and only these are capped at 100. Co
// and the types after it are not capped.
bool IsPercent(DietConstraintType t) { return t < ctCo; }

}  // namespace

// Switches off all four animal requirements and forces the doMinCDM run. Every other setting the
// caller passed is kept.
FormulationSettings ConcentrateSettings(FormulationSettings settings) {
  settings.run = doMinCDM;
  settings.requirements = {false, false, false, false};
  return settings;
}

DietRequest BuildDietRequest(const StoredDiet& diet, const FormulationSettings& settings) {
  // The diet name is put in quotes once, for every message below.
  const std::string dietName = (QStringLiteral("\"") + diet.name + QStringLiteral("\"")).toStdString();
  if (diet.ingredients.empty()) throw EDietInput("A dieta " + dietName + " não tem ingredientes.");
  if (diet.ingredients.size() == 1) {
    throw EDietInput("A dieta " + dietName + " tem um só ingrediente: não há o que formular.");
  }

  DietRequest r;
  r.name = diet.name.toStdString();
  r.description = diet.description.toStdString();
  r.animals = diet.animals.description;
  r.run = settings.run;
  r.tdnRange = settings.tdnRange;
  r.requirements = settings.requirements;
  r.feeding.maxFeedingDays = settings.maxFeedingDays;
  r.feeding.microbialGrowth = diet.microbialGrowth;
  r.feeding.dipMaxTolerance = settings.dipMaxTolerance;
  r.technologies = diet.TechnologyDescriptions(static_cast<int>(settings.maxFeedingDays));
  // Checked after the settings are copied, so the message shows the request's own TDN range.
  if (r.tdnRange.min > r.tdnRange.max) {
    throw EDietInput("O NDT mínimo (" + Num(r.tdnRange.min) + ") é maior que o máximo (" + Num(r.tdnRange.max) +
                     ").");
  }

  // Limits: an active constraint sends its minimum and maximum. A
  // percentage above 100 limits nothing a feed could reach.
  std::array<bool, kNutrientConstraintCount> needed{};
  for (const NutrientConstraint& c : diet.constraints) {
    if (!(c.active || c.AlwaysActive())) continue;
    // EffectiveMin and EffectiveMax are checked against each other before any capping. A
    // constraint set from 95 to 120 passes the check, then becomes 95 to 100 if it is a
    // percentage.
    double min = c.EffectiveMin(), max = c.EffectiveMax();
    if (min > max) {
      throw EDietInput("Em " + c.description.toStdString() + ", a restrição mínima (" + Num(min) +
                       ") está maior que a máxima (" + Num(max) + ").");
    }
    if (IsPercent(c.type)) {
      min = std::min(min, 100.0);
      max = std::min(max, 100.0);
    }
    NutrientLimit& l = r.Limit(c.type);
    // A negative minimum is raised to 0. For example, a minimum of -5 is sent as 0, while the
    // maximum is left uncapped unless it is a percentage.
    l.min = std::max(min, 0.0);
    l.max = max;
    // Records which contents some limit reads, so a missing content is an error only for those
    // feeds.
    needed[static_cast<size_t>(c.type)] = true;
  }
  // What every formulation reads: the energy, the protein and its
  // degradable share, and the minerals whose minimum follows the animals.
  needed[ctTDN] = needed[ctCP] = needed[ctDM] = needed[ctDIP] = true;
  if (r.requirements.calcium) needed[ctCa] = true;
  if (r.requirements.phosphorus) needed[ctP] = true;

  double minSum = 0, maxSum = 0;
  for (const DietIngredient& i : diet.ingredients) {
    const std::string name = (QStringLiteral("\"") + i.name + QStringLiteral("\"")).toStdString();
    // Written as a negated test, so a NaN price is refused as well as 0 or a negative price.
    if (!(i.pricePerTonneAsFed > 0)) {
      throw EDietInput("O alimento " + name + " está sem preço (R$/ton de MO = " + Num(i.pricePerTonneAsFed) +
                       "): informe um preço maior que zero.");
    }
    if (i.minShare < 0 || i.maxShare > 100) {
      throw EDietInput("As proporções mínima e máxima de " + name + " devem estar entre 0 e 100 %.");
    }
    if (i.minShare > i.maxShare) {
      throw EDietInput("A proporção mínima de " + name + " (" + Num(i.minShare) + " %) é maior que a máxima (" +
                       Num(i.maxShare) + " %).");
    }
    // The sums are checked only after every feed passes, so a single-feed error is reported before
    // any error about the sums.
    minSum += i.minShare;
    maxSum += i.maxShare;

    DietFeed f;
    f.code = i.feedId;
    f.name = i.name.toStdString();
    f.pricePerTonne = i.pricePerTonneAsFed;
    f.minShare = i.minShare;
    f.maxShare = i.maxShare;
    f.composition = i.composition;
    f.composition.feedCode = i.feedId;
    // A NaN value fails this test too. Dry matter below 1 % is refused whether or not a limit
    // reads it.
    if (!(f.composition.dm >= 1)) {
      throw EDietInput("O alimento " + name + " está sem matéria seca (MS = " + Num(f.composition.dm) + " %).");
    }
    // DIP is a share of the crude protein: a feed without protein needs none.
    const bool hasProtein = f.composition.cp > 0;
    for (int t = 0; t < kNutrientConstraintCount; ++t) {
      const auto type = static_cast<DietConstraintType>(t);
      double* value = Content(f.composition, type);
      // A negative content means the library did not give it: ReadComposition stores -1 for a NULL
      // column.
      if (*value >= 0) continue;
      // DIP and NNP are not needed when the feed's crude protein is 0 or less, even if a limit
      // reads them.
      const bool neededHere = needed[static_cast<size_t>(t)] && !((type == ctDIP || type == ctNNP) && !hasProtein);
      if (neededHere) {
        throw EDietInput("O alimento " + name + " não tem o teor de " + std::string(DietConstraintTag(type)) +
                         " informado, e a formulação precisa dele (" + std::string(DietConstraintName(type)) +
                         "). Informe o teor na biblioteca de alimentos ou desative a restrição.");
      }
      *value = 0;
    }
    // Contents no limit reads: a value not given counts as none.
    for (double* v : {&f.composition.nAdf, &f.composition.adf, &f.composition.lignin, &f.composition.cl,
                      &f.composition.vitA, &f.composition.vitD, &f.composition.vitE}) {
      if (*v < 0) *v = 0;
    }
    r.feeds.push_back(std::move(f));
  }
  // For example, two feeds with maximums of 40 and 50 sum to 90, so no mix can reach 100 and this
  // throws.
  if (maxSum < 100) {
    throw EDietInput("A soma das proporções máximas dos ingredientes é " + Num(maxSum) +
                     " %, menor que 100 %: nenhuma mistura completa a matéria seca da dieta.");
  }
  if (minSum > 100) {
    throw EDietInput("A soma das proporções mínimas dos ingredientes é " + Num(minSum) +
                     " %, maior que 100 %: nenhuma mistura cabe na matéria seca da dieta.");
  }
  return r;
}

}  // namespace ostrelina
