#include "cli/backup_command.h"

#include <fmt/core.h>

#include <memory>
#include <string>

#include <QDateTime>
#include <QFileInfo>

#include "cli/cli_output.h"
#include "cli/maintenance_context.h"
#include "data/database_backup.h"

namespace ostrelina::cli {
namespace {

struct BackupOptions {
  std::string out;
  bool force = false;
  bool json = false;
};

int Backup(const BackupOptions& o) {
  MaintenanceContext context;
  const QString archive = o.out.empty() ? DefaultBackupFileName(QDateTime::currentDateTime())
                                        : QString::fromStdString(o.out);
  const QString suffix = QFileInfo(archive).suffix().toLower();
  if (suffix != QLatin1String("obk") && suffix != QLatin1String("7z")) {
    PrintError(fmt::format("o arquivo de backup deve terminar em .obk ou .7z: {}", Utf8(archive)));
    return kExitUsage;
  }
  if (QFileInfo::exists(archive) && !o.force) {
    PrintError(fmt::format("o arquivo {} já existe; escolha outro nome ou use --force para substituí-lo",
                           Utf8(archive)));
    return kExitFailure;
  }
  BackupResult done;
  const int status = context.Run(
      [&] { done = BackupDatabase(context.Location(), context.Login(), archive, &context.Progress()); },
      "interrompido; nenhum arquivo de backup foi gravado", "Não foi possível gerar o arquivo de backup.");
  if (status != kExitSuccess) return status;
  if (o.json) {
    PrintJson({{"archive", Utf8(done.Archive)},
               {"database", Utf8(context.Location())},
               {"entry", Utf8(done.EntryName)},
               {"database_bytes", done.DatabaseBytes},
               {"archive_bytes", done.ArchiveBytes}});
  } else {
    fmt::print("Arquivo de backup gerado com sucesso: {}\n", Utf8(done.Archive));
  }
  return kExitSuccess;
}

}  // namespace

void RegisterBackupCommand(CLI::App& app) {
  auto options = std::make_shared<BackupOptions>();
  CLI::App* backup = app.add_subcommand("backup", "Back up the database into a 7z archive (.obk)");
  backup->add_option("--out", options->out, "Archive to write (.obk or .7z); default OstrelinaBkp_<ddMMyyhhmm>.obk");
  backup->add_flag("--force", options->force, "Replace an existing archive of that name");
  backup->add_flag("--json", options->json, "Print the outcome as one JSON object");
  backup->final_callback([options] { throw CLI::RuntimeError(Backup(*options)); });
}

}  // namespace ostrelina::cli
