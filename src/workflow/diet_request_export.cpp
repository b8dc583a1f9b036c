/*
 * Serialises a DietRequest to the JSON text of a diet request file, and writes that text to disk.
 * It uses ordered_json, so keys come out in the order they are inserted here, and the text is
 * indented by two spaces and ends in a newline. The "limits" object lists only the nutrients that
 * have a bound. The "technologies" key appears only when the request has technologies.
 */
#include "workflow/diet_request_export.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

using nlohmann::ordered_json;

// JSON names of the limited nutrients, in DietConstraintType order (those of
// the file's "limits").
constexpr const char* kLimitKeys[kNutrientConstraintCount] = {
    "tdn", "cp", "dm", "ee", "ndf", "npn", "dip", "ca", "p", "k",
    "s",   "na", "mg", "co", "cu",  "fe",  "i",   "mn", "se", "zn"};

// Any run not named here, including doMinCDM, is written as "least_cost".
const char* RunName(DietOptType run) {
  switch (run) {
    case doTDNSens: return "tdn_sweep";
    case doMinCWGCost: return "min_gain_cost";
    case doMinTDN: return "min_feeding_cost";
    default: return "least_cost";
  }
}

// Writes all 27 contents, including those that no limit reads. BuildDietRequest has already set
// any missing ones to 0.
ordered_json Composition(const FeedComposition& c) {
  return {{"dm", c.dm},   {"tdn", c.tdn},   {"ee", c.ee},       {"cp", c.cp},      {"n_adf", c.nAdf},
          {"dip", c.dip}, {"npn", c.npn},   {"ndf", c.ndf},     {"adf", c.adf},    {"lignin", c.lignin},
          {"ca", c.ca},   {"p", c.p},       {"k", c.k},         {"s", c.s},        {"na", c.na},
          {"cl", c.cl},   {"mg", c.mg},     {"co", c.co},       {"cu", c.cu},      {"fe", c.fe},
          {"i", c.i},     {"mn", c.mn},     {"se", c.se},       {"zn", c.zn},      {"vit_a", c.vitA},
          {"vit_d", c.vitD}, {"vit_e", c.vitE}};
}

}  // namespace

std::string DietRequestJsonText(const DietRequest& r) {
  const AnimalsDescription& a = r.animals;
  // "final_weight" falls back to the initial weight when the animals have none.
  ordered_json animals = {{"lot", a.lot},
                          {"count", a.count},
                          {"initial_weight", a.initialWeight},
                          {"final_weight", a.finalWeight.value_or(a.initialWeight)},
                          {"body_condition", a.bodyCondition},
                          {"mature_weight", a.matureWeight},
                          {"mature_weight_factor", a.matureWeightFactor},
                          {"maintenance_coef", a.maintenanceCoef},
                          {"intake_coef", a.intakeCoef},
                          {"protein_coef", a.proteinCoef},
                          {"carcass_dressing", a.carcassDressing},
                          {"intake_adjustment", a.intakeAdjustment},
                          {"protein_adjustment", a.proteinAdjustment}};
  ordered_json feeds = ordered_json::array();
  for (const DietFeed& f : r.feeds) {
    feeds.push_back({{"code", f.code},
                     {"name", f.name},
                     {"price_per_tonne", f.pricePerTonne},
                     {"min_share", f.minShare},
                     {"max_share", f.maxShare},
                     {"composition", Composition(f.composition)}});
  }
  ordered_json limits = ordered_json::object();
  // Walks the types in DietConstraintType order, so index t matches kLimitKeys[t].
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const NutrientLimit& l = r.limits[static_cast<size_t>(t)];
    // The bounds are optional. A limit with neither bound is left out, and a limit with one bound
    // writes only that key.
    if (!l.min && !l.max) continue;
    ordered_json limit = ordered_json::object();
    if (l.min) limit["min"] = *l.min;
    if (l.max) limit["max"] = *l.max;
    limits[kLimitKeys[t]] = limit;
  }
  ordered_json doc = {
      {"name", r.name},
      {"description", r.description},
      {"run", RunName(r.run)},
      {"tdn_range", {{"min", r.tdnRange.min}, {"max", r.tdnRange.max}, {"step", r.tdnRange.step}}},
      {"animals", animals},
      {"requirements",
       {{"crude_protein", r.requirements.crudeProtein},
        {"degradable_protein", r.requirements.degradableProtein},
        {"calcium", r.requirements.calcium},
        {"phosphorus", r.requirements.phosphorus}}},
      {"feeding",
       {{"max_days", r.feeding.maxFeedingDays},
        {"microbial_growth", r.feeding.microbialGrowth},
        {"dip_max_tolerance", r.feeding.dipMaxTolerance},
        {"constrain_microminerals", r.feeding.constrainMicrominerals}}},
      {"feeds", feeds},
      {"limits", limits}};
  // A request without technologies is written as before they existed.
  if (!r.technologies.empty()) {
    // Each technology's start and end days are converted to int when written.
    ordered_json technologies = ordered_json::array();
    for (const TechnologyDescription& t : r.technologies) {
      technologies.push_back({{"name", t.name},
                              {"start_day", static_cast<int>(t.startDate)},
                              {"end_day", static_cast<int>(t.endDate)},
                              {"daily_cost", t.dailyCost},
                              {"intake_factor", t.intakeFactor},
                              {"lean_gain_factor", t.leanGainFactor},
                              {"mature_weight_factor", t.matureWeightFactor},
                              {"maintenance_factor", t.maintenanceFactor},
                              {"rumen_efficiency_factor", t.rumenEfficiencyFactor}});
    }
    doc["technologies"] = technologies;
  }
  // dump(2) gives two-space indentation, and the added newline ends the file with one.
  return doc.dump(2) + "\n";
}

void WriteDietRequestFile(const DietRequest& request, const std::string& path) {
  const std::string text = DietRequestJsonText(request);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // leaves any existing file as it was.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    throw Exception("não foi possível criar o arquivo \"" + path + "\": " + file.errorString().toStdString());
  }
  // The return value of write is not checked here. A failed write is reported through commit
  // returning false.
  file.write(text.data(), static_cast<qint64>(text.size()));
  if (!file.commit()) {
    throw Exception("não foi possível gravar o arquivo \"" + path + "\": " + file.errorString().toStdString());
  }
}

}  // namespace ostrelina
