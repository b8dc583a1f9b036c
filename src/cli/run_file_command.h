#pragma once
// `ostrelina-cli run-file FILE`: runs a growing/finishing scenario file and
// prints the per-period and whole-run results.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterRunFileCommand(CLI::App& app);

}  // namespace ostrelina::cli
