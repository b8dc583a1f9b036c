#include "cli/formulate_command.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli_output.h"
#include "cli/collected_messages.h"
#include "cli/diet_results.h"
#include "cli/staged_outputs.h"
#include "common/sim_exceptions.h"
#include "optimization/diet_optimizers.h"
#include "optimization/diet_request_file.h"
#include "optimization/diet_request_setup.h"
#include "optimization/diet_optimization_scenario.h"

namespace ostrelina::cli {
namespace {

struct FormulateOptions {
  std::string file;
  bool json = false;
  std::string lpOut;
  std::string reportOut;
};

// Why no diet came out of the run, or empty when there is one (strict or
// relaxed) to show.
std::string NoDietReason(DietOptimizationScenario& optimization) {
  const TdnSweepOptimizer& optimizer = optimization.Sensitivity().Optimizer();
  const MinDmcDietOptimizer& worker = optimizer.DietOptimizer();
  const int state = optimization.OptimizationState();
  if (state == kDietRunRaised) return optimizer.FailureMessage();
  if (state != 0 && state != kDietRelaxed) return worker.LpProblem::MsgForSolution(state);
  if (worker.SolutionState() != 0) {
    return "nem o programa relaxado tem solução (" + worker.LpProblem::MsgForSolution(worker.SolutionState()) + ")";
  }
  return "";
}

int Formulate(const FormulateOptions& o) {
  StagedOutputs::CheckTargets({{"--lp", o.lpOut}, {"--report", o.reportOut}});
  const DietRequest request = ReadDietRequestFile(o.file);
  if (request.run == doTDNSens) {
    PrintError("o arquivo pede uma curva de NDT (run = \"tdn_sweep\"): use tdn-sweep-file");
    return 1;
  }
  DietOptimizationScenario optimization;
  ApplyDietRequest(request, optimization);
  CollectedMessages messages;
  try {
    optimization.RunScenario();
  } catch (const EAbort&) {
    // A search whose sweep found no diet; its warning says so.
    PrintError(messages.warnings.empty() ? "a formulação foi interrompida" : messages.warnings.back());
    return 1;
  }
  if (const std::string reason = NoDietReason(optimization); !reason.empty()) {
    PrintError("não foi possível formular a dieta: " + reason);
    return 1;
  }
  const std::optional<DietPerformance> performance = optimization.SimulateFormulatedDiet();
  const DietView view = BuildDietView(request, optimization, performance);

  // The files first: when one cannot be written the command fails with
  // nothing on stdout.
  MinDmcDietOptimizer& worker = optimization.Sensitivity().Optimizer().DietOptimizer();
  StagedOutputs outputs;
  if (!o.lpOut.empty()) outputs.Stage(o.lpOut, worker.LpText());
  if (!o.reportOut.empty()) outputs.Stage(o.reportOut, worker.SolutionStr());
  outputs.Commit();

  if (o.json) {
    PrintJson(DietJson(view));
  } else {
    PrintDiet(view);
  }
  return 0;
}

}  // namespace

void RegisterFormulateCommand(CLI::App& app) {
  auto o = std::make_shared<FormulateOptions>();
  CLI::App* cmd = app.add_subcommand("formulate-file",
                                     "Formulate the least-cost diet of a diet request file (see docs/diet-file.md)");
  cmd->add_option("FILE", o->file, "Diet request file (JSON)")->required();
  cmd->add_flag("--json", o->json, "Print the diet as one JSON object");
  cmd->add_option("--lp", o->lpOut, "Write the final linear program (lp_solve LP format) to this file");
  cmd->add_option("--report", o->reportOut, "Write the solution report (text) to this file");
  cmd->final_callback([o] { throw CLI::RuntimeError(Formulate(*o)); });
}

}  // namespace ostrelina::cli
