#include "cli/diet_commands.h"

#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/collected_messages.h"
#include "cli/diet_results.h"
#include "cli/staged_outputs.h"
#include "cli/workflow_database.h"
#include "common/sim_exceptions.h"
#include "workflow/diet_formulation.h"
#include "workflow/diet_request_builder.h"
#include "workflow/diet_request_export.h"
#include "workflow/diet_store.h"

namespace ostrelina::cli {
namespace {

std::string Text(const QString& text) { return text.toStdString(); }

int ListDiets(bool json) {
  WorkflowDatabase database;
  const DietStore store(database.Conexao());
  const std::vector<DietListItem> diets = store.ListDiets();
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const DietListItem& d : diets) {
      list.push_back({{"id", d.ID_DIETA},
                      {"name", Text(d.NOME_DIETA)},
                      {"description", Text(d.DESCRICAO)},
                      {"scenario", d.ID_CENARIO},
                      {"lot", Text(d.IDENTIFICACAO_LOTE)},
                      {"days", d.DURACAO},
                      {"ingredients", d.ingredientCount}});
    }
    PrintJson(list);
    return 0;
  }
  if (diets.empty()) {
    fmt::print("Nenhuma dieta cadastrada.\n");
    return 0;
  }
  std::vector<std::vector<std::string>> rows;
  for (const DietListItem& d : diets) {
    rows.push_back({std::to_string(d.ID_DIETA), Text(d.NOME_DIETA), Text(d.IDENTIFICACAO_LOTE),
                    std::to_string(d.DURACAO), std::to_string(d.ingredientCount)});
  }
  PrintTable({"Código", "Dieta", "Lote", "Dias", "Ingredientes"}, rows);
  return 0;
}

struct FormulateOptions {
  std::string diet;
  bool save = false;
  bool json = false;
  bool concentrate = false;
  std::string lpOut;
};

int Formulate(const FormulateOptions& o) {
  StagedOutputs::CheckTargets({{"--lp", o.lpOut}});
  WorkflowDatabase database;
  DietStore store(database.Conexao());
  StoredDiet diet = store.LoadDiet(store.FindDiet(o.diet));
  const DietRequest request = BuildDietRequest(diet, o.concentrate ? ConcentrateSettings() : FormulationSettings{});
  DietFormulation formulation(request);
  CollectedMessages messages;
  const FormulationOutcome outcome = formulation.RunLeastCost();
  if (!outcome.hasDiet) {
    PrintError("não foi possível formular a dieta \"" + Text(diet.name) + "\": " + outcome.failure);
    return 1;
  }
  DietOptimizationScenario& optimization = formulation.Optimization();
  const DietView view = BuildDietView(request, optimization, outcome.performance);

  StagedOutputs outputs;
  if (!o.lpOut.empty()) outputs.Stage(o.lpOut, optimization.Sensitivity().Optimizer().DietOptimizer().LpText());
  outputs.Commit();

  // The diet is stored only when it meets every limit.
  bool saved = false;
  if (o.save && !outcome.relaxed) {
    ApplyFormulatedShares(diet, outcome.shares);
    store.SaveDiet(diet);
    saved = true;
  }
  if (o.json) {
    nlohmann::json document = DietJson(view);
    document["saved"] = saved;
    nlohmann::json unmet = nlohmann::json::array();
    for (const UnmetLimit& u : outcome.unmet) {
      unmet.push_back({{"nutrient", std::string(DietConstraintTag(u.type))},
                       {"bound", u.minimum ? "min" : "max"},
                       {"limit", u.limit},
                       {"value", u.value},
                       {"missed", u.missed}});
    }
    document["unmet_amounts"] = unmet;
    PrintJson(document);
  } else {
    PrintDiet(view);
    for (const UnmetLimit& u : outcome.unmet) fmt::print("Não atendida: {}\n", u.Text());
    if (saved) fmt::print("\nProporções gravadas na dieta \"{}\".\n", Text(diet.name));
  }
  if (o.save && outcome.relaxed) {
    PrintError("a dieta relaxada não atende todas as restrições e não foi gravada");
    return 1;
  }
  return 0;
}

int Sweep(const std::string& dietName, bool json) {
  WorkflowDatabase database;
  const DietStore store(database.Conexao());
  const StoredDiet diet = store.LoadDiet(store.FindDiet(dietName));
  FormulationSettings settings;
  settings.run = doTDNSens;
  const DietRequest request = BuildDietRequest(diet, settings);
  DietFormulation formulation(request);
  CollectedMessages messages;
  const SweepOutcome outcome = formulation.RunSweep();
  if (!outcome.failure.empty()) {
    PrintError(messages.warnings.empty() ? outcome.failure : messages.warnings.back());
    return 1;
  }
  if (json) {
    PrintJson(SweepJson(request, formulation.Optimization()));
  } else {
    PrintSweep(request, formulation.Optimization());
  }
  return 0;
}

int Export(const std::string& dietName, const std::string& file) {
  WorkflowDatabase database;
  const DietStore store(database.Conexao());
  const StoredDiet diet = store.LoadDiet(store.FindDiet(dietName));
  WriteDietRequestFile(BuildDietRequest(diet), file);
  fmt::print("Pedido de formulação da dieta \"{}\" gravado em {}\n", Text(diet.name), file);
  return 0;
}

}  // namespace

void RegisterDietCommands(CLI::App& app) {
  auto listJson = std::make_shared<bool>(false);
  CLI::App* list = app.add_subcommand("diets", "List the formulation diets of the database");
  list->add_flag("--json", *listJson, "Print the list as JSON");
  list->final_callback([listJson] { throw CLI::RuntimeError(ListDiets(*listJson)); });

  auto f = std::make_shared<FormulateOptions>();
  CLI::App* formulate = app.add_subcommand("formulate", "Formulate a stored diet at least cost");
  formulate->add_option("DIET", f->diet, "Diet key or name")->required();
  formulate->add_flag("--save", f->save, "Store the formulated shares in the diet (strict diets only)");
  formulate->add_flag("--json", f->json, "Print the diet as one JSON object");
  formulate->add_flag("--concentrate", f->concentrate,
                      "Formulate a concentrate: the diet's own nutrient limits only, none from the animals' "
                      "requirements");
  formulate->add_option("--lp", f->lpOut, "Write the final linear program (lp_solve LP format) to this file");
  formulate->final_callback([f] { throw CLI::RuntimeError(Formulate(*f)); });

  auto s = std::make_shared<std::pair<std::string, bool>>();
  CLI::App* sweep = app.add_subcommand("tdn-sweep", "Sweep the TDN levels of a stored diet (50 to 90 %)");
  sweep->add_option("DIET", s->first, "Diet key or name")->required();
  sweep->add_flag("--json", s->second, "Print the sweep as one JSON object");
  sweep->final_callback([s] { throw CLI::RuntimeError(Sweep(s->first, s->second)); });

  auto e = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* exportDiet =
      app.add_subcommand("export-diet", "Write the least-cost request of a stored diet as a diet request file");
  exportDiet->add_option("DIET", e->first, "Diet key or name")->required();
  exportDiet->add_option("FILE", e->second, "Diet request file to write (JSON)")->required();
  exportDiet->final_callback([e] { throw CLI::RuntimeError(Export(e->first, e->second)); });
}

}  // namespace ostrelina::cli
