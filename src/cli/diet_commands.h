#pragma once
// The formulation diets of the database: `diets` lists them, `formulate`
// formulates one at least cost (and with --save stores the shares),
// `tdn-sweep` runs its TDN sweep and `export-diet` writes its least-cost
// request as a diet request file that `formulate-file` reads.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterDietCommands(CLI::App& app);

}  // namespace ostrelina::cli
