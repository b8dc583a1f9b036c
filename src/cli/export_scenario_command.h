#pragma once
// `ostrelina-cli export-scenario SCENARIO FILE`: writes a stored
// growing/finishing scenario as a scenario file, the same description the
// run reads from the database, so that `run-file FILE` gives the results
// `run SCENARIO` gives.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterExportScenarioCommand(CLI::App& app);

}  // namespace ostrelina::cli
