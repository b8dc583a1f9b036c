#pragma once
// `ostrelina-cli check [--repair]`: the engine's validation of the library
// database; with --repair, its rebuilding into a new file that replaces it
// only when it validates clean.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterCheckCommand(CLI::App& app);

}  // namespace ostrelina::cli
