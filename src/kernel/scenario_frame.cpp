/*
 * Runs a system-dynamics model on its own clock and records its series. The dynamic scenario owns
 * a SimulationControl, a DynDataStore built on it, and the model given by SetDynModel. SetDynModel
 * must come before ConfigSim and RunScenario, because Model() throws without a model. ConfigSim
 * routes the model's after-step and finish events back here, so steps store by interval and the
 * end of a run always stores. RunScenario resets, runs the model, then fires OnRunScenario and
 * calls AfterRun.
 */
#include "kernel/scenario_frame.h"

#include <algorithm>
#include <cmath>

#include "common/sim_exceptions.h"

namespace ostrelina {

BaseScenario::BaseScenario()
    : data_store_(std::make_unique<DataStore>()) {}

BaseScenario::~BaseScenario() = default;

PeriodResult& BaseScenario::ResultVector(int index) const {
  // A dynamic_cast to a reference throws std::bad_cast when the item is not a PeriodResult.
  return dynamic_cast<PeriodResult&>(results_.Item(index));
}

void BaseScenario::SetProgressPercent(int percent) {
  Fire(OnProgress, *this);
  progress_percent_ = percent;
}

DynModelScenario::DynModelScenario()
    : sim_control_(std::make_unique<SimulationControl>(nullptr)),
      dyn_data_store_(std::make_unique<DynDataStore>(*sim_control_)) {}

DynModelScenario::~DynModelScenario() {
  // The model's sub-models live on the clock; free the model before them.
  dyn_model_.reset();
}

void DynModelScenario::SetDynModel(std::unique_ptr<SysDynModel> model) {
  dyn_model_ = std::move(model);
}

SysDynModel& DynModelScenario::Model() const {
  if (!dyn_model_) throw Exception("Cenário sem modelo de simulação: " + ClassName());
  return *dyn_model_;
}

void DynModelScenario::ConfigSim(DateTime initTime, double adt, const std::string& timeUnit,
                                  Extended dataStoreInterval, double maxSimTime,
                                  NotifyEvent afterItProc) {
  SysDynModel& model = Model();
  store_time_interval_ = dataStoreInterval;
  sim_control_->SetInitTime(initTime);
  model.Setdt(adt);
  model.SetTimeUnit(timeUnit);
  model.SetEndTime(maxSimTime);
  model.OnAfterIterate = [this](Object& sender) { AfterIterationProc(sender); };
  model.OnFinishRun = [this](Object&) { StoreFinalData(); };
  after_it_external_proc_ = std::move(afterItProc);
}

void DynModelScenario::Reset() {
  data_store_->ResetDS();
  // Minus infinity plus any interval is still minus infinity, so the first step after a reset
  // always stores.
  last_store_time_ = -std::numeric_limits<Extended>::infinity();
  // A new run starts a new series; a resumed one keeps what it stored.
  if (!sim_control_->Paused()) {
    dyn_data_store_->ResetDS();
    const double endTime = sim_control_->EndTime();
    const double step = std::max<double>(sim_control_->TimeStep(), store_time_interval_);
    // Example: end 100, dt 1 and interval 5 give a step of 5, so ceil(100/5)+3 = 23 records are
    // reserved. An infinite or non-positive end reserves nothing, and the count is capped at ten
    // million.
    if (std::isfinite(endTime) && endTime > 0 && step > 0) {
      // Initial record, one per stored step, the final one, and slack for a
      // last step that passes the end.
      const double records = std::ceil(endTime / step) + 3;
      dyn_data_store_->ReserveRecords(static_cast<int>(std::min(records, 1e7)));
    }
  }
  Fire(OnReset, *this);
}

void DynModelScenario::ClearConfig() { data_store_->ResetDS(); }

void DynModelScenario::RunScenario() {
  Reset();
  sim_status_ = SimulationStatus::ssRunning;
  Model().Run();
  Fire(OnRunScenario, *this);
  AfterRun();
  // A Pause during the run sets ssPaused, and the status is kept so that SimStatus and a later
  // resume see it.
  if (sim_status_ != SimulationStatus::ssPaused) sim_status_ = SimulationStatus::ssDone;
}

void DynModelScenario::Stop() {
  sim_status_ = SimulationStatus::ssNotInit;
  sim_control_->Stop();
}

void DynModelScenario::Pause() {
  sim_status_ = SimulationStatus::ssPaused;
  sim_control_->Pause();
}

SimulationStatus DynModelScenario::SimStatus() const {
  if (sim_status_ == SimulationStatus::ssRunning && sim_control_->Paused()) {
    return SimulationStatus::ssPaused;
  }
  return sim_status_;
}

void DynModelScenario::AfterIterationProc(Object& sender) {
  StoreStepData();
  Fire(after_it_external_proc_, sender);
}

void DynModelScenario::StoreStepData() {
  SetProgressPercent(Model().ProgressPercent());
  // With interval 5 and the last record at 3, a step at 7 is skipped and one at 8 stores. Progress
  // is updated on every step, stored or not.
  if (SimTime() < last_store_time_ + store_time_interval_) return;
  last_store_time_ = SimTime();
  dyn_data_store_->Update();
  Fire(OnStoreData, *this);
}

void DynModelScenario::StoreFinalData() {
  // Ignores the interval, so a last state that falls between two stored times is still recorded.
  dyn_data_store_->Update();
  Fire(OnStoreData, *this);
}

}  // namespace ostrelina
