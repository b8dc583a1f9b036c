#include "cli/what_if_command.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/interrupt_request.h"
#include "cli/workflow_database.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "common/work_progress.h"
#include "scenario/scenario_file.h"
#include "scenario/what_if.h"
#include "workflow/active_scenario.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina::cli {
namespace {

struct AxisOptions {
  std::string input;
  std::optional<int> period;
  std::optional<double> from, to;
  int steps = 10;
};

struct WhatIfOptions {
  std::string scenario;
  std::string file;
  AxisOptions first, second;
  int threads = 0;
  bool json = false;
};

// The advance on one line of stderr for a person at a terminal; Ctrl+C
// asks the analysis to stop after the runs under way.
class AnalysisProgress : public WorkProgress {
public:
  AnalysisProgress() : shown_(isatty(STDERR_FILENO) != 0) {}
  ~AnalysisProgress() override {
    if (open_) std::fprintf(stderr, "\n");
  }
  bool CancelRequested() const override { return WorkProgress::CancelRequested() || interrupt_.Requested(); }
  void Report(const std::string& message, int current, int total) override {
    if (!shown_ || total <= 0) return;
    std::fprintf(stderr, "\r%s %d/%d", message.c_str(), current, total);
    open_ = true;
  }

private:
  InterruptRequest interrupt_;
  bool shown_;
  bool open_ = false;
};

std::string InputNames() {
  std::string text = "Inputs (--input, --input2):\n";
  for (const WhatIfInputInfo& i : WhatIfInputs()) {
    text += fmt::format("  {:<20} {} ({}){}\n", i.key, i.label, i.unit,
                        i.perPeriod ? "; --period K picks one feeding period" : "");
  }
  return text;
}

WhatIfAxis Axis(const AxisOptions& o, const char* suffix) {
  const std::optional<WhatIfInput> input = WhatIfInputByKey(o.input);
  if (!input) {
    throw Exception(fmt::format("entrada desconhecida \"{}\" em --input{}; as entradas são as listadas em "
                                "\"ostrelina-cli whatif --help\"",
                                o.input, suffix));
  }
  if (!o.from || !o.to) throw Exception(fmt::format("informe --from{} e --to{}", suffix, suffix));
  return {*input, o.period, *o.from, *o.to, o.steps};
}

// The scenario to analyse and its name, from the database or from a file.
std::pair<ScenarioDescription, std::string> Scenario(const WhatIfOptions& o) {
  if (!o.file.empty()) {
    ScenarioDescription d = ReadScenarioFile(o.file);
    std::string name = d.name;
    return {std::move(d), std::move(name)};
  }
  WorkflowDatabase database;
  ActiveScenario cenarios(database.Conexao());
  const ScenarioListItem cenario = *cenarios.Cenario(FindScenario(cenarios, o.scenario));
  const std::string name = cenario.NOME_CENARIO.toStdString();
  if (!RunsAsSimulation(StoredScenarioType(cenario.ID_TIPO_CENARIO, name))) {
    throw Exception(fmt::format("o cenário \"{}\" não é de recria e engorda: só esses são simulados", name));
  }
  return {LoadStoredScenario(database.Conexao(), cenario.ID_CENARIO).description, name};
}

const char* StateKey(PointState s) {
  switch (s) {
    case PointState::Finished: return "finished";
    case PointState::Failed: return "failed";
    default: return "not_run";
  }
}

const char* BetterKey(Better b) {
  switch (b) {
    case Better::Higher: return "higher";
    case Better::Lower: return "lower";
    default: return "none";
  }
}

nlohmann::json AxisJson(const WhatIfAxis& a) {
  const WhatIfInputInfo& info = InfoOf(a.input);
  nlohmann::json j = {{"key", info.key}, {"label", info.label}, {"unit", info.unit},
                      {"from", a.from},  {"to", a.to},         {"steps", a.steps}};
  j["period"] = a.period ? nlohmann::json(*a.period) : nlohmann::json(nullptr);
  return j;
}

nlohmann::json ResultJson(const std::string& name, const WhatIfResult& r) {
  nlohmann::json inputs = nlohmann::json::array({AxisJson(r.request.first)});
  if (r.request.second) inputs.push_back(AxisJson(*r.request.second));
  nlohmann::json outputs = nlohmann::json::array();
  for (const WhatIfOutputInfo& o : WhatIfOutputs()) {
    const std::optional<size_t> best = r.Best(o.output);
    outputs.push_back({{"key", o.key},
                       {"label", o.label},
                       {"unit", o.unit},
                       {"better", BetterKey(o.better)},
                       {"best_point", best ? nlohmann::json(*best) : nlohmann::json(nullptr)}});
  }
  nlohmann::json points = nlohmann::json::array();
  for (const WhatIfPoint& p : r.points) {
    nlohmann::json values = nlohmann::json::object();
    for (const WhatIfOutputInfo& o : WhatIfOutputs()) values[o.key] = p.Value(o.output);
    nlohmann::json point = {{"x", p.x}, {"state", StateKey(p.state)}, {"values", values}};
    if (p.y) point["y"] = *p.y;
    if (p.state == PointState::Failed) point["reason"] = p.reason;
    points.push_back(std::move(point));
  }
  return {{"scenario", name},   {"inputs", inputs},         {"outputs", outputs},
          {"points", points},   {"threads", r.threadsUsed}, {"cancelled", r.cancelled}};
}

std::string Number(double value, int decimals = 2) { return NumberFormat::Current().Number(value, 15, decimals); }

// An input's value: whole numbers without decimals.
std::string InputValue(const WhatIfAxis& axis, double value) { return Number(value, InfoOf(axis.input).whole ? 0 : 2); }

void PrintResult(const std::string& name, const WhatIfResult& r) {
  auto caption = [](const WhatIfInputInfo& i) { return fmt::format("{} ({})", i.label, i.unit); };
  fmt::print("{}\nAnálise de sensibilidade: {}", WithoutControlCharacters(name), InfoOf(r.request.first.input).label);
  if (r.request.second) fmt::print(" × {}", InfoOf(r.request.second->input).label);
  fmt::print("\n\n");
  std::vector<std::string> header = {caption(InfoOf(r.request.first.input))};
  if (r.request.second) header.push_back(caption(InfoOf(r.request.second->input)));
  std::vector<std::optional<size_t>> best;
  for (const WhatIfOutputInfo& o : WhatIfOutputs()) {
    header.push_back(fmt::format("{} ({})", o.label, o.unit));
    best.push_back(r.Best(o.output));
  }
  header.push_back("Situação");
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < r.points.size(); ++i) {
    const WhatIfPoint& p = r.points[i];
    std::vector<std::string> row = {InputValue(r.request.first, p.x)};
    if (p.y) row.push_back(InputValue(*r.request.second, *p.y));
    for (size_t k = 0; k < WhatIfOutputs().size(); ++k) {
      const double v = p.values[k];
      row.push_back(IsGiven(v) ? Number(v) + (best[k] == i ? " *" : "") : "—");
    }
    row.push_back(p.state == PointState::Finished ? "concluída"
                  : p.state == PointState::Failed ? "não concluída: " + p.reason
                                                  : "não executada");
    rows.push_back(std::move(row));
  }
  PrintTable(header, rows);
  fmt::print("\n* o melhor valor de cada resultado entre as simulações concluídas\n");
}

int RunWhatIfCommand(const WhatIfOptions& o) {
  if (o.file.empty() == o.scenario.empty()) {
    throw Exception("informe o cenário (chave ou nome) ou --file com um arquivo de cenário, um dos dois");
  }
  WhatIfRequest request;
  request.first = Axis(o.first, "");
  if (!o.second.input.empty()) request.second = Axis(o.second, "2");
  request.threads = o.threads;
  const auto [description, name] = Scenario(o);
  const WhatIfResult result = [&request, &scenario = description] {
    // The progress line is closed before the results are printed.
    AnalysisProgress progress;
    return RunWhatIf(scenario, request, &progress);
  }();
  if (o.json) {
    PrintJson(ResultJson(name, result));
  } else {
    PrintResult(name, result);
  }
  if (result.cancelled) {
    PrintError("a análise foi interrompida; as simulações não executadas estão marcadas");
    return kExitInterrupted;
  }
  return kExitSuccess;
}

void AddAxisOptions(CLI::App* cmd, AxisOptions& a, const std::string& suffix) {
  const std::string which = suffix.empty() ? "the input" : "the second input";
  CLI::Option* input =
      cmd->add_option("--input" + suffix, a.input, "Name of " + which + " (listed below)");
  if (suffix.empty()) input->required();
  cmd->add_option("--period" + suffix, a.period, "Feeding period (1-based) of " + which + ", for inputs of periods");
  cmd->add_option("--from" + suffix, a.from, "First value of " + which);
  cmd->add_option("--to" + suffix, a.to, "Last value of " + which);
  cmd->add_option("--steps" + suffix, a.steps, "Number of values of " + which + " (default 10)");
}

}  // namespace

void RegisterWhatIfCommand(CLI::App& app) {
  auto o = std::make_shared<WhatIfOptions>();
  CLI::App* cmd = app.add_subcommand(
      "whatif", "What-if analysis of a growing/finishing scenario: results against one or two inputs");
  cmd->add_option("SCENARIO", o->scenario, "Stored scenario key or exact name (see \"scenarios\")");
  cmd->add_option("--file", o->file, "A scenario file (JSON) instead of a stored scenario");
  AddAxisOptions(cmd, o->first, "");
  AddAxisOptions(cmd, o->second, "2");
  cmd->add_option("--threads", o->threads, "Worker threads (default: one per core)");
  cmd->add_flag("--json", o->json, "Print the analysis as one JSON object");
  cmd->footer(InputNames());
  cmd->final_callback([o] { throw CLI::RuntimeError(RunWhatIfCommand(*o)); });
}

}  // namespace ostrelina::cli
