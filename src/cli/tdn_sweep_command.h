#pragma once
// `ostrelina-cli tdn-sweep-file FILE`: the least-cost diet of a diet request
// at each TDN level of its range, the animals' performance and costs on each,
// and the level with the cheapest gain.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterTdnSweepCommand(CLI::App& app);

}  // namespace ostrelina::cli
