#include "cli/animal_file.h"

#include <stdexcept>

#include "cli/json_input.h"
#include "common/json_document.h"
#include "common/number_format.h"

namespace ostrelina::cli {
namespace {

constexpr double kMinMatureWeight = 100;  // kg

}  // namespace

void TakeAnimalFile(const nlohmann::json& doc, AnimalFields& v) {
  if (!doc.is_object()) throw std::runtime_error("o arquivo deve conter um objeto JSON");
  RejectUnknownFields(doc, {"weight", "mature_weight", "breed_mature_weight", "category_factor",
                            "maintenance_coef", "bcs", "gain", "tdn", "cp", "dip", "ee", "dressing"});
  auto take = [&](std::optional<double>& target, const char* key) {
    if (!target) target = OptionalNumber(doc, key);
  };
  take(v.weight, "weight");
  take(v.matureWeight, "mature_weight");
  take(v.breedMatureWeight, "breed_mature_weight");
  take(v.categoryFactor, "category_factor");
  take(v.maintenanceCoef, "maintenance_coef");
  take(v.bodyCondition, "bcs");
  take(v.gain, "gain");
  take(v.tdn, "tdn");
  take(v.cp, "cp");
  take(v.dip, "dip");
  take(v.ee, "ee");
  take(v.dressing, "dressing");
}

RequirementsRequest CompleteRequest(const AnimalFields& v) {
  auto required = [](const std::optional<double>& value, const char* what) {
    if (!value) throw std::runtime_error(std::string("informe ") + what);
    return *value;
  };
  RequirementsRequest r;
  r.liveWeight = required(v.weight, "o peso vivo (--weight)");
  r.targetGain = required(v.gain, "o ganho desejado (--gain)");
  r.dietTDN = required(v.tdn, "o NDT da dieta (--tdn)");
  if (v.matureWeight) {
    r.matureWeight = *v.matureWeight;
  } else if (v.breedMatureWeight) {
    r.matureWeight = *v.breedMatureWeight * v.categoryFactor.value_or(1);
  } else {
    throw std::runtime_error("informe o peso adulto (--mature-weight, ou --breed-mature-weight e --category-factor)");
  }
  // The herd model works with whole kilograms of mature weight; below a
  // calf's weight the figure can only be a slip (0.4 would round to 0).
  if (!(r.matureWeight >= kMinMatureWeight)) {
    throw std::runtime_error("peso adulto (mature_weight, --mature-weight): deve ser de pelo menos " +
                             NumberFormat::Plain().General(kMinMatureWeight) + " kg (informado: " +
                             NumberFormat::Current().General(r.matureWeight) + " kg)");
  }
  if (v.maintenanceCoef) r.maintenanceCoef = *v.maintenanceCoef;
  if (v.bodyCondition) r.bodyCondition = *v.bodyCondition;
  if (v.cp) r.dietCP = *v.cp;
  if (v.dip) r.dietDIP = *v.dip;
  if (v.ee) r.dietEE = *v.ee;
  if (v.dressing) r.carcassDressing = *v.dressing;
  return r;
}

RequirementsRequest ParseAnimalFile(const std::string& text) {
  AnimalFields v;
  TakeAnimalFile(ParseJsonDocument(text), v);
  return CompleteRequest(v);
}

}  // namespace ostrelina::cli
