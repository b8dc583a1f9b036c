#pragma once
// `ostrelina-cli init` and `ostrelina-cli db-info`: the database at the
// configured location (OSTRELINA_DB, else the user's data folder) - created
// with its schema, brought up to date, and described.

#include <CLI/CLI.hpp>

namespace ostrelina::cli {

void RegisterDatabaseCommands(CLI::App& app);

}  // namespace ostrelina::cli
