#include "cli/catalogue_command.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli_output.h"
#include "common/number_format.h"
#include "models/variable_catalogue.h"

namespace ostrelina::cli {
namespace {

struct CatalogueOptions {
  bool json = false;
  std::optional<int> id;
  std::optional<int> group;
};

int RunCatalogue(const CatalogueOptions& options) {
  std::vector<std::vector<std::string>> rows;
  nlohmann::json list = nlohmann::json::array();
  for (const VariableRecord& r : VariableCatalogue()) {
    if (options.id && r.Id != *options.id) continue;
    if (options.group && r.VarType != *options.group) continue;
    if (options.json) {
      list.push_back({{"id", r.Id},
                      {"name", r.VarName},
                      {"print_name", r.PrintName},
                      {"unit", r.VarUnit},
                      {"group", VariableGroupCaption(r.VarType)},
                      {"initial_value", r.InitialValue},
                      {"print_order", r.PrintOrder}});
    } else {
      rows.push_back({std::to_string(r.Id), r.VarName, r.PrintName, r.VarUnit,
                      VariableGroupCaption(r.VarType)});
    }
  }
  if (list.empty() && rows.empty()) {
    PrintError("nenhuma variável corresponde ao filtro");
    return 1;
  }
  if (options.json) {
    PrintJson(list);
  } else {
    PrintTable({"Id", "Nome", "Nome de exibição", "Unidade", "Grupo"}, rows);
  }
  return 0;
}

}  // namespace

void RegisterCatalogueCommand(CLI::App& app) {
  auto options = std::make_shared<CatalogueOptions>();
  CLI::App* cmd = app.add_subcommand(
      "catalogue", "List the model variables: result ids, names, print names, units and groups");
  cmd->add_flag("--json", options->json, "Print a JSON array instead of a table");
  cmd->add_option("--id", options->id, "Only rows with this id");
  cmd->add_option("--group", options->group,
                  "Only rows of this result group (0 Geral, 1 Animal, 2 Economia, 3 Pastagem, "
                  "4 Nutrição, 5 Confinamento)")
      ->check(CLI::Range(0, 5));
  cmd->final_callback([options] { throw CLI::RuntimeError(RunCatalogue(*options)); });
}

}  // namespace ostrelina::cli
