#pragma once
// `ostrelina-cli estimate-growth`: the monthly dry-matter accumulation rates
// of a pasture estimated from a site, a forage species, the nitrogen plan and
// the weather station's monthly normals, as the pasture registry estimates
// them.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterEstimateGrowthCommand(CLI::App& app);

}  // namespace ostrelina::cli
