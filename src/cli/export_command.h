#pragma once
// `ostrelina-cli export KIND KEY... --out FILE.ost`: writes a data package
// of a scenario, a formulation scenario (diet), or of lots, technologies,
// quotations, feeds or weather stations, for another installation's
// `import`.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterExportCommand(CLI::App& app);

}  // namespace ostrelina::cli
