#include "scenario/scenario_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "common/json_document.h"
#include "common/json_fields.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "scenario/animals_json.h"

namespace ostrelina {
namespace {

using nlohmann::json;

using Fields = JsonFields<EScenarioFile>;
constexpr double kInf = Fields::kInf;

// Bounds on the work one file can ask for and on figures that only a typing
// slip would give (they are listed with the fields in docs/scenario-file.md).
constexpr int kMaxRunDays = 10958;          // 30 years
constexpr double kMinStepDays = 0.1;        // at most ten steps a day
constexpr double kMinDryMatter = 1;         // % of fresh matter
constexpr double kMinArrobaPrice = 1;       // R$ per arroba
constexpr double kMaxArrobaPrice = 100000;  // R$ per arroba
constexpr double kMaxPricePerHead = 1e6;    // R$ per animal
constexpr double kMaxCapital = 1e10;        // R$
constexpr double kMaxDailyCost = 1e4;       // R$ per head per day (or per month)
constexpr double kMaxPricePerTonne = 1e6;   // R$ per tonne

std::string Indexed(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

FeedComposition ReadComposition(const Fields& f, bool ration) {
  std::initializer_list<const char*> known = {
      "feed_code", "dm", "tdn", "ee", "cp", "n_adf", "dip", "npn", "ndf", "adf", "lignin", "ca", "p", "k", "s",
      "na", "cl", "mg", "co", "cu", "fe", "i", "mn", "se", "zn", "vit_a", "vit_d", "vit_e", "microbial_growth"};
  f.OnlyKnown(known);
  if (!ration && f.Has("microbial_growth")) Fields::Fail(f.Path("microbial_growth"), "só se aplica a rações");
  FeedComposition c;
  c.feedCode = f.Has("feed_code") ? f.Integer("feed_code", 0, std::numeric_limits<int>::max()) : 0;
  // Below 1 % the feed is water: prices and intakes per unit of dry matter
  // would come out absurd.
  c.dm = f.Number("dm", kMinDryMatter, 100);
  c.tdn = f.Number("tdn", 0, 100, true);
  c.cp = f.Number("cp", 0, 100);
  c.dip = f.Number("dip", 0, 100);
  // An absent content is 0; one written as null is not given.
  auto percent = [&](const char* key) { return f.IsNull(key) ? kNotGiven : f.Number(key, 0, 100, 0.0); };
  auto amount = [&](const char* key) { return f.IsNull(key) ? kNotGiven : f.Number(key, 0, kInf, 0.0); };
  ReadFeedContents(c, percent, amount);
  if (ration) c.microbialGrowth = f.Number("microbial_growth", 0, 100, 13.0, true);
  return c;
}

SimulationSettings ReadSimulation(const Fields& f) {
  f.OnlyKnown({"start_date", "end_date", "step_days", "store_interval_days"});
  SimulationSettings s;
  s.startDate = f.Date("start_date");
  s.endDate = f.Date("end_date");
  if (!(s.endDate > s.startDate)) Fields::Fail(f.Path("end_date"), "deve ser posterior a start_date");
  if (s.endDate - s.startDate > kMaxRunDays) {
    Fields::Fail(f.Path("end_date"), "a simulação pode ter no máximo 30 anos (" + std::to_string(kMaxRunDays) +
                                         " dias; informado: " +
                                         std::to_string(static_cast<long long>(s.endDate - s.startDate)) + " dias)");
  }
  s.stepDays = f.Number("step_days", kMinStepDays, 31, 1.0);
  s.storeIntervalDays = f.Number("store_interval_days", kMinStepDays, kMaxRunDays, 1.0);
  return s;
}

EconomicsDescription ReadEconomics(const Fields& f) {
  f.OnlyKnown({"purchase_price", "non_animal_capital", "monthly_cost_per_head", "discount_rate"});
  EconomicsDescription e;
  e.purchasePrice = f.Number("purchase_price", 0, kMaxPricePerHead);
  e.nonAnimalCapital = f.Number("non_animal_capital", 0, kMaxCapital, 0.0);
  e.monthlyCostPerHead = f.Number("monthly_cost_per_head", 0, kMaxDailyCost, 0.0);
  e.discountRate = f.Number("discount_rate", 0, 1, 0.0);
  return e;
}

TechnologyDescription ReadTechnology(const Fields& f, const SimulationSettings& sim) {
  f.OnlyKnown({"name", "start_date", "end_date", "whole_period", "daily_cost", "intake_factor",
               "lean_gain_factor", "mature_weight_factor", "maintenance_factor", "rumen_efficiency_factor"});
  TechnologyDescription t;
  t.name = f.Text("name");
  if (f.Flag("whole_period", false)) {
    t.startDate = sim.startDate;
    t.endDate = sim.endDate;
  } else {
    t.startDate = f.Date("start_date");
    t.endDate = f.Date("end_date");
    if (t.endDate < t.startDate) {
      Fields::Fail(f.Path("end_date"), "O dia de início de uso da tecnologia é posterior ao data final do uso");
    }
    if (t.startDate < sim.startDate || t.startDate > sim.endDate) {
      Fields::Fail(f.Path("start_date"), "deve estar dentro do período simulado");
    }
  }
  t.dailyCost = f.Number("daily_cost", 0, kMaxDailyCost, 0.0);
  t.intakeFactor = f.Number("intake_factor", 0, 1000, 100.0, true);
  t.leanGainFactor = f.Number("lean_gain_factor", 0, 1000, 100.0, true);
  t.matureWeightFactor = f.Number("mature_weight_factor", 0, 1000, 100.0, true);
  t.maintenanceFactor = f.Number("maintenance_factor", 0, 1000, 100.0, true);
  t.rumenEfficiencyFactor = f.Number("rumen_efficiency_factor", 0, 1000, 100.0, true);
  return t;
}

// The price classes as a file names them.
constexpr std::pair<const char*, CattleClass> kClasses[] = {
    {"bezerro", CattleClass::WeanedMale}, {"bezerra", CattleClass::WeanedFemale},
    {"boi_magro", CattleClass::LeanMale}, {"vaca_magra", CattleClass::LeanFemale},
    {"boi_gordo", CattleClass::FatMale},  {"vaca_gorda", CattleClass::FatFemale}};

PriceDescription ReadPrice(const Fields& f) {
  f.OnlyKnown({"class", "date", "price_per_arroba"});
  PriceDescription p;
  const std::string name = f.RequiredText("class");
  bool found = false;
  for (const auto& [text, cls] : kClasses) {
    if (name == text) {
      p.cattleClass = cls;
      found = true;
    }
  }
  if (!found) {
    Fields::Fail(f.Path("class"), "classe \"" + name +
                                      "\" desconhecida (use bezerro, bezerra, boi_magro, vaca_magra, boi_gordo ou vaca_gorda)");
  }
  p.date = f.Date("date");
  // 0 stands for a class not quoted before its first price (checked with
  // the other prices of the class); any other figure below R$ 1 per arroba
  // is a typing slip.
  p.price = f.Number("price_per_arroba", 0, kMaxArrobaPrice);
  if (p.price > 0 && p.price < kMinArrobaPrice) {
    Fields::Fail(f.Path("price_per_arroba"), "deve ser 0 (sem cotação) ou no mínimo 1 (informado: " +
                                                 NumberFormat::Plain().General(p.price) + ")");
  }
  return p;
}

ClimateMonth ReadClimate(const Fields& f) {
  f.OnlyKnown({"month", "tmin", "tmean", "tmax", "rain", "radiation"});
  ClimateMonth c;
  c.month = f.Integer("month", 1, 12);
  c.tmin = f.Number("tmin", -50, 60);
  c.tmean = f.Number("tmean", -50, 60);
  c.tmax = f.Number("tmax", -50, 60);
  if (!(c.tmin <= c.tmean && c.tmean <= c.tmax)) {
    Fields::Fail(f.Path("tmean"), "deve ficar entre tmin e tmax");
  }
  c.rain = f.Number("rain", 0, 2000);
  c.radiation = f.Number("radiation", 0, 50, 0.0);
  return c;
}

PaddockDescription ReadPaddock(const Fields& f) {
  f.OnlyKnown({"code", "name", "area", "base_temperature", "upper_temperature", "growth_per_degree_day",
               "initial_leaf", "initial_stem", "initial_dead", "growth_rates", "leaf", "stem", "dead"});
  PaddockDescription p;
  p.code = f.Integer("code", 1, std::numeric_limits<int>::max() - 1);
  p.name = f.Text("name");
  p.area = f.Number("area", 0, 100000, true);
  p.baseTemperature = f.Number("base_temperature", -10, 40);
  p.upperTemperature = f.Number("upper_temperature", p.baseTemperature, 50, true);
  p.growthPerDegreeDay = f.Number("growth_per_degree_day", 0, 100);
  p.initialLeaf = f.Number("initial_leaf", 0, 20000);
  p.initialStem = f.Number("initial_stem", 0, 20000);
  p.initialDead = f.Number("initial_dead", 0, 20000);
  if (p.initialLeaf + p.initialStem + p.initialDead <= 100) {
    Fields::Fail(f.Path("initial_leaf"), "a massa inicial de forragem (folhas + colmos + material morto) deve passar de 100 kg MS/ha");
  }
  const auto rates = f.Array("growth_rates", false);
  if (!rates.empty() && rates.size() != 12) {
    Fields::Fail(f.Path("growth_rates"), "deve ter 12 valores mensais (janeiro a dezembro)");
  }
  for (size_t m = 0; m < rates.size(); ++m) {
    const json& v = *rates[m];
    const std::string path = Indexed(f.Path("growth_rates"), m);
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 500) {
      Fields::Fail(path, "deve ser uma taxa de acúmulo entre 0 e 500 kg MS/ha/dia");
    }
    p.growthRates.emplace_back(static_cast<int>(m) + 1, v.get<double>());
  }
  p.leaf = ReadComposition(f.Object("leaf"), false);
  p.stem = ReadComposition(f.Object("stem"), false);
  p.dead = ReadComposition(f.Object("dead"), false);
  return p;
}

RationDescription ReadRation(const Fields& f) {
  f.OnlyKnown({"code", "name", "price_per_tonne", "composition"});
  RationDescription r;
  r.code = f.Integer("code", 1, std::numeric_limits<int>::max());
  r.name = f.Text("name");
  r.pricePerTonne = f.Number("price_per_tonne", 0, kMaxPricePerTonne);
  r.composition = ReadComposition(f.Object("composition"), true);
  return r;
}

FeedingRecord ReadFeeding(const Fields& f) {
  f.OnlyKnown({"type", "start_date", "paddock", "ration", "supplement", "grazing_efficiency",
               "residual_mass", "offered", "losses", "pasture_opportunity_cost", "daily_operating_cost"});
  FeedingRecord r;
  const std::string type = f.RequiredText("type");
  if (type == "feedlot") {
    r.kind = FeedingKind::Feedlot;
  } else if (type == "grazing") {
    r.kind = FeedingKind::Grazing;
  } else if (type == "grazing_supplement") {
    r.kind = FeedingKind::GrazingWithSupplement;
  } else {
    Fields::Fail(f.Path("type"), "tipo \"" + type + "\" desconhecido (use grazing, grazing_supplement ou feedlot)");
  }
  r.startDate = f.Date("start_date");
  auto refuse = [&](const char* key, const char* why) {
    if (f.Has(key)) Fields::Fail(f.Path(key), why);
  };
  if (r.kind == FeedingKind::Feedlot) {
    refuse("paddock", "não se aplica ao confinamento");
    refuse("supplement", "não se aplica ao confinamento (use ration)");
    refuse("grazing_efficiency", "não se aplica ao confinamento");
    refuse("residual_mass", "não se aplica ao confinamento");
    refuse("pasture_opportunity_cost", "não se aplica ao confinamento");
    r.ration = f.Integer("ration", 1, std::numeric_limits<int>::max());
  } else {
    refuse("ration", r.kind == FeedingKind::Grazing ? "não se aplica ao pastejo sem suplemento"
                                                     : "use supplement para o suplemento do pastejo");
    r.paddock = f.Integer("paddock", 1, std::numeric_limits<int>::max());
    r.grazingEfficiency = f.Number("grazing_efficiency", 0, 100, true);
    r.residualMass = f.OptionalNumber("residual_mass", 500, 20000);
    r.pastureOpportunityCost = f.Number("pasture_opportunity_cost", 0, kMaxDailyCost, 0.0);
    if (r.kind == FeedingKind::GrazingWithSupplement) {
      r.ration = f.Integer("supplement", 1, std::numeric_limits<int>::max());
    } else {
      refuse("supplement", "não se aplica ao pastejo sem suplemento");
      refuse("offered", "não se aplica ao pastejo sem suplemento");
      refuse("losses", "não se aplica ao pastejo sem suplemento");
    }
  }
  if (r.kind != FeedingKind::Grazing) {
    r.offered = f.OptionalNumber("offered", 0, 200, true);
    r.losses = f.Number("losses", 0, 100, 0.0);
    if (r.losses >= 100) Fields::Fail(f.Path("losses"), "deve ser menor que 100");
  }
  r.dailyOperatingCost = f.Number("daily_operating_cost", 0, kMaxDailyCost, 0.0);
  return r;
}

// Cross-field checks: codes unique, references resolved, dates in order.
void CheckReferences(const ScenarioDescription& s) {
  std::set<int> paddocks, rations;
  for (size_t i = 0; i < s.paddocks.size(); ++i) {
    if (!paddocks.insert(s.paddocks[i].code).second) {
      Fields::Fail(Indexed("paddocks", i) + ".code", "código " + std::to_string(s.paddocks[i].code) + " repetido");
    }
  }
  for (size_t i = 0; i < s.rations.size(); ++i) {
    if (!rations.insert(s.rations[i].code).second) {
      Fields::Fail(Indexed("rations", i) + ".code", "código " + std::to_string(s.rations[i].code) + " repetido");
    }
  }
  bool grazes = false;
  for (size_t i = 0; i < s.feedingPlan.size(); ++i) {
    const FeedingRecord& r = s.feedingPlan[i];
    const std::string path = Indexed("feeding_plan", i);
    if (i == 0 && r.startDate != s.simulation.startDate) {
      Fields::Fail(path + ".start_date", "o primeiro período deve começar em simulation.start_date (" +
                                             FormatIsoDate(s.simulation.startDate) + ")");
    }
    if (i > 0 && r.startDate < s.feedingPlan[i - 1].startDate) {
      Fields::Fail(path + ".start_date", "fora de ordem: anterior ao início do período " + std::to_string(i - 1));
    }
    if (r.startDate >= s.simulation.endDate) {
      Fields::Fail(path + ".start_date", "deve ser anterior a simulation.end_date");
    }
    if (r.kind != FeedingKind::Feedlot) {
      grazes = true;
      if (!paddocks.count(r.paddock)) {
        Fields::Fail(path + ".paddock", "piquete " + std::to_string(r.paddock) + " não existe em \"paddocks\"");
      }
    }
    if (r.kind != FeedingKind::Grazing && !rations.count(r.ration)) {
      Fields::Fail(path + (r.kind == FeedingKind::Feedlot ? ".ration" : ".supplement"),
                   "ração " + std::to_string(r.ration) + " não existe em \"rations\"");
    }
  }
  // A price of 0 only holds a class's place until its first quotation: a
  // class quoted at 0 alone would sell the lot for nothing.
  for (size_t i = 0; i < s.prices.size(); ++i) {
    if (s.prices[i].price != 0) continue;
    const bool quotedLater = std::any_of(s.prices.begin(), s.prices.end(), [&](const PriceDescription& p) {
      return p.cattleClass == s.prices[i].cattleClass && p.price > 0 && p.date > s.prices[i].date;
    });
    if (!quotedLater) {
      Fields::Fail(Indexed("prices", i) + ".price_per_arroba",
                   "deve ser no mínimo 1 (0 só vale antes de uma cotação posterior da mesma classe)");
    }
  }
  if (!s.climate.empty()) {
    std::set<int> months;
    for (size_t i = 0; i < s.climate.size(); ++i) {
      if (!months.insert(s.climate[i].month).second) {
        Fields::Fail(Indexed("climate", i) + ".month", "mês " + std::to_string(s.climate[i].month) + " repetido");
      }
    }
    if (months.size() != 12) Fields::Fail("climate", "deve ter os 12 meses do ano");
  } else if (grazes) {
    Fields::Fail("climate", "obrigatório quando há pastejo (12 meses de normais climatológicas)");
  }
}

}  // namespace

ScenarioDescription ParseScenarioJson(const std::string& jsonText) {
  json doc;
  try {
    doc = ParseJsonDocument(jsonText);
  } catch (const std::runtime_error& e) {
    throw EScenarioFile(e.what());
  }
  const Fields root(doc, "");
  root.OnlyKnown({"name", "description", "simulation", "animals", "economics", "technologies", "prices",
                  "climate", "paddocks", "rations", "feeding_plan"});
  ScenarioDescription s;
  s.name = root.RequiredText("name");
  s.description = root.Text("description");
  s.simulation = ReadSimulation(root.Object("simulation"));
  s.animals = ReadAnimals(root.Object("animals"), /*finalWeightRequired=*/false);
  s.economics = ReadEconomics(root.Object("economics"));
  const auto techs = root.Array("technologies", false);
  for (size_t i = 0; i < techs.size(); ++i) {
    s.technologies.push_back(ReadTechnology(Fields(*techs[i], Indexed("technologies", i)), s.simulation));
  }
  const auto prices = root.Array("prices", false);
  for (size_t i = 0; i < prices.size(); ++i) s.prices.push_back(ReadPrice(Fields(*prices[i], Indexed("prices", i))));
  const auto climate = root.Array("climate", false);
  for (size_t i = 0; i < climate.size(); ++i) {
    s.climate.push_back(ReadClimate(Fields(*climate[i], Indexed("climate", i))));
  }
  const auto paddocks = root.Array("paddocks", false);
  for (size_t i = 0; i < paddocks.size(); ++i) {
    s.paddocks.push_back(ReadPaddock(Fields(*paddocks[i], Indexed("paddocks", i))));
  }
  const auto rations = root.Array("rations", false);
  for (size_t i = 0; i < rations.size(); ++i) {
    s.rations.push_back(ReadRation(Fields(*rations[i], Indexed("rations", i))));
  }
  const auto plan = root.Array("feeding_plan", true);
  if (plan.empty()) Fields::Fail("feeding_plan", "deve ter pelo menos um período de alimentação");
  for (size_t i = 0; i < plan.size(); ++i) {
    s.feedingPlan.push_back(ReadFeeding(Fields(*plan[i], Indexed("feeding_plan", i))));
  }
  CheckReferences(s);
  return s;
}

ScenarioDescription ReadScenarioFile(const std::string& path) {
  std::string text;
  try {
    text = ReadInputFile(path);
  } catch (const std::runtime_error& e) {
    throw EScenarioFile(e.what());
  }
  return ParseScenarioJson(text);
}

// ---------------------------------------------------------------- writing

namespace {

// A content as written: null when it is not given.
json Content(double value) { return IsGiven(value) ? json(value) : json(nullptr); }

json CompositionJson(const FeedComposition& c, bool ration) {
  json j = json::object();
  if (c.feedCode != 0) j["feed_code"] = c.feedCode;
  j["dm"] = c.dm;
  j["tdn"] = c.tdn;
  j["cp"] = c.cp;
  j["dip"] = c.dip;
  const std::pair<const char*, double> contents[] = {
      {"npn", c.npn}, {"ee", c.ee}, {"n_adf", c.nAdf}, {"ndf", c.ndf}, {"adf", c.adf}, {"lignin", c.lignin},
      {"ca", c.ca},   {"p", c.p},   {"k", c.k},        {"s", c.s},     {"na", c.na},   {"cl", c.cl},
      {"mg", c.mg},   {"co", c.co}, {"cu", c.cu},      {"fe", c.fe},   {"i", c.i},     {"mn", c.mn},
      {"se", c.se},   {"zn", c.zn}, {"vit_a", c.vitA}, {"vit_d", c.vitD}, {"vit_e", c.vitE}};
  for (const auto& [key, value] : contents) j[key] = Content(value);
  if (ration) j["microbial_growth"] = c.microbialGrowth;
  return j;
}

const char* ClassName(CattleClass cattleClass) {
  for (const auto& [name, cls] : kClasses) {
    if (cls == cattleClass) return name;
  }
  throw EScenarioFile("a classe de preço " + std::to_string(static_cast<int>(cattleClass)) +
                      " não é uma das seis cotadas (bezerro, bezerra, boi_magro, vaca_magra, boi_gordo, "
                      "vaca_gorda) e não cabe num arquivo de cenário");
}

json GrowthRatesJson(const PaddockDescription& p) {
  if (p.growthRates.empty()) return nullptr;
  // The file holds January to December; the month given last stands, as
  // it does in the model's table.
  double rates[12];
  bool given[12] = {};
  for (const auto& [month, rate] : p.growthRates) {
    if (month < 1 || month > 12) break;
    rates[month - 1] = rate;
    given[month - 1] = true;
  }
  if (!std::all_of(std::begin(given), std::end(given), [](bool g) { return g; })) {
    throw EScenarioFile("o piquete \"" + p.name + "\" não tem as taxas de acúmulo dos 12 meses e não cabe num "
                        "arquivo de cenário");
  }
  return json(std::vector<double>(std::begin(rates), std::end(rates)));
}

json FeedingJson(const FeedingRecord& r) {
  json j = json::object();
  switch (r.kind) {
    case FeedingKind::Feedlot: j["type"] = "feedlot"; break;
    case FeedingKind::Grazing: j["type"] = "grazing"; break;
    case FeedingKind::GrazingWithSupplement: j["type"] = "grazing_supplement"; break;
  }
  j["start_date"] = FormatIsoDate(r.startDate);
  if (r.kind != FeedingKind::Feedlot) {
    j["paddock"] = r.paddock;
    j["grazing_efficiency"] = r.grazingEfficiency;
    if (r.residualMass) j["residual_mass"] = *r.residualMass;
    j["pasture_opportunity_cost"] = r.pastureOpportunityCost;
  }
  if (r.kind == FeedingKind::Feedlot) j["ration"] = r.ration;
  if (r.kind == FeedingKind::GrazingWithSupplement) j["supplement"] = r.ration;
  if (r.kind != FeedingKind::Grazing) {
    if (r.offered) j["offered"] = *r.offered;
    j["losses"] = r.losses;
  }
  j["daily_operating_cost"] = r.dailyOperatingCost;
  return j;
}

}  // namespace

std::string ScenarioJson(const ScenarioDescription& d) {
  json j = json::object();
  j["name"] = d.name;
  if (!d.description.empty()) j["description"] = d.description;
  const SimulationSettings& s = d.simulation;
  j["simulation"] = {{"start_date", FormatIsoDate(s.startDate)},
                     {"end_date", FormatIsoDate(s.endDate)},
                     {"step_days", s.stepDays},
                     {"store_interval_days", s.storeIntervalDays}};
  const AnimalsDescription& a = d.animals;
  json animals = {{"lot", a.lot},
                  {"count", a.count},
                  {"initial_weight", a.initialWeight},
                  {"body_condition", a.bodyCondition},
                  {"mature_weight", a.matureWeight},
                  {"mature_weight_factor", a.matureWeightFactor},
                  {"maintenance_coef", a.maintenanceCoef},
                  {"intake_coef", a.intakeCoef},
                  {"protein_coef", a.proteinCoef},
                  {"carcass_dressing", a.carcassDressing},
                  {"intake_adjustment", a.intakeAdjustment},
                  {"protein_adjustment", a.proteinAdjustment}};
  if (a.finalWeight) animals["final_weight"] = *a.finalWeight;
  j["animals"] = animals;
  const EconomicsDescription& e = d.economics;
  j["economics"] = {{"purchase_price", e.purchasePrice},
                    {"non_animal_capital", e.nonAnimalCapital},
                    {"monthly_cost_per_head", e.monthlyCostPerHead},
                    {"discount_rate", e.discountRate}};
  json technologies = json::array();
  for (const TechnologyDescription& t : d.technologies) {
    technologies.push_back({{"name", t.name},
                            {"start_date", FormatIsoDate(t.startDate)},
                            {"end_date", FormatIsoDate(t.endDate)},
                            {"daily_cost", t.dailyCost},
                            {"intake_factor", t.intakeFactor},
                            {"lean_gain_factor", t.leanGainFactor},
                            {"mature_weight_factor", t.matureWeightFactor},
                            {"maintenance_factor", t.maintenanceFactor},
                            {"rumen_efficiency_factor", t.rumenEfficiencyFactor}});
  }
  j["technologies"] = technologies;
  json prices = json::array();
  for (const PriceDescription& p : d.prices) {
    prices.push_back(
        {{"class", ClassName(p.cattleClass)}, {"date", FormatIsoDate(p.date)}, {"price_per_arroba", p.price}});
  }
  j["prices"] = prices;
  json climate = json::array();
  for (const ClimateMonth& c : d.climate) {
    climate.push_back({{"month", c.month},
                       {"tmin", c.tmin},
                       {"tmean", c.tmean},
                       {"tmax", c.tmax},
                       {"rain", c.rain},
                       {"radiation", c.radiation}});
  }
  j["climate"] = climate;
  json paddocks = json::array();
  for (const PaddockDescription& p : d.paddocks) {
    json pj = {{"code", p.code},
               {"name", p.name},
               {"area", p.area},
               {"base_temperature", p.baseTemperature},
               {"upper_temperature", p.upperTemperature},
               {"growth_per_degree_day", p.growthPerDegreeDay},
               {"initial_leaf", p.initialLeaf},
               {"initial_stem", p.initialStem},
               {"initial_dead", p.initialDead}};
    if (json rates = GrowthRatesJson(p); !rates.is_null()) pj["growth_rates"] = rates;
    pj["leaf"] = CompositionJson(p.leaf, false);
    pj["stem"] = CompositionJson(p.stem, false);
    pj["dead"] = CompositionJson(p.dead, false);
    paddocks.push_back(pj);
  }
  j["paddocks"] = paddocks;
  json rations = json::array();
  for (const RationDescription& r : d.rations) {
    rations.push_back({{"code", r.code},
                       {"name", r.name},
                       {"price_per_tonne", r.pricePerTonne},
                       {"composition", CompositionJson(r.composition, true)}});
  }
  j["rations"] = rations;
  json plan = json::array();
  for (const FeedingRecord& r : d.feedingPlan) plan.push_back(FeedingJson(r));
  j["feeding_plan"] = plan;
  return j.dump(2) + "\n";
}

}  // namespace ostrelina
