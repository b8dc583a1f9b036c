#pragma once
// What every command shares: how results reach stdout (a table for people,
// JSON for scripts) and how failures reach stderr.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ostrelina::cli {

// Exit statuses of the program (the README lists them in one table).
inline constexpr int kExitSuccess = 0;
// Input refused or an operation failed.
inline constexpr int kExitFailure = 1;
// The command line itself is wrong (unknown option, missing argument).
inline constexpr int kExitUsage = 2;
// 3, a run the model ended early, is kExitEndedEarly (scenario_results.h).
// Interrupted by Ctrl+C (128 + SIGINT, as shells report it).
inline constexpr int kExitInterrupted = 130;

struct OutputOptions {
  bool json = false;
};

// Prints rows as aligned columns under a header (UTF-8 aware widths).
// Control characters in a cell (a name stored with an escape sequence or a
// line break) are left out, so a cell can neither move the cursor nor draw a
// row of its own.
void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows);

// Prints a JSON document, indented, followed by a line break.
void PrintJson(const nlohmann::json& document);

// A failure the user must see: written to stderr as "ostrelina-cli: <message>".
void PrintError(const std::string& message);

// A model's message as one plain text: the models break lines with "\n\r";
// the carriage returns go and so do line breaks at the end.
std::string ModelText(const std::string& message);

// Text without its control characters (C0, DEL and the C1 range), for one
// table cell or line.
std::string WithoutControlCharacters(const std::string& text);

// Flushes stdout and tells whether everything printed reached it (a full
// disk, a closed pipe: false).
bool StdoutWritten();

}  // namespace ostrelina::cli
