#pragma once
// `ostrelina-cli run SCENARIO`: runs a stored growing/finishing scenario,
// prints its results as `run-file` does and, with --save, stores them.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterRunScenarioCommand(CLI::App& app);

}  // namespace ostrelina::cli
