#include "cli/json_input.h"

#include <cmath>
#include <stdexcept>

#include "common/json_document.h"

namespace ostrelina::cli {

nlohmann::json ReadJsonFile(const std::string& path) { return ParseJsonDocument(ReadInputFile(path)); }

std::optional<double> OptionalNumber(const nlohmann::json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::runtime_error("campo \"" + key + "\": deve ser um número");
  const double value = it->get<double>();
  if (!std::isfinite(value)) throw std::runtime_error("campo \"" + key + "\": número inválido");
  return value;
}

void RejectUnknownFields(const nlohmann::json& object, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) throw std::runtime_error("campo desconhecido \"" + key + "\"");
  }
}

}  // namespace ostrelina::cli
