#pragma once
// `ostrelina-cli scenarios`: the farms' stored scenarios with their status.
// `ostrelina-cli reedit SCENARIO`: takes a saved scenario back to editing.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterScenarioCommands(CLI::App& app);

}  // namespace ostrelina::cli
