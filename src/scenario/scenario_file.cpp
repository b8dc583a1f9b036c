#include "scenario/scenario_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "common/number_format.h"

namespace ostrelina {
namespace {

using nlohmann::json;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads the fields of one JSON object, knowing where it sits in the document
// so that every message names the field ("paddocks[1].area").
class Fields {
public:
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) {
      if (path_.empty()) throw EScenarioFile("o arquivo de cenário deve conter um objeto JSON");
      Fail(path_, "deve ser um objeto");
    }
  }

  [[noreturn]] static void Fail(const std::string& field, const std::string& problem) {
    throw EScenarioFile("campo \"" + field + "\": " + problem);
  }

  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  bool Has(const std::string& key) const {
    const auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
  }
  const json& At(const std::string& key) const {
    if (!Has(key)) Fail(Path(key), "obrigatório");
    return object_.at(key);
  }

  // A number in [min, max] (bounds included unless stated open).
  double Number(const std::string& key, double min, double max, bool openMin = false) const {
    const json& v = At(key);
    if (!v.is_number()) Fail(Path(key), "deve ser um número");
    const double x = v.get<double>();
    const NumberFormat& f = NumberFormat::Plain();
    if (!std::isfinite(x) || (openMin ? x <= min : x < min) || x > max) {
      std::string range = openMin ? "maior que " + f.General(min) : "no mínimo " + f.General(min);
      if (max != kInf) range += " e no máximo " + f.General(max);
      Fail(Path(key), "deve ser " + range + " (informado: " + f.General(x) + ")");
    }
    return x;
  }
  double Number(const std::string& key, double min, double max, double fallback, bool openMin = false) const {
    return Has(key) ? Number(key, min, max, openMin) : fallback;
  }
  std::optional<double> OptionalNumber(const std::string& key, double min, double max, bool openMin = false) const {
    if (!Has(key)) return std::nullopt;
    return Number(key, min, max, openMin);
  }
  int Integer(const std::string& key, int min, int max) const {
    const json& v = At(key);
    if (!v.is_number_integer()) Fail(Path(key), "deve ser um número inteiro");
    const auto x = v.get<long long>();
    if (x < min || x > max) {
      Fail(Path(key), "deve estar entre " + std::to_string(min) + " e " + std::to_string(max) +
                          " (informado: " + std::to_string(x) + ")");
    }
    return static_cast<int>(x);
  }
  std::string Text(const std::string& key, const std::string& fallback = "") const {
    if (!Has(key)) return fallback;
    const json& v = object_.at(key);
    if (!v.is_string()) Fail(Path(key), "deve ser um texto");
    return v.get<std::string>();
  }
  std::string RequiredText(const std::string& key) const {
    const json& v = At(key);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(Path(key), "deve ser um texto não vazio");
    return v.get<std::string>();
  }
  TDateTime Date(const std::string& key) const {
    const json& v = At(key);
    if (!v.is_string()) Fail(Path(key), "deve ser uma data no formato aaaa-mm-dd");
    try {
      return ParseIsoDate(v.get<std::string>());
    } catch (const std::exception&) {
      Fail(Path(key), "data inválida \"" + v.get<std::string>() + "\" (use aaaa-mm-dd)");
    }
  }
  bool Flag(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = object_.at(key);
    if (!v.is_boolean()) Fail(Path(key), "deve ser true ou false");
    return v.get<bool>();
  }
  // The elements of an array field (empty when absent and not required).
  std::vector<const json*> Array(const std::string& key, bool required) const {
    std::vector<const json*> items;
    if (!Has(key)) {
      if (required) Fail(Path(key), "obrigatório");
      return items;
    }
    const json& v = object_.at(key);
    if (!v.is_array()) Fail(Path(key), "deve ser uma lista");
    for (const json& item : v) items.push_back(&item);
    return items;
  }
  Fields Object(const std::string& key) const { return Fields(At(key), Path(key)); }
  void OnlyKnown(std::initializer_list<const char*> known) const {
    for (const auto& [key, value] : object_.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Fail(Path(key), "campo desconhecido");
    }
  }

private:
  const json& object_;
  std::string path_;
};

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
  c.dm = f.Number("dm", 0, 100, /*openMin=*/true);
  c.tdn = f.Number("tdn", 0, 100, true);
  c.cp = f.Number("cp", 0, 100);
  c.dip = f.Number("dip", 0, 100);
  auto percent = [&](const char* key) { return f.Number(key, 0, 100, 0.0); };
  auto amount = [&](const char* key) { return f.Number(key, 0, kInf, 0.0); };
  c.ee = percent("ee");
  c.nAdf = percent("n_adf");
  c.npn = percent("npn");
  c.ndf = percent("ndf");
  c.adf = percent("adf");
  c.lignin = percent("lignin");
  c.ca = percent("ca");
  c.p = percent("p");
  c.k = percent("k");
  c.s = percent("s");
  c.na = percent("na");
  c.cl = percent("cl");
  c.mg = percent("mg");
  c.co = amount("co");
  c.cu = amount("cu");
  c.fe = amount("fe");
  c.i = amount("i");
  c.mn = amount("mn");
  c.se = amount("se");
  c.zn = amount("zn");
  c.vitA = amount("vit_a");
  c.vitD = amount("vit_d");
  c.vitE = amount("vit_e");
  if (ration) c.microbialGrowth = f.Number("microbial_growth", 0, 100, 13.0, true);
  return c;
}

SimulationSettings ReadSimulation(const Fields& f) {
  f.OnlyKnown({"start_date", "end_date", "step_days", "store_interval_days"});
  SimulationSettings s;
  s.startDate = f.Date("start_date");
  s.endDate = f.Date("end_date");
  if (!(s.endDate > s.startDate)) Fields::Fail(f.Path("end_date"), "deve ser posterior a start_date");
  s.stepDays = f.Number("step_days", 0, 31, 1.0, true);
  s.storeIntervalDays = f.Number("store_interval_days", 0, kInf, 1.0, true);
  return s;
}

AnimalsDescription ReadAnimals(const Fields& f) {
  f.OnlyKnown({"lot", "count", "initial_weight", "final_weight", "body_condition", "mature_weight",
               "mature_weight_factor", "maintenance_coef", "intake_coef", "protein_coef",
               "carcass_dressing", "intake_adjustment", "protein_adjustment"});
  AnimalsDescription a;
  a.lot = f.Text("lot");
  a.count = f.Integer("count", 1, 1000000);
  a.initialWeight = f.Number("initial_weight", 0, 2000, true);
  a.matureWeight = f.Integer("mature_weight", 1, 2000);
  a.matureWeightFactor = f.Number("mature_weight_factor", 0, 3, 1.0, true);
  if (!(a.matureWeight * a.matureWeightFactor > a.initialWeight)) {
    Fields::Fail(f.Path("mature_weight"), "o peso adulto (× mature_weight_factor) deve ser maior que initial_weight");
  }
  a.finalWeight = f.OptionalNumber("final_weight", a.initialWeight, 2000, true);
  a.bodyCondition = f.Number("body_condition", 1, 9, 5.0);
  a.maintenanceCoef = f.Number("maintenance_coef", 0, 3, 1.0, true);
  a.intakeCoef = f.Number("intake_coef", 0, 3, 1.0, true);
  a.proteinCoef = f.Number("protein_coef", 0, 3, 1.0, true);
  a.carcassDressing = f.Number("carcass_dressing", 0, 100, 52.0, true);
  a.intakeAdjustment = f.Number("intake_adjustment", 0, 300, 100.0, true);
  a.proteinAdjustment = f.Number("protein_adjustment", 0, 300, 100.0, true);
  return a;
}

EconomicsDescription ReadEconomics(const Fields& f) {
  f.OnlyKnown({"purchase_price", "non_animal_capital", "monthly_cost_per_head", "discount_rate"});
  EconomicsDescription e;
  e.purchasePrice = f.Number("purchase_price", 0, kInf);
  e.nonAnimalCapital = f.Number("non_animal_capital", 0, kInf, 0.0);
  e.monthlyCostPerHead = f.Number("monthly_cost_per_head", 0, kInf, 0.0);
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
  t.dailyCost = f.Number("daily_cost", 0, kInf, 0.0);
  t.intakeFactor = f.Number("intake_factor", 0, 1000, 100.0, true);
  t.leanGainFactor = f.Number("lean_gain_factor", 0, 1000, 100.0, true);
  t.matureWeightFactor = f.Number("mature_weight_factor", 0, 1000, 100.0, true);
  t.maintenanceFactor = f.Number("maintenance_factor", 0, 1000, 100.0, true);
  t.rumenEfficiencyFactor = f.Number("rumen_efficiency_factor", 0, 1000, 100.0, true);
  return t;
}

PriceDescription ReadPrice(const Fields& f) {
  f.OnlyKnown({"class", "date", "price_per_arroba"});
  static const std::pair<const char*, CattleClass> kClasses[] = {
      {"bezerro", CattleClass::WeanedMale}, {"bezerra", CattleClass::WeanedFemale},
      {"boi_magro", CattleClass::LeanMale}, {"vaca_magra", CattleClass::LeanFemale},
      {"boi_gordo", CattleClass::FatMale},  {"vaca_gorda", CattleClass::FatFemale}};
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
  p.price = f.Number("price_per_arroba", 0, kInf);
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
  r.pricePerTonne = f.Number("price_per_tonne", 0, kInf);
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
    r.pastureOpportunityCost = f.Number("pasture_opportunity_cost", 0, kInf, 0.0);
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
  r.dailyOperatingCost = f.Number("daily_operating_cost", 0, kInf, 0.0);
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
    doc = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    throw EScenarioFile("o arquivo não é um JSON válido (posição " + std::to_string(e.byte) + ")");
  }
  const Fields root(doc, "");
  root.OnlyKnown({"name", "description", "simulation", "animals", "economics", "technologies", "prices",
                  "climate", "paddocks", "rations", "feeding_plan"});
  ScenarioDescription s;
  s.name = root.RequiredText("name");
  s.description = root.Text("description");
  s.simulation = ReadSimulation(root.Object("simulation"));
  s.animals = ReadAnimals(root.Object("animals"));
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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EScenarioFile("não foi possível abrir o arquivo de cenário \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScenarioJson(text.str());
}

}  // namespace ostrelina
