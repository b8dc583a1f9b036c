#pragma once
// Reading the JSON files the commands accept, with messages that name the
// offending field.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ostrelina::cli {

// Parses a JSON file; throws std::runtime_error naming the file and, for a
// syntax error, the position.
nlohmann::json ReadJsonFile(const std::string& path);

// The number at `key` of an object, if present. Throws std::runtime_error
// "campo \"<key>\": ..." when it is present but not a finite number.
std::optional<double> OptionalNumber(const nlohmann::json& object, const std::string& key);

// Throws std::runtime_error when the object has a key outside `known`, so a
// misspelt field is not silently ignored.
void RejectUnknownFields(const nlohmann::json& object, std::initializer_list<const char*> known);

}  // namespace ostrelina::cli
