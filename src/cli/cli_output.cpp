#include "cli/cli_output.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

namespace ostrelina::cli {
namespace {

// Display width of UTF-8 text: count code points, not bytes, so accented
// Portuguese names line up.
size_t DisplayWidth(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void PrintRow(const std::vector<std::string>& cells, const std::vector<size_t>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    line += cells[i];
    if (i + 1 < cells.size()) line.append(widths[i] - DisplayWidth(cells[i]) + 2, ' ');
  }
  fmt::print("{}\n", line);
}

}  // namespace

void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows) {
  std::vector<size_t> widths(header.size(), 0);
  for (size_t i = 0; i < header.size(); ++i) widths[i] = DisplayWidth(header[i]);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  PrintRow(header, widths);
  for (const auto& row : rows) PrintRow(row, widths);
}

void PrintJson(const nlohmann::json& document) { fmt::print("{}\n", document.dump(2)); }

void PrintError(const std::string& message) {
  std::string text;
  // Model messages break lines with "\n\r"; a terminal wants "\n".
  for (char c : message)
    if (c != '\r') text += c;
  std::fprintf(stderr, "ostrelina-cli: %s\n", text.c_str());
}

}  // namespace ostrelina::cli
