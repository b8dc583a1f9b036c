#pragma once
// `ostrelina-cli whatif SCENARIO|--file FILE --input NAME --from A --to B
// --steps K [--input2 ...]`: the what-if analysis of a growing/finishing
// scenario, one input over a range (or two, as a grid), the runs spread over
// the cores.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterWhatIfCommand(CLI::App& app);

}  // namespace ostrelina::cli
