#pragma once
// `ostrelina-cli restore FILE`: puts a backup archive in place of the
// library database, keeping the previous file beside it.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterRestoreCommand(CLI::App& app);

}  // namespace ostrelina::cli
