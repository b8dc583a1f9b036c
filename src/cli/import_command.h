#pragma once
// `ostrelina-cli import FILE.ost [--farm F] [--on-conflict reuse|new|skip]
// [--name NAME] [--json]`: brings a data package's records into the
// database, all in one transaction; with --json, what was created, reused
// or skipped with the old and new keys.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterImportCommand(CLI::App& app);

}  // namespace ostrelina::cli
