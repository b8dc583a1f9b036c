#pragma once
// `ostrelina-cli backup [--out FILE.obk|.7z]`: a backup of the library
// database into a 7z archive (by default "OstrelinaBkp_<ddMMyyhhmm>.obk" in
// the current folder).

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterBackupCommand(CLI::App& app);

}  // namespace ostrelina::cli
