#include "cli/restore_command.h"

#include <fmt/core.h>

#include <memory>
#include <string>

#include "cli/cli_output.h"
#include "cli/maintenance_context.h"
#include "data/database_restore.h"

namespace ostrelina::cli {
namespace {

struct RestoreOptions {
  std::string archive;
  bool json = false;
};

int Restore(const RestoreOptions& o) {
  MaintenanceContext context;
  RestoreResult done;
  const int status = context.Run(
      [&] {
        done = RestoreDatabase(context.Location(), context.Login(), QString::fromStdString(o.archive),
                               &context.Progress(), {});
      },
      "interrompido; o banco de dados atual foi mantido", "Não foi possível restaurar o arquivo de backup.");
  if (status != kExitSuccess) return status;
  if (o.json) {
    PrintJson({{"database", Utf8(done.Database)},
               {"previous", done.Previous.isEmpty() ? nlohmann::json() : nlohmann::json(Utf8(done.Previous))}});
    return kExitSuccess;
  }
  fmt::print("Arquivo de backup restaurado com sucesso.\n");
  if (!done.Previous.isEmpty()) {
    fmt::print("O banco de dados anterior foi guardado em {}; apague-o quando não precisar mais dele.\n",
               Utf8(done.Previous));
  }
  return kExitSuccess;
}

}  // namespace

void RegisterRestoreCommand(CLI::App& app) {
  auto options = std::make_shared<RestoreOptions>();
  CLI::App* restore = app.add_subcommand(
      "restore", "Put a backup archive in place of the database (the previous file is kept beside it)");
  restore->add_option("archive", options->archive, "Backup archive (.obk or .7z)")->required();
  restore->add_flag("--json", options->json, "Print the outcome as one JSON object");
  restore->final_callback([options] { throw CLI::RuntimeError(Restore(*options)); });
}

}  // namespace ostrelina::cli
