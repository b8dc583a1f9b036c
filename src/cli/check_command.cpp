#include "cli/check_command.h"

#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/maintenance_context.h"
#include "data/database_check.h"

namespace ostrelina::cli {
namespace {

struct CheckOptions {
  bool repair = false;
  bool json = false;
};

nlohmann::json ReportJson(const ValidationReport& report) {
  nlohmann::json counts = nlohmann::json::array();
  for (const auto& count : report.Counts) {
    counts.push_back({{"kind", Utf8(count.Kind)}, {"errors", count.Errors}, {"warnings", count.Warnings}});
  }
  return {{"clean", report.Clean()}, {"problems", report.Problems()}, {"counts", counts}};
}

void PrintReport(const QString& location, const ValidationReport& report) {
  if (report.Clean()) {
    fmt::print("Banco de dados {}: a verificação não encontrou problemas.\n", Utf8(location));
    return;
  }
  fmt::print("Banco de dados {}: a verificação encontrou {} problema(s).\n", Utf8(location), report.Problems());
  std::vector<std::vector<std::string>> rows;
  for (const auto& count : report.Counts) {
    if (count.Problems() > 0) {
      rows.push_back({Utf8(count.Kind), std::to_string(count.Errors), std::to_string(count.Warnings)});
    }
  }
  PrintTable({"Onde", "Erros", "Avisos"}, rows);
}

int Check(const CheckOptions& o) {
  MaintenanceContext context;
  ValidationReport before;
  try {
    before = CheckDatabase(context.Location(), context.Login());
  } catch (const std::exception& error) {
    PrintError(fmt::format("não foi possível verificar o banco de dados.\nErro: {}", error.what()));
    return kExitFailure;
  }
  if (!o.repair) {
    if (o.json) {
      nlohmann::json document = ReportJson(before);
      document["location"] = Utf8(context.Location());
      PrintJson(document);
    } else {
      PrintReport(context.Location(), before);
    }
    if (!before.Clean()) {
      PrintError("o banco de dados tem problemas; \"ostrelina-cli check --repair\" o reconstrói");
      return kExitFailure;
    }
    return kExitSuccess;
  }

  if (!o.json) PrintReport(context.Location(), before);
  RepairResult done;
  const int status = context.Run(
      [&] { done = RepairDatabase(context.Location(), context.Login(), &context.Progress(), {}); },
      "interrompido; o banco de dados atual foi mantido", "não foi possível reconstruir o banco de dados.");
  if (status != kExitSuccess) return status;
  if (o.json) {
    PrintJson({{"location", Utf8(context.Location())},
               {"before", ReportJson(before)},
               {"rebuilt", ReportJson(done.Rebuilt)},
               {"previous", Utf8(done.Swap.Previous)}});
  } else {
    fmt::print("Banco de dados reconstruído; a verificação do novo arquivo não encontrou problemas.\n"
               "O banco de dados anterior foi guardado em {}; apague-o quando não precisar mais dele.\n",
               Utf8(done.Swap.Previous));
  }
  return kExitSuccess;
}

}  // namespace

void RegisterCheckCommand(CLI::App& app) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* check = app.add_subcommand("check", "Validate the database with the engine (and rebuild it with --repair)");
  check->add_flag("--repair", options->repair,
                  "Rebuild the database into a new file and put it in place only if it validates clean");
  check->add_flag("--json", options->json, "Print the outcome as one JSON object");
  check->final_callback([options] { throw CLI::RuntimeError(Check(*options)); });
}

}  // namespace ostrelina::cli
