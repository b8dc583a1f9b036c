#pragma once
// `ostrelina-cli requirements`: NRC 2000 requirements of an animal for a
// target gain on a diet of given energy, as the herd model computes them.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterRequirementsCommand(CLI::App& app);

}  // namespace ostrelina::cli
