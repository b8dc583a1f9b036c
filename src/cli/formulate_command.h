#pragma once
// `ostrelina-cli formulate-file FILE`: formulates the least-cost diet of a
// diet request file and prints it with its nutrient levels, its cost and the
// animals' simulated performance on it.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterFormulateCommand(CLI::App& app);

}  // namespace ostrelina::cli
