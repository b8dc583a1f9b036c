#pragma once
// `ostrelina-cli catalogue`: the variables the models produce, with the ids
// under which results are stored, their print names, units and groups.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterCatalogueCommand(CLI::App& app);

}  // namespace ostrelina::cli
