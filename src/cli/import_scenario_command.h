#pragma once
// `ostrelina-cli import-scenario FILE --farm FARM [--json]`: stores a
// scenario file as a growing/finishing scenario of a farm, through the
// scenario wizard's checks and one-transaction write; what the library
// lacks (lot, technologies, rations, pastures, a quotation group) becomes
// records of the farm. `export-scenario` then `import-scenario` gives a
// scenario that runs as the original.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterImportScenarioCommand(CLI::App& app);

}  // namespace ostrelina::cli
