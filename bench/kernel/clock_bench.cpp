// The cost of the simulation loop itself: ten trivial linked models stepped
// daily for two years (730 steps) with every output stored every day.

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "kernel/scenario_frame.h"
#include "kernel/sim_object.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

constexpr int kObjects = 10;
constexpr int kDays = 730;

// One state integrated from the previous model's output: the smallest model
// that still reads an input through its link and writes an output.
class TrivialModel : public SimObject {
public:
  explicit TrivialModel(Component* owner)
      : SimObject(owner), out_(AddOutput(CatalogueRow(vr::Input_2001))), state_("x", "-") {
    state_.SetInitialValue(1);
  }
  void LinkIn(ExternalVariable& source) { source.Connect(in_); }
  void Initialize() override {
    state_.Reset();
    out_.SetValue(state_.Value());
  }
  void Calculate(double dt) override {
    state_.EulerDelta(0.01 * (*in_ - state_.Value()), dt);
    out_.SetValue(state_.Value());
  }
  OutputVariable& Out() { return out_; }

private:
  OutputVariable& out_;
  StateVariable state_;
  const Extended* in_ = nullptr;
};

class ChainModel : public SysDynModel {
public:
  ChainModel(SimulationControl* clock, DynDataStore* store) : SysDynModel(nullptr, clock, store) {
    BuildModel();
  }
  void CreateModels() override {
    for (int i = 0; i < kObjects; ++i) models_[i] = &sim_control_->CreateOwned<TrivialModel>();
  }
  void LinkModels() override {
    for (int i = 0; i < kObjects; ++i) models_[i]->LinkIn(models_[(i + kObjects - 1) % kObjects]->Out());
  }
  TrivialModel* models_[kObjects] = {};
};

class ChainScenario : public DynModelScenario {
public:
  ChainScenario() {
    auto model = std::make_unique<ChainModel>(sim_control_.get(), dyn_data_store_.get());
    for (TrivialModel* m : model->models_) dyn_data_store_->AddAllOutputs(*m);
    chain_ = model.get();
    SetDynModel(std::move(model));
    ConfigSim(EncodeDate(2026, 1, 1), 1, "Dias", 1, kDays, nullptr);
    // Allocations made while steps run: counted from the first step on.
    chain_->OnBeforeIterate = [this](Object&) {
      if (sim_control_->CurrIteration() == 0) stepStart_ = bench::AllocationCount();
    };
    sim_control_->OnFinishRun = [this](Object&) {
      stepAllocations_ = bench::AllocationCount() - stepStart_;
    };
  }
  void Rearm() { sim_control_->SetEndTime(kDays); }
  std::uint64_t StepAllocations() const { return stepAllocations_; }

private:
  ChainModel* chain_ = nullptr;
  std::uint64_t stepStart_ = 0;
  std::uint64_t stepAllocations_ = 0;
};

void BM_ClockTenLinkedObjectsTwoYears(benchmark::State& state) {
  ChainScenario scenario;
  std::uint64_t stepAllocations = 0;
  for (auto _ : state) {
    scenario.Rearm();
    scenario.RunScenario();
    stepAllocations += scenario.StepAllocations();
    benchmark::DoNotOptimize(scenario.GetDynDataStore().RecordCount());
  }
  const double objectSteps = static_cast<double>(kObjects) * kDays;
  // Shown as seconds per object-step (e.g. "19n" is 19 ns).
  state.counters["per_object_step"] = benchmark::Counter(
      objectSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_during_steps"] =
      benchmark::Counter(static_cast<double>(stepAllocations), benchmark::Counter::kAvgIterations);
  state.counters["records"] = scenario.GetDynDataStore().RecordCount();
}
BENCHMARK(BM_ClockTenLinkedObjectsTwoYears)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrelina
