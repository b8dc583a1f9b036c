#pragma once
// The animal of `ostrelina-cli requirements`: its fields come from the
// options or from an animal file (JSON), options first.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "models/requirements.h"

namespace ostrelina::cli {

struct AnimalFields {
  std::optional<double> weight, matureWeight, breedMatureWeight, categoryFactor, maintenanceCoef, bodyCondition,
      gain, tdn, cp, dip, ee, dressing;
};

// Takes the fields of an animal file that `fields` does not hold yet.
// Throws std::runtime_error naming an unknown field or a field that is not
// a number.
void TakeAnimalFile(const nlohmann::json& document, AnimalFields& fields);

// The request the fields describe, with the defaults of the herd model.
// Throws std::runtime_error when a required figure is missing or the mature
// weight is below what any animal weighs.
RequirementsRequest CompleteRequest(const AnimalFields& fields);

// The request an animal file's text describes on its own (parsed with the
// checks of every input document). The checks of the herd model follow in
// ComputeRequirements.
RequirementsRequest ParseAnimalFile(const std::string& text);

}  // namespace ostrelina::cli
