#pragma once
// What every command shares: how results reach stdout (a table for people,
// JSON for scripts) and how failures reach stderr.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ostrelina::cli {

struct OutputOptions {
  bool json = false;
};

// Prints rows as aligned columns under a header (UTF-8 aware widths).
void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows);

// Prints a JSON document, indented, followed by a line break.
void PrintJson(const nlohmann::json& document);

// A failure the user must see: written to stderr as "ostrelina-cli: <message>".
void PrintError(const std::string& message);

}  // namespace ostrelina::cli
