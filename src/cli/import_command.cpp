#include "cli/import_command.h"

#include <fmt/core.h>

#include <QSqlQuery>
#include <map>
#include <memory>
#include <string>

#include "cli/cli_output.h"
#include "cli/maintenance_context.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "exchange/package_importer.h"
#include "exchange/package_reader.h"

namespace ostrelina::cli {
namespace {

struct ImportCommandOptions {
  std::string file;
  std::string farm;
  std::string onConflict = "reuse";
  std::string name;
  bool json = false;
};

// The farm's key from its key or its exact name.
QString FindFarm(const QSqlDatabase& db, const std::string& keyOrName) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ID_FAZENDA FROM FAZENDA WHERE ID_FAZENDA > 0 AND "
                           "(CAST(ID_FAZENDA AS VARCHAR(20)) = ? OR UPPER(NOME_FAZENDA) = UPPER(?))"));
  const QString text = QString::fromStdString(keyOrName).trimmed();
  q.addBindValue(text);
  q.addBindValue(text);
  if (!q.exec() || !q.next()) {
    throw Exception(fmt::format("nenhuma fazenda tem o código ou o nome \"{}\"", keyOrName));
  }
  return q.value(0).toString();
}

int Import(const ImportCommandOptions& o) {
  static const std::map<std::string, ConflictChoice> policies{
      {"reuse", ConflictChoice::Reuse}, {"new", ConflictChoice::NewCopy}, {"skip", ConflictChoice::Skip}};
  const auto policy = policies.find(o.onConflict);
  if (policy == policies.end()) {
    PrintError(fmt::format("--on-conflict aceita reuse, new ou skip, não \"{}\"", o.onConflict));
    return kExitUsage;
  }
  try {
    // The file is read and checked whole before the database is opened.
    const PackageContents package = ReadPackageFile(QString::fromStdString(o.file));
    WorkflowDatabase database;
    ImportOptions options;
    if (!o.farm.empty()) options.Farm = FindFarm(database.Conexao().Conexao(), o.farm);
    options.Name = QString::fromStdString(o.name);
    options.Resolve = FixedPolicy(policy->second);
    MaintenanceProgress progress;
    PackageImporter importer(database.Conexao().Conexao());
    const ImportSummary summary = importer.Import(package, options, &progress);
    progress.End();
    if (o.json) {
      nlohmann::json records = nlohmann::json::array();
      for (const auto& r : summary.Records) {
        records.push_back({{"table", Utf8(r.Table)},
                           {"name", Utf8(r.Name)},
                           {"old", Utf8(r.OldKey)},
                           {"new", r.NewKey.isEmpty() ? nlohmann::json() : nlohmann::json(Utf8(r.NewKey))},
                           {"outcome", Utf8(ImportOutcomeWord(r.Outcome))}});
      }
      nlohmann::json inserted = nlohmann::json::object();
      for (const auto& [table, n] : summary.Inserted) inserted[Utf8(table)] = n;
      PrintJson({{"file", o.file},
                 {"kind", Utf8(PackageKindWord(package.Kind))},
                 {"records", records},
                 {"inserted", inserted}});
      return kExitSuccess;
    }
    int created = 0;
    int reused = 0;
    int skipped = 0;
    for (const auto& r : summary.Records) {
      if (r.Outcome == ImportOutcome::Created) ++created;
      if (r.Outcome == ImportOutcome::Reused) ++reused;
      if (r.Outcome == ImportOutcome::Skipped) ++skipped;
    }
    fmt::print("Informações do arquivo incluídas com sucesso: {} registro(s) criado(s), {} reaproveitado(s), {} "
               "ignorado(s).\n",
               created, reused, skipped);
    for (const auto& r : summary.Records) {
      if (r.Outcome == ImportOutcome::Mapped) continue;
      fmt::print("  {} \"{}\": {} {} -> {}\n", Utf8(PackageTableCaption(r.Table)), Utf8(r.Name),
                 r.Outcome == ImportOutcome::Created  ? "criado"
                 : r.Outcome == ImportOutcome::Reused ? "reaproveitado"
                                                      : "ignorado",
                 Utf8(r.OldKey), r.NewKey.isEmpty() ? "-" : Utf8(r.NewKey));
    }
    return kExitSuccess;
  } catch (const EAbort&) {
    PrintError("interrompido; nada foi importado");
    return kExitInterrupted;
  } catch (const std::exception& error) {
    PrintError(fmt::format("Não foi possível importar o arquivo; o banco de dados não foi alterado.\nErro: {}",
                           error.what()));
    return kExitFailure;
  }
}

}  // namespace

void RegisterImportCommand(CLI::App& app) {
  auto options = std::make_shared<ImportCommandOptions>();
  CLI::App* cmd = app.add_subcommand("import", "Bring a data package (.ost) into the database, in one transaction");
  cmd->add_option("FILE", options->file, "Package file (.ost)")->required();
  cmd->add_option("--farm", options->farm, "Farm (key or name) that receives a scenario package");
  cmd->add_option("--on-conflict", options->onConflict,
                  "When a record with the same name exists: reuse it (default), new (a copy under a free name) or skip");
  cmd->add_option("--name", options->name, "Name of the imported scenario (default: the package's, or a free variant)");
  cmd->add_flag("--json", options->json, "Print what was created, reused or skipped, with old and new keys");
  cmd->final_callback([options] { throw CLI::RuntimeError(Import(*options)); });
}

}  // namespace ostrelina::cli
