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

void PrintTable(const std::vector<std::string>& givenHeader,
                const std::vector<std::vector<std::string>>& givenRows) {
  std::vector<std::string> header = givenHeader;
  for (auto& cell : header) cell = WithoutControlCharacters(cell);
  std::vector<std::vector<std::string>> rows = givenRows;
  for (auto& row : rows)
    for (auto& cell : row) cell = WithoutControlCharacters(cell);
  std::vector<size_t> widths(header.size(), 0);
  for (size_t i = 0; i < header.size(); ++i) widths[i] = DisplayWidth(header[i]);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  PrintRow(header, widths);
  for (const auto& row : rows) PrintRow(row, widths);
}

void PrintJson(const nlohmann::json& document) { fmt::print("{}\n", document.dump(2)); }

std::string WithoutControlCharacters(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls are U+0080..U+009F, in UTF-8 0xC2 followed by 0x80..0x9F.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      ++i;
      continue;
    }
    clean += text[i];
  }
  return clean;
}

std::string ModelText(const std::string& message) {
  std::string text;
  for (char c : message)
    if (c != '\r') text += c;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool StdoutWritten() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void PrintError(const std::string& message) {
  std::string text;
  // Model messages break lines with "\n\r"; a terminal wants "\n".
  for (char c : message)
    if (c != '\r') text += c;
  std::fprintf(stderr, "ostrelina-cli: %s\n", text.c_str());
}

}  // namespace ostrelina::cli
