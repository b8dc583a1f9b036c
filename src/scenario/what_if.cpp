/*
 * Runs a what-if analysis over a growing/finishing scenario: one or two inputs are varied over
 * evenly spaced values, each combination is applied to a copy of the scenario description and
 * simulated, and a few results are read back into one point per combination. The input and output
 * tables are looked up by enum value, so their order has to follow the enums. CheckWhatIfAxis
 * validates each axis before RunWhatIf lays out the grid with the first axis varying fastest.
 * Worker threads claim points through a shared atomic counter while the calling thread reports
 * progress and passes cancellation on. A run that fails is recorded in its point with a reason
 * instead of raising.
 */
#include "scenario/what_if.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "common/not_given.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "common/work_progress.h"
#include "kernel/sim_control.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_setup.h"

namespace ostrelina {
namespace {

// InfoOf(WhatIfInput) indexes this table by the enum value, so the entries must stay in enum
// order.
constexpr WhatIfInputInfo kInputs[] = {
    {WhatIfInput::AnimalCount, "animals", "Número de animais", "cab", true, false},
    {WhatIfInput::SupplementAmount, "supplement", "Suplemento oferecido", "kg/cab/dia", false, true},
    {WhatIfInput::InitialWeight, "initial-weight", "Peso inicial", "kg", false, false},
    {WhatIfInput::PurchasePrice, "purchase-price", "Preço de compra", "R$/cab", false, false},
    {WhatIfInput::SalePrice, "sale-price", "Preço de venda do boi gordo", "R$/@", false, false},
    {WhatIfInput::GrazingEfficiency, "grazing-efficiency", "Eficiência de pastejo", "%", false, true},
    {WhatIfInput::FeedlotDays, "feedlot-days", "Duração do confinamento", "dias", true, true},
};

// Also indexed by enum value. The Better field tells Best which direction wins; None means no best
// point is picked for that output.
constexpr WhatIfOutputInfo kOutputs[] = {
    {WhatIfOutput::FinalWeight, "final-weight", "Peso vivo final", "kg", Better::Higher},
    {WhatIfOutput::DailyGain, "daily-gain", "Ganho médio diário", "kg/dia", Better::Higher},
    {WhatIfOutput::CostPerArroba, "cost-per-arroba", "Custo da arroba produzida", "R$/@", Better::Lower},
    {WhatIfOutput::GrossMargin, "gross-margin", "Margem bruta", "R$/cab", Better::Higher},
    {WhatIfOutput::GrossMarginPerHectare, "gross-margin-per-hectare", "Margem bruta por hectare", "R$/ha",
     Better::Higher},
    {WhatIfOutput::Irr, "irr", "Taxa interna de retorno", "%/ano", Better::Higher},
    {WhatIfOutput::HerbageResidual, "herbage-residual", "Resíduo de forragem", "kg MS/ha", Better::None},
};

// Catalogue ids of the whole-run and per-period results read.
constexpr int kFinalWeightId = 5237;
constexpr int kDailyGainId = 5002;
constexpr int kCostOfGainId = 5018;
constexpr int kGrossMarginId = 5024;
constexpr int kIrrId = 5026;
constexpr int kStockingRateId = 5223;      // mean of the grazing periods
constexpr int kPostGrazingMassId = 5205;   // per period

std::string Number(double value) { return NumberFormat::Current().General(value); }

// Only the three per-period inputs can return true here. Every other input returns false, so
// PeriodsOf finds no period for it. Grazing efficiency applies to both grazing kinds, meaning any
// period that is not a feedlot.
bool Applies(WhatIfInput input, FeedingKind kind) {
  switch (input) {
    case WhatIfInput::SupplementAmount: return kind == FeedingKind::GrazingWithSupplement;
    case WhatIfInput::GrazingEfficiency: return kind != FeedingKind::Feedlot;
    case WhatIfInput::FeedlotDays: return kind == FeedingKind::Feedlot;
    default: return false;
  }
}

// Completes the "período ..." phrases in the messages. It is reached only for per-period inputs,
// so the default branch stands for feedlot days.
const char* PeriodKindText(WhatIfInput input) {
  switch (input) {
    case WhatIfInput::SupplementAmount: return "de pastejo com suplemento";
    case WhatIfInput::GrazingEfficiency: return "de pastejo";
    default: return "de confinamento";
  }
}

// The feeding periods (0-based) an input is set in.
std::vector<size_t> PeriodsOf(const ScenarioDescription& d, WhatIfInput input, std::optional<int> period) {
  std::vector<size_t> periods;
  if (period) {
    // The period is 1-based. A period of 0 or below wraps to a huge size_t, fails the size test
    // and yields an empty list, as does a period of the wrong kind.
    const size_t k = static_cast<size_t>(*period - 1);
    if (k < d.feedingPlan.size() && Applies(input, d.feedingPlan[k].kind)) periods.push_back(k);
    return periods;
  }
  for (size_t k = 0; k < d.feedingPlan.size(); ++k) {
    if (Applies(input, d.feedingPlan[k].kind)) periods.push_back(k);
  }
  // The feedlot length is that of one period: the last one.
  if (input == WhatIfInput::FeedlotDays && periods.size() > 1) periods.erase(periods.begin(), periods.end() - 1);
  return periods;
}

// The smallest value an input takes, and whether that bound itself is allowed.
struct Bound {
  double least;
  bool inclusive;
};

// Examples: 0 animals is rejected but 1 is allowed; an initial weight of 0 is rejected but 0.1 kg
// passes. Prices and supplement may be exactly 0.
Bound LowerBound(WhatIfInput input) {
  switch (input) {
    case WhatIfInput::AnimalCount: return {1, true};
    case WhatIfInput::InitialWeight: return {0, false};
    case WhatIfInput::GrazingEfficiency: return {0, false};
    case WhatIfInput::FeedlotDays: return {1, true};
    default: return {0, true};
  }
}

// Messages a run raises stay with its point instead of reaching a person.
class PointMessages : public UserInteraction {
public:
  // Only the first error or warning is kept. RunWhatIfVariant uses it as the reason when an abort
  // carries no message of its own.
  void ShowError(const std::string& message) override { Keep(message); }
  void ShowWarning(const std::string& message) override { Keep(message); }
  void ShowMessage(const std::string&) override {}
  void ProcessMessages() override {}
  const std::string& First() const { return first_; }

private:
  void Keep(const std::string& message) {
    if (first_.empty()) first_ = message;
  }
  std::string first_;
};

// Turns a message into one line. Example: "erro\r\nfim\n" loses the CR, then becomes "erro fim ",
// then the trailing space is trimmed to give "erro fim".
std::string PlainText(std::string text) {
  std::erase(text, '\r');
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Linear search over the model's outputs for the first one with this catalogue id. Returns null
// when the model registered no such result.
const PeriodResult* ResultById(const GrowingFinishingModel& model, int id) {
  for (int i = 0; i < model.ResultCount(); ++i) {
    if (model.Result(i).ID() == id) return &model.Result(i);
  }
  return nullptr;
}

// A result the model lacks reads as not given rather than as 0.
double WholeRun(const GrowingFinishingModel& model, int id) {
  const PeriodResult* r = ResultById(model, id);
  return r ? GivenOrNotGiven(r->Value()) : kNotGiven;
}

// Each value lands at the index of its output enum. Outputs not set here keep whatever the point
// already held.
void ReadOutputs(const GrowingFinishingModel& model, WhatIfPoint& point) {
  auto set = [&point](WhatIfOutput output, double value) {
    point.values[static_cast<size_t>(output)] = GivenOrNotGiven(value);
  };
  set(WhatIfOutput::FinalWeight, WholeRun(model, kFinalWeightId));
  set(WhatIfOutput::DailyGain, WholeRun(model, kDailyGainId));
  set(WhatIfOutput::CostPerArroba, WholeRun(model, kCostOfGainId));
  const double margin = WholeRun(model, kGrossMarginId);
  set(WhatIfOutput::GrossMargin, margin);
  // The margin per head times the stocking rate gives the margin per hectare. A rate that is not
  // above zero leaves the per-hectare figure not given instead of 0.
  const double stocking = WholeRun(model, kStockingRateId);
  set(WhatIfOutput::GrossMarginPerHectare,
      stocking > 0 ? ComputeIfGiven([stocking](double m) { return m * stocking; }, margin) : kNotGiven);
  set(WhatIfOutput::Irr, WholeRun(model, kIrrId));
  // The tightest the pasture was grazed: the lowest herbage left by any
  // grazing period (feedlot periods give none).
  double lowest = kNotGiven;
  if (const PeriodResult* post = ResultById(model, kPostGrazingMassId)) {
    // Example: post-grazing masses of 1800, not given and 1500 yield 1500.
    for (int k = 0; k < post->Count(); ++k) {
      const double mass = post->ValueAt(k);
      if (IsGiven(mass) && (lowest == kNotGiven || mass < lowest)) lowest = mass;
    }
  }
  set(WhatIfOutput::HerbageResidual, lowest);
}

// Every run builds and frees a few megabytes of models and daily series.
// Left to its defaults, the C library hands that memory back to the system
// after each run and takes it again page by page for the next one, which
// costs about as much as the run itself; it keeps it instead, up to a bound.
void KeepMemoryBetweenRuns() {
#if defined(__GLIBC__)
  // call_once keeps concurrent analyses from setting the allocator options more than once per
  // process.
  static std::once_flag once;
  std::call_once(once, [] {
    // Memory is returned to the system only when the free top of the heap exceeds 64 MiB, and each
    // heap extension asks for 16 MiB extra.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
  });
#endif
}

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const WhatIfInputInfo> WhatIfInputs() { return kInputs; }

const WhatIfInputInfo& InfoOf(WhatIfInput input) { return kInputs[static_cast<size_t>(input)]; }

// Keys are matched exactly. An unknown key gives nullopt.
std::optional<WhatIfInput> WhatIfInputByKey(std::string_view key) {
  for (const WhatIfInputInfo& info : kInputs) {
    if (key == info.key) return info.input;
  }
  return std::nullopt;
}

std::span<const WhatIfOutputInfo> WhatIfOutputs() { return kOutputs; }

const WhatIfOutputInfo& InfoOf(WhatIfOutput output) { return kOutputs[static_cast<size_t>(output)]; }

// Values are evenly spaced and include both ends. Example: 300 to 400 in 5 steps gives 300, 325,
// 350, 375, 400, and 1 step gives only from. Whole inputs are rounded, so 10 to 15 animals in 4
// steps gives 10, 12, 13, 15.
std::vector<double> WhatIfAxis::Values() const {
  std::vector<double> values;
  const bool whole = InfoOf(input).whole;
  for (int i = 0; i < steps; ++i) {
    const double value = steps == 1 ? from : from + (to - from) * i / (steps - 1);
    values.push_back(whole ? std::round(value) : value);
  }
  return values;
}

// Only finished points with a given value compete. The comparison is strict, so on a tie the
// earliest point keeps its place.
std::optional<size_t> WhatIfResult::Best(WhatIfOutput output) const {
  const Better better = InfoOf(output).better;
  if (better == Better::None) return std::nullopt;
  std::optional<size_t> best;
  for (size_t i = 0; i < points.size(); ++i) {
    const WhatIfPoint& p = points[i];
    if (p.state != PointState::Finished || !IsGiven(p.Value(output))) continue;
    if (!best) {
      best = i;
      continue;
    }
    const double current = points[*best].Value(output);
    if (better == Better::Higher ? p.Value(output) > current : p.Value(output) < current) best = i;
  }
  return best;
}

// Returns the 1-based period numbers shown to the user, whereas PeriodsOf returns 0-based indices.
// Feedlot days are not narrowed to the last period here.
std::vector<int> WhatIfPeriods(const ScenarioDescription& d, WhatIfInput input) {
  std::vector<int> periods;
  for (size_t k = 0; k < d.feedingPlan.size(); ++k) {
    if (Applies(input, d.feedingPlan[k].kind)) periods.push_back(static_cast<int>(k + 1));
  }
  return periods;
}

// Sale price reads the first fat-steer quotation, or nullopt when the scenario has none.
std::optional<double> CurrentWhatIfValue(const ScenarioDescription& d, WhatIfInput input) {
  switch (input) {
    case WhatIfInput::AnimalCount: return d.animals.count;
    case WhatIfInput::InitialWeight: return d.animals.initialWeight;
    case WhatIfInput::PurchasePrice: return d.economics.purchasePrice;
    case WhatIfInput::SalePrice:
      for (const PriceDescription& p : d.prices) {
        if (p.cattleClass == CattleClass::FatMale) return p.price;
      }
      return std::nullopt;
    default: break;
  }
  const std::vector<size_t> periods = PeriodsOf(d, input, std::nullopt);
  if (periods.empty()) return std::nullopt;
  // For feedlot days, PeriodsOf has already reduced the list to the last feedlot period, so that
  // period's length is reported.
  const size_t k = periods.front();
  const FeedingRecord& f = d.feedingPlan[k];
  if (input == WhatIfInput::SupplementAmount) return f.offered;
  if (input == WhatIfInput::GrazingEfficiency) return f.grazingEfficiency;
  const DateTime next = k + 1 == d.feedingPlan.size() ? d.simulation.endDate : d.feedingPlan[k + 1].startDate;
  // The length counts whole days between calendar dates. Example: a start at 10.5 and a next start
  // at 40.2 give 40 - 10 = 30 days.
  return std::floor(next) - std::floor(f.startDate);
}

// The checks run in order, and the first one that fails throws an Exception with a Portuguese
// message naming the input.
void CheckWhatIfAxis(const ScenarioDescription& d, const WhatIfAxis& axis) {
  const WhatIfInputInfo& info = InfoOf(axis.input);
  const std::string name = std::string("\"") + info.label + "\"";
  if (axis.steps < 1 || axis.steps > kMaxWhatIfSteps) {
    throw Exception("o número de passos de " + name + " deve estar entre 1 e " + std::to_string(kMaxWhatIfSteps) +
                    " (informado: " + std::to_string(axis.steps) + ")");
  }
  if (!std::isfinite(axis.from) || !std::isfinite(axis.to)) {
    throw Exception("os limites da faixa de " + name + " devem ser números");
  }
  const Bound bound = LowerBound(axis.input);
  for (double value : {axis.from, axis.to}) {
    // Bounds are tested on the value as it will be applied. For a whole input, 0.6 animals rounds
    // to 1 and passes, while 0.4 rounds to 0 and is rejected.
    const double applied = info.whole ? std::round(value) : value;
    const bool below = bound.inclusive ? applied < bound.least : applied <= bound.least;
    if (below) {
      throw Exception(name + " deve ser " + (bound.inclusive ? "de no mínimo " : "maior que ") + Number(bound.least) +
                      " " + info.unit + " (informado: " + Number(value) + ")");
    }
  }
  // Grazing efficiency is the only input with an upper limit.
  if (axis.input == WhatIfInput::GrazingEfficiency && std::max(axis.from, axis.to) > 100) {
    throw Exception(name + " deve ser de no máximo 100 % (informado: " + Number(std::max(axis.from, axis.to)) + ")");
  }
  // An input that is not set per period accepts no period number.
  if (!info.perPeriod) {
    if (axis.period) throw Exception(name + " não pertence a um período de alimentação: não informe o período");
    return;
  }
  // Makes sure the named period exists before PeriodsOf checks whether its feeding kind fits the
  // input.
  if (axis.period && (*axis.period < 1 || static_cast<size_t>(*axis.period) > d.feedingPlan.size())) {
    throw Exception("o período " + std::to_string(*axis.period) + " não existe: o manejo alimentar do cenário tem " +
                    std::to_string(d.feedingPlan.size()) + " período(s)");
  }
  if (PeriodsOf(d, axis.input, axis.period).empty()) {
    throw Exception(axis.period ? "o período " + std::to_string(*axis.period) + " não é um período " +
                                      PeriodKindText(axis.input) + ": não há como variar " + name
                                : std::string("o cenário não tem período ") + PeriodKindText(axis.input) +
                                      ": não há como variar " + name);
  }
}

// Assumes the axis has already passed CheckWhatIfAxis. The animal count rounds half away from
// zero, so 2.5 becomes 3.
void SetWhatIfInput(ScenarioDescription& d, WhatIfInput input, std::optional<int> period, double value) {
  switch (input) {
    case WhatIfInput::AnimalCount: d.animals.count = static_cast<int>(std::lround(value)); return;
    case WhatIfInput::InitialWeight: d.animals.initialWeight = value; return;
    case WhatIfInput::PurchasePrice: d.economics.purchasePrice = value; return;
    case WhatIfInput::SalePrice: {
      // One price for the whole run: every fat-steer quotation takes it,
      // or one is given on the first day when the scenario has none.
      bool any = false;
      for (PriceDescription& p : d.prices) {
        if (p.cattleClass != CattleClass::FatMale) continue;
        p.price = value;
        any = true;
      }
      if (!any) d.prices.push_back({CattleClass::FatMale, d.simulation.startDate, value});
      return;
    }
    // With no period given, every applicable period takes the value.
    case WhatIfInput::SupplementAmount:
      for (size_t k : PeriodsOf(d, input, period)) d.feedingPlan[k].offered = value;
      return;
    case WhatIfInput::GrazingEfficiency:
      for (size_t k : PeriodsOf(d, input, period)) d.feedingPlan[k].grazingEfficiency = value;
      return;
    case WhatIfInput::FeedlotDays:
      // Example: a feedlot period from day 100 to day 160 lasts 60 days. A value of 75 gives a
      // shift of 15, so each later period and the end date move 15 days later.
      for (size_t k : PeriodsOf(d, input, period)) {
        // The period gets the new length; what follows it moves as a block.
        const bool last = k + 1 == d.feedingPlan.size();
        const DateTime next = last ? d.simulation.endDate : d.feedingPlan[k + 1].startDate;
        const double length = std::floor(next) - std::floor(d.feedingPlan[k].startDate);
        const double shift = std::round(value) - length;
        for (size_t j = k + 1; j < d.feedingPlan.size(); ++j) d.feedingPlan[j].startDate += shift;
        d.simulation.endDate += shift;
      }
      return;
  }
}

// Each call builds its own scenario, and for this thread routes dialogs into messages, which lets
// parallel runs stay silent and apart.
WhatIfPoint RunWhatIfVariant(const ScenarioDescription& d) {
  WhatIfPoint point;
  point.values.fill(kNotGiven);
  PointMessages messages;
  ScopedThreadUserInteraction quiet(messages);
  std::string reason;
  GrowingFinishingScenario scenario;
  try {
    ApplyScenario(d, scenario);
    scenario.RunScenario();
    // A run that returns normally still fails the point when the control reports a calculation
    // cause or an early end.
    reason = scenario.SimControl().LastCalculationCause();
    if (reason.empty()) reason = scenario.SimControl().EarlyEndReason();
  } catch (const EAbort&) {
    reason = scenario.SimControl().AbortMessage();
    if (reason.empty()) reason = messages.First();
    if (reason.empty()) reason = "a simulação foi interrompida";
  } catch (const std::exception& error) {
    reason = error.what();
  }
  if (!reason.empty()) {
    point.state = PointState::Failed;
    point.reason = PlainText(reason);
    return point;
  }
  point.state = PointState::Finished;
  ReadOutputs(scenario.Model(), point);
  return point;
}

// Every check happens before any simulation starts. The two-axis product is computed as a long so
// that a large step count cannot overflow int.
WhatIfResult RunWhatIf(const ScenarioDescription& d, const WhatIfRequest& request, WorkProgress* progress) {
  CheckWhatIfAxis(d, request.first);
  if (request.second) {
    CheckWhatIfAxis(d, *request.second);
    if (request.second->input == request.first.input) {
      throw Exception("as duas entradas da análise devem ser diferentes");
    }
    if (static_cast<long>(request.first.steps) * request.second->steps > kMaxWhatIfRuns) {
      throw Exception("a análise teria " + std::to_string(static_cast<long>(request.first.steps) * request.second->steps) +
                      " simulações; o máximo é " + std::to_string(kMaxWhatIfRuns) + ": reduza o número de passos");
    }
  }

  KeepMemoryBetweenRuns();
  WhatIfResult result;
  result.request = request;
  const std::vector<double> xs = request.first.Values();
  const std::vector<double> ys = request.second ? request.second->Values() : std::vector<double>{};
  // A single axis gives one row, with y left unset.
  const size_t rows = request.second ? ys.size() : 1;
  result.points.resize(xs.size() * rows);
  for (size_t j = 0; j < rows; ++j) {
    for (size_t i = 0; i < xs.size(); ++i) {
      // Layout is row-major by y. Example: with 3 x values, x index 1 in row 1 sits at 1 * 3 + 1 =
      // 4.
      WhatIfPoint& p = result.points[j * xs.size() + i];
      p.x = xs[i];
      if (request.second) p.y = ys[j];
      p.values.fill(kNotGiven);
    }
  }

  const int total = static_cast<int>(result.points.size());
  // hardware_concurrency may return 0, hence the floor of 1.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Capping at total means no thread is started without a point to run. total is at least 1
  // because each axis has at least one step.
  const int threads = std::clamp(request.threads > 0 ? request.threads : cores, 1, total);
  result.threadsUsed = threads;

  // Each index is claimed by exactly one worker, so each point is written by one thread only. done
  // is the one counter the waiting thread reads, and it is guarded by mutex.
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;
  int done = 0;  // guarded by mutex

  auto work = [&] {
    for (;;) {
      // Stop is checked only before a point is claimed, so a run already under way always
      // completes.
      if (stop.load()) return;
      const int i = next.fetch_add(1);
      if (i >= total) return;
      WhatIfPoint& p = result.points[static_cast<size_t>(i)];
      // Each point gets its own copy of the description, so variants never share edits.
      ScenarioDescription variant = d;
      SetWhatIfInput(variant, request.first.input, request.first.period, p.x);
      if (request.second) SetWhatIfInput(variant, request.second->input, request.second->period, *p.y);
      WhatIfPoint run = RunWhatIfVariant(variant);
      // x and y are copied back because the fresh point from RunWhatIfVariant leaves them at their
      // defaults.
      run.x = p.x;
      run.y = p.y;
      p = std::move(run);
      {
        std::lock_guard lock(mutex);
        ++done;
      }
      changed.notify_one();
    }
  };

  if (progress) {
    progress->Report("Análise de sensibilidade...", 0, total);
    // A cancel requested before the start means no worker thread is launched at all.
    if (progress->CancelRequested()) stop.store(true);
  }
  if (!stop.load()) {
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    // The calling thread reports the advance and passes a request to stop on.
    std::unique_lock lock(mutex);
    while (done < total && !stop.load()) {
      // The 50 ms timeout lets cancellation be polled even when no run finishes. The lock is
      // released around Report, so workers are not held up while progress is shown.
      changed.wait_for(lock, std::chrono::milliseconds(50));
      if (progress && done < total) {
        const int shown = done;
        lock.unlock();
        progress->Report("Análise de sensibilidade...", shown, total);
        if (progress->CancelRequested()) stop.store(true);
        lock.lock();
      }
    }
  }  // the workers finish the runs under way and are joined here

  // Points that were never claimed keep the values and x, y set when the grid was laid out.
  result.cancelled = stop.load();
  // The final report always shows total of total, even after a cancel.
  if (progress) progress->Report("Análise de sensibilidade...", total, total);
  return result;
}

}  // namespace ostrelina
