#pragma once
// The scenario frame: configures the clock, runs a system model, stores its
// series at a chosen interval and reports status and progress.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/data_store.h"
#include "kernel/dyn_model.h"
#include "kernel/object.h"
#include "kernel/sim_control.h"
#include "kernel/variables.h"

namespace ostrelina {

enum class SimulationStatus { ssNotInit, ssRunning, ssPaused, ssDone };

// One chart a scenario offers for its stored series: its title and the
// series of the dynamic store it draws against the store's time. The front
// end builds (and owns) its charts from these.
struct ChartDefinition {
  std::string title;
  std::vector<VariableVector*> series;
};

class BaseScenario : public Object {
public:
  BaseScenario();
  ~BaseScenario() override;

  virtual SimulationStatus SimStatus() const { return sim_status_; }
  // The charts the scenario offers; none by default.
  virtual std::vector<ChartDefinition> ChartDefinitions() const { return {}; }
  // The i-th result variable as a per-period series.
  virtual PeriodResult& ResultVector(int index) const;
  virtual void CreateResults() {}
  virtual void AfterRun() {}
  virtual void RunScenario() = 0;
  virtual void Stop() { sim_status_ = SimulationStatus::ssNotInit; }
  virtual void Pause() { sim_status_ = SimulationStatus::ssPaused; }

  int ResultCount() const { return results_.Count(); }
  ModelVariableList& Results() { return results_; }
  DataStore& Store() { return *data_store_; }

  int ProgressPercent() const { return progress_percent_; }
  // Fires OnProgress first, then stores the new value.
  void SetProgressPercent(int percent);

  // Writes the result variables as "<name>,<unit>,<value>" lines.
  void SaveResults(const std::string& fileName) const { results_.Save(fileName); }

  NotifyEvent OnValidateInputs;
  NotifyEvent OnSetOutputs;
  NotifyEvent OnCreate;
  NotifyEvent OnProgress;

protected:
  int progress_percent_ = 0;
  SimulationStatus sim_status_ = SimulationStatus::ssNotInit;
  ModelVariableList results_;
  std::unique_ptr<DataStore> data_store_;
};

class DynModelScenario : public BaseScenario {
public:
  DynModelScenario();
  ~DynModelScenario() override;

  // Initial date, step, time unit, storing interval, run length and the
  // caller's after-step hook (progress display). Every run advances in
  // explicit Euler steps.
  void ConfigSim(DateTime initTime, double adt, const std::string& timeUnit,
                 Extended dataStoreInterval, double maxSimTime, NotifyEvent afterItProc);

  void RunScenario() override;
  void Stop() override;
  void Pause() override;
  // Reports ssPaused while the clock is paused, even during a run.
  SimulationStatus SimStatus() const override;

  virtual void Reset();
  virtual void ClearConfig();
  // After every step: store the step's record when the interval has passed,
  // then call the caller's after-step hook.
  virtual void AfterIterationProc(Object& sender);

  void AddEvent(std::unique_ptr<SimEvent> anEvent) { sim_control_->FEC().Push(std::move(anEvent)); }

  DynDataStore& GetDynDataStore() const { return *dyn_data_store_; }
  SimulationControl& SimControl() const { return *sim_control_; }
  SysDynModel* DynModel() const { return dyn_model_.get(); }
  double SimTime() const { return sim_control_->CurrentTime(); }
  Extended StoreTimeInterval() const { return store_time_interval_; }
  void SetStoreTimeInterval(Extended interval) { store_time_interval_ = interval; }

  NotifyEvent OnRunScenario;
  NotifyEvent OnStoreData;
  NotifyEvent OnPlotResults;
  NotifyEvent OnReset;

protected:
  // The concrete scenario creates its model on this frame's clock and store.
  void SetDynModel(std::unique_ptr<SysDynModel> model);

  // Declared first so that it is freed last: the model and the store refer to it.
  std::unique_ptr<SimulationControl> sim_control_;
  std::unique_ptr<DynDataStore> dyn_data_store_;
  std::unique_ptr<SysDynModel> dyn_model_;
  Extended store_time_interval_ = 1;
  Extended last_store_time_ = -10000;
  NotifyEvent after_it_external_proc_;

private:
  void StoreStepData();
  void StoreFinalData();
  SysDynModel& Model() const;
};

}  // namespace ostrelina
