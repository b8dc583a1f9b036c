#include "cli/requirements_command.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/cli_output.h"
#include "cli/animal_file.h"
#include "cli/json_input.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "models/requirements.h"

namespace ostrelina::cli {
namespace {

struct RequirementsOptions : AnimalFields {
  std::string file;
  bool json = false;
};

RequirementsRequest BuildRequest(const RequirementsOptions& o) {
  AnimalFields v = o;
  if (!o.file.empty()) TakeAnimalFile(ReadJsonFile(o.file), v);
  return CompleteRequest(v);
}

int RunRequirements(const RequirementsOptions& options) {
  const std::vector<RequirementFigure> figures = ComputeRequirements(BuildRequest(options));
  if (options.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& f : figures) {
      list.push_back({{"name", f.name}, {"label", f.label}, {"unit", f.unit}, {"value", f.value}});
    }
    PrintJson({{"requirements", list}});
    return 0;
  }
  std::vector<std::vector<std::string>> rows;
  for (const auto& f : figures) {
    // A figure that does not apply (gain that carries no protein) is a dash.
    rows.push_back({f.label, IsGiven(f.value) ? NumberFormat::Current().Number(f.value, 12, 3) : "—", f.unit});
  }
  PrintTable({"Item", "Valor", "Unidade"}, rows);
  return 0;
}

}  // namespace

void RegisterRequirementsCommand(CLI::App& app) {
  auto o = std::make_shared<RequirementsOptions>();
  CLI::App* cmd = app.add_subcommand(
      "requirements",
      "NRC 2000 requirements of an animal for a target daily gain on a diet of given TDN");
  cmd->add_option("--file", o->file, "JSON file with the same fields (options override it)");
  cmd->add_flag("--json", o->json, "Print JSON instead of a table");
  cmd->add_option("--weight", o->weight, "Live weight, kg");
  cmd->add_option("--mature-weight", o->matureWeight, "Mature weight of the animal, kg");
  cmd->add_option("--breed-mature-weight", o->breedMatureWeight, "Mature weight of the breed, kg");
  cmd->add_option("--category-factor", o->categoryFactor,
                  "Category factor on the breed's mature weight (default 1)");
  cmd->add_option("--maintenance-coef", o->maintenanceCoef,
                  "Maintenance coefficient of the breed/category (default 1; zebu about 0.9)");
  cmd->add_option("--bcs", o->bodyCondition, "Body condition score, 1-9 (default 5)");
  cmd->add_option("--gain", o->gain, "Target live-weight gain, kg/day");
  cmd->add_option("--tdn", o->tdn, "Diet TDN, % of DM");
  cmd->add_option("--cp", o->cp, "Diet crude protein, % of DM (default 12)");
  cmd->add_option("--dip", o->dip, "Diet degradable protein, % of DM (default 8)");
  cmd->add_option("--ee", o->ee, "Diet ether extract, % of DM (default 3)");
  cmd->add_option("--dressing", o->dressing, "Carcass dressing, % of live weight (default 52)");
  cmd->final_callback([o] { throw CLI::RuntimeError(RunRequirements(*o)); });
}

}  // namespace ostrelina::cli
