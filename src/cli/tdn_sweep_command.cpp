#include "cli/tdn_sweep_command.h"

#include <memory>
#include <string>

#include "cli/cli_output.h"
#include "cli/collected_messages.h"
#include "cli/diet_results.h"
#include "common/sim_exceptions.h"
#include "optimization/diet_request_file.h"
#include "optimization/diet_request_setup.h"
#include "optimization/diet_optimization_scenario.h"

namespace ostrelina::cli {
namespace {

struct TdnSweepOptions {
  std::string file;
  bool json = false;
};

int TdnSweep(const TdnSweepOptions& o) {
  const DietRequest request = ReadDietRequestFile(o.file);
  DietOptimizationScenario optimization;
  ApplyDietRequest(request, optimization);
  // Whatever run the file names, this command sweeps its TDN range.
  optimization.ConfigOpt(doTDNSens);
  CollectedMessages messages;
  try {
    optimization.RunScenario();
  } catch (const EAbort&) {
    PrintError(messages.warnings.empty() ? "a curva de NDT foi interrompida" : messages.warnings.back());
    return 1;
  }
  if (o.json) {
    PrintJson(SweepJson(request, optimization));
  } else {
    PrintSweep(request, optimization);
  }
  return 0;
}

}  // namespace

void RegisterTdnSweepCommand(CLI::App& app) {
  auto o = std::make_shared<TdnSweepOptions>();
  CLI::App* cmd =
      app.add_subcommand("tdn-sweep-file", "Sweep the TDN range of a diet request file (see docs/diet-file.md)");
  cmd->add_option("FILE", o->file, "Diet request file (JSON)")->required();
  cmd->add_flag("--json", o->json, "Print the sweep as one JSON object");
  cmd->final_callback([o] { throw CLI::RuntimeError(TdnSweep(*o)); });
}

}  // namespace ostrelina::cli
