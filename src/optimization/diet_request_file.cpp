#include "optimization/diet_request_file.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "common/json_document.h"
#include "common/json_fields.h"
#include "scenario/animals_json.h"

namespace ostrelina {
namespace {

using Fields = JsonFields<EDietRequestFile>;
using nlohmann::json;

constexpr double kInf = Fields::kInf;
constexpr int kMaxCode = std::numeric_limits<int>::max();

// Bounds on the work one file can ask for and on figures that only a typing
// slip would give (listed with the fields in docs/diet-file.md).
constexpr double kMinDryMatter = 1;        // % of fresh matter
constexpr double kMaxPricePerTonne = 1e6;  // R$ per tonne as fed
constexpr double kMinTdnStep = 0.1;        // TDN points between levels of a sweep
constexpr double kMaxFeedingDays = 10958;  // 30 years
constexpr double kMaxTechnologyDailyCost = 10000;  // R$ per head per day

std::string Percent(double x) { return NumberFormat::Plain().General(x) + " %"; }

// The animals, with the fields and ranges of a scenario file's lot; the
// final weight is required, since it ends every simulated feeding period.

// A feed's composition per unit of its dry matter. Mineral feeds carry no
// energy or protein, so TDN and CP may be 0; urea's CP (about 281 % of DM)
// is why CP may pass 100.
FeedComposition ReadComposition(const Fields& f) {
  f.OnlyKnown({"dm", "tdn", "ee", "cp", "n_adf", "dip", "npn", "ndf", "adf", "lignin", "ca", "p", "k", "s",
               "na", "cl", "mg", "co", "cu", "fe", "i", "mn", "se", "zn", "vit_a", "vit_d", "vit_e"});
  FeedComposition c;
  c.dm = f.Content("dm", 100, std::nullopt);
  // Below 1 % the feed is water: its price per tonne of dry matter would
  // come out absurd.
  if (c.dm < kMinDryMatter) Fields::Fail(f.Path("dm"), "a matéria seca deve ser de pelo menos 1 % (informado: " + Percent(c.dm) + ")");
  c.tdn = f.Content("tdn", 100, std::nullopt);
  c.cp = f.Content("cp", 300, std::nullopt);
  // Degradable protein is a share of the crude protein: required only when
  // there is protein to share.
  c.dip = f.Content("dip", 100, c.cp > 0 ? std::nullopt : std::optional<double>(0.0));
  auto percent = [&](const char* key) { return f.Content(key, 100, 0.0); };
  auto amount = [&](const char* key) { return f.Content(key, kInf, 0.0); };
  ReadFeedContents(c, percent, amount);
  return c;
}

DietFeed ReadFeed(const Fields& f) {
  f.OnlyKnown({"code", "name", "price_per_tonne", "min_share", "max_share", "composition"});
  DietFeed d;
  d.code = f.Integer("code", 1, kMaxCode);
  d.name = f.RequiredText("name");
  d.pricePerTonne = f.Number("price_per_tonne", 0, kMaxPricePerTonne);
  d.minShare = f.Number("min_share", 0, 100, 0.0);
  d.maxShare = f.Number("max_share", 0, 100, 100.0);
  if (d.minShare > d.maxShare) {
    Fields::Fail(f.Path("min_share"), "a proporção mínima (" + Percent(d.minShare) +
                                          ") é maior que a máxima (" + Percent(d.maxShare) + ")");
  }
  d.composition = ReadComposition(f.Object("composition"));
  d.composition.feedCode = d.code;
  return d;
}

// JSON names of the limited nutrients, in DietConstraintType order, and the
// largest value each limit may take.
struct LimitKey {
  const char* key;
  double max;
};
constexpr LimitKey kLimitKeys[kNutrientConstraintCount] = {
    {"tdn", 100}, {"cp", 100}, {"dm", 100}, {"ee", 100}, {"ndf", 100}, {"npn", 100}, {"dip", 100},
    {"ca", 100},  {"p", 100},  {"k", 100},  {"s", 100},  {"na", 100},  {"mg", 100},  {"co", kInf},
    {"cu", kInf}, {"fe", kInf}, {"i", kInf}, {"mn", kInf}, {"se", kInf}, {"zn", kInf}};

void ReadLimits(const Fields& f, DietRequest& r) {
  for (const auto& [key, value] : f.Raw().items()) {
    bool known = false;
    for (const LimitKey& k : kLimitKeys) known = known || key == k.key;
    if (!known) Fields::Fail(f.Path(key), "nutriente desconhecido");
  }
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const LimitKey& k = kLimitKeys[t];
    if (!f.Has(k.key)) continue;
    const Fields limit = f.Object(k.key);
    limit.OnlyKnown({"min", "max"});
    NutrientLimit& l = r.Limit(static_cast<DietConstraintType>(t));
    l.min = limit.OptionalNumber("min", 0, k.max);
    l.max = limit.OptionalNumber("max", 0, k.max);
    if (l.min && l.max && *l.min > *l.max) {
      const NumberFormat& nf = NumberFormat::Plain();
      Fields::Fail(limit.Path("min"), "o mínimo (" + nf.General(*l.min) + ") é maior que o máximo (" +
                                          nf.General(*l.max) + ")");
    }
  }
}

DietOptType ReadRun(const Fields& f) {
  static const std::pair<const char*, DietOptType> kRuns[] = {{"least_cost", doMinCDM},
                                                               {"tdn_sweep", doTDNSens},
                                                               {"min_gain_cost", doMinCWGCost},
                                                               {"min_feeding_cost", doMinTDN}};
  if (!f.Has("run")) return doMinCDM;
  const std::string run = f.RequiredText("run");
  for (const auto& [name, type] : kRuns) {
    if (run == name) return type;
  }
  Fields::Fail(f.Path("run"), "tipo \"" + run +
                                  "\" desconhecido (use least_cost, tdn_sweep, min_gain_cost ou min_feeding_cost)");
}

TdnRange ReadTdnRange(const Fields& f) {
  f.OnlyKnown({"min", "max", "step"});
  TdnRange t;
  t.min = f.Number("min", 0, 100, t.min);
  t.max = f.Number("max", 0, 100, t.max);
  if (t.min > t.max) {
    const NumberFormat& nf = NumberFormat::Plain();
    Fields::Fail(f.Path("min"), "o NDT mínimo (" + nf.General(t.min) + ") é maior que o máximo (" +
                                    nf.General(t.max) + ")");
  }
  t.step = f.Number("step", kMinTdnStep, 100, t.step);
  return t;
}

RequirementSwitches ReadRequirements(const Fields& f) {
  f.OnlyKnown({"crude_protein", "degradable_protein", "calcium", "phosphorus"});
  RequirementSwitches s;
  s.crudeProtein = f.Flag("crude_protein", s.crudeProtein);
  s.degradableProtein = f.Flag("degradable_protein", s.degradableProtein);
  s.calcium = f.Flag("calcium", s.calcium);
  s.phosphorus = f.Flag("phosphorus", s.phosphorus);
  return s;
}

DietFeedingSettings ReadFeeding(const Fields& f) {
  f.OnlyKnown({"max_days", "microbial_growth", "dip_max_tolerance", "constrain_microminerals"});
  DietFeedingSettings s;
  s.maxFeedingDays = f.Number("max_days", 0, kMaxFeedingDays, s.maxFeedingDays, true);
  s.microbialGrowth = f.Number("microbial_growth", 0, 100, s.microbialGrowth, true);
  s.dipMaxTolerance = f.Number("dip_max_tolerance", 0, 100, s.dipMaxTolerance);
  s.constrainMicrominerals = f.Flag("constrain_microminerals", s.constrainMicrominerals);
  return s;
}

// A technology over days counted from the start of feeding (day 0); with
// `whole_period` over the whole feeding, however long the animals take to
// reach their final weight.
TechnologyDescription ReadTechnology(const Fields& f, const DietFeedingSettings& feeding) {
  f.OnlyKnown({"name", "start_day", "end_day", "whole_period", "daily_cost", "intake_factor", "lean_gain_factor",
               "mature_weight_factor", "maintenance_factor", "rumen_efficiency_factor"});
  TechnologyDescription t;
  t.name = f.Text("name");
  const int lastDay = static_cast<int>(feeding.maxFeedingDays);
  if (f.Flag("whole_period", false)) {
    t.startDate = 0;
    t.endDate = lastDay;
  } else {
    t.startDate = f.Has("start_day") ? f.Integer("start_day", 0, lastDay) : 0;
    t.endDate = f.Integer("end_day", 0, lastDay);
    if (t.endDate < t.startDate) {
      Fields::Fail(f.Path("end_day"), "o último dia de uso (" + std::to_string(static_cast<int>(t.endDate)) +
                                          ") é anterior ao primeiro (" +
                                          std::to_string(static_cast<int>(t.startDate)) + ")");
    }
  }
  t.dailyCost = f.Number("daily_cost", 0, kMaxTechnologyDailyCost, 0.0);
  t.intakeFactor = f.Number("intake_factor", 0, 1000, 100.0, true);
  t.leanGainFactor = f.Number("lean_gain_factor", 0, 1000, 100.0, true);
  t.matureWeightFactor = f.Number("mature_weight_factor", 0, 1000, 100.0, true);
  t.maintenanceFactor = f.Number("maintenance_factor", 0, 1000, 100.0, true);
  t.rumenEfficiencyFactor = f.Number("rumen_efficiency_factor", 0, 1000, 100.0, true);
  return t;
}

// Checks on the feeds as a whole: a request that fails them has no diet,
// whatever the nutrient limits.
void CheckFeeds(const DietRequest& r) {
  if (r.feeds.empty()) Fields::Fail("feeds", "deve ter pelo menos um alimento");
  std::set<int> codes;
  double minSum = 0, maxSum = 0;
  bool anyPrice = false;
  for (size_t i = 0; i < r.feeds.size(); ++i) {
    const DietFeed& d = r.feeds[i];
    if (!codes.insert(d.code).second) {
      Fields::Fail(JsonIndexed("feeds", i) + ".code", "código " + std::to_string(d.code) + " repetido");
    }
    minSum += d.minShare;
    maxSum += d.maxShare;
    anyPrice = anyPrice || d.pricePerTonne > 0;
  }
  if (maxSum < 100) {
    Fields::Fail("feeds", "a soma das proporções máximas (max_share) é " + Percent(maxSum) +
                              ", menor que 100 %: nenhuma mistura completa a matéria seca da dieta");
  }
  if (minSum > 100) {
    Fields::Fail("feeds", "a soma das proporções mínimas (min_share) é " + Percent(minSum) +
                              ", maior que 100 %: nenhuma mistura cabe na matéria seca da dieta");
  }
  if (!anyPrice) {
    Fields::Fail("feeds", "todos os alimentos estão com preço zero (price_per_tonne): não há custo a minimizar");
  }
}

}  // namespace

DietRequest ParseDietRequestJson(const std::string& jsonText) {
  json doc;
  try {
    doc = ParseJsonDocument(jsonText);
  } catch (const std::runtime_error& e) {
    throw EDietRequestFile(e.what());
  }
  const Fields root(doc, "");
  root.OnlyKnown({"name", "description", "run", "tdn_range", "animals", "requirements", "feeding", "feeds",
                  "limits", "technologies"});
  DietRequest r;
  r.name = root.RequiredText("name");
  r.description = root.Text("description");
  r.run = ReadRun(root);
  r.tdnRange = ReadTdnRange(root.OptionalObject("tdn_range"));
  r.animals = ReadAnimals(root.Object("animals"), /*finalWeightRequired=*/true);
  r.requirements = ReadRequirements(root.OptionalObject("requirements"));
  r.feeding = ReadFeeding(root.OptionalObject("feeding"));
  const auto feeds = root.Array("feeds", true);
  for (size_t i = 0; i < feeds.size(); ++i) {
    r.feeds.push_back(ReadFeed(Fields(*feeds[i], JsonIndexed("feeds", i))));
  }
  CheckFeeds(r);
  ReadLimits(root.OptionalObject("limits"), r);
  const auto technologies = root.Array("technologies", false);
  for (size_t i = 0; i < technologies.size(); ++i) {
    r.technologies.push_back(ReadTechnology(Fields(*technologies[i], JsonIndexed("technologies", i)), r.feeding));
  }
  return r;
}

DietRequest ReadDietRequestFile(const std::string& path) {
  std::string text;
  try {
    text = ReadInputFile(path);
  } catch (const std::runtime_error& e) {
    throw EDietRequestFile(e.what());
  }
  return ParseDietRequestJson(text);
}

}  // namespace ostrelina
