#pragma once
// `ostrelina-cli compare S1 S2 ...`: runs stored scenarios of one type and
// shows their whole-run results side by side and one daily series of each.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterCompareCommand(CLI::App& app);

}  // namespace ostrelina::cli
