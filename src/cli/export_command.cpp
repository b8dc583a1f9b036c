#include "cli/export_command.h"

#include <fmt/core.h>

#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/maintenance_context.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "exchange/package_exporter.h"
#include "exchange/package_writer.h"

namespace ostrelina::cli {
namespace {

struct ExportOptions {
  std::string kind;
  std::vector<std::string> keys;
  std::string out;
  bool json = false;
};

void SaveFile(const QString& name, const QByteArray& bytes) {
  const QFileInfo info(name);
  // Marked read-only (by the write bits: an administrator could still write it).
  if (info.exists() && (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0) {
    throw Exception("O arquivo existe e é somente-leitura. Favor informar outro nome.");
  }
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Exception(fmt::format("não foi possível gravar o arquivo {}: {}", name.toStdString(),
                                file.errorString().toStdString()));
  }
}

int Export(const ExportOptions& o) {
  const auto kind = PackageKindFromWord(QString::fromStdString(o.kind));
  if (!kind) {
    PrintError(fmt::format("tipo de exportação desconhecido \"{}\" (use scenario, diet, lot, technology, quotation, "
                           "feed ou station)",
                           o.kind));
    return kExitUsage;
  }
  if (o.out.empty()) {
    PrintError("Favor informar o nome do arquivo!");
    return kExitUsage;
  }
  try {
    WorkflowDatabase database;
    QStringList keys;
    for (const auto& k : o.keys) keys << QString::fromStdString(k);
    MaintenanceProgress progress;
    PackageExporter exporter(database.Conexao().Conexao(), database.Conexao().RecuperarInfoBD());
    const PackageContents contents = exporter.Export(*kind, keys, &progress);
    progress.End();
    SaveFile(QString::fromStdString(o.out), WritePackage(contents));
    std::size_t rows = 0;
    nlohmann::json tables = nlohmann::json::object();
    for (const auto& t : contents.Tables) {
      rows += t.Rows.size();
      tables[Utf8(t.Name)] = t.Rows.size();
    }
    if (o.json) {
      PrintJson({{"file", o.out}, {"kind", o.kind}, {"version", Utf8(contents.Version)}, {"rows", rows}, {"tables", tables}});
    } else {
      fmt::print("Exportação concluída: {} registro(s) de {} tabela(s) gravados em {}.\n", rows, contents.Tables.size(),
                 o.out);
    }
    return kExitSuccess;
  } catch (const EAbort&) {
    PrintError("interrompido; nenhum arquivo foi gravado");
    return kExitInterrupted;
  } catch (const std::exception& error) {
    PrintError(fmt::format("Não foi possível exportar.\nErro: {}", error.what()));
    return kExitFailure;
  }
}

}  // namespace

void RegisterExportCommand(CLI::App& app) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* cmd = app.add_subcommand("export", "Write a data package (.ost) of a scenario, a diet, lots, technologies, "
                                               "quotations, feeds or weather stations");
  cmd->add_option("KIND", options->kind, "scenario, diet, lot, technology, quotation, feed or station")->required();
  cmd->add_option("KEYS", options->keys, "Keys of the records (one for scenario and diet)")->required();
  cmd->add_option("--out", options->out, "Package file to write (.ost)")->required();
  cmd->add_flag("--json", options->json, "Print the outcome as one JSON object");
  cmd->final_callback([options] { throw CLI::RuntimeError(Export(*options)); });
}

}  // namespace ostrelina::cli
