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

  virtual SimulationStatus SimStatus() const { return FSimStatus; }
  // The charts the scenario offers; none by default.
  virtual std::vector<ChartDefinition> ChartDefinitions() const { return {}; }
  // The i-th result variable as a per-period series.
  virtual PeriodResult& ResultVector(int index) const;
  virtual void CreateResults() {}
  virtual void AfterRun() {}
  virtual void RunScenario() = 0;
  virtual void Stop() { FSimStatus = SimulationStatus::ssNotInit; }
  virtual void Pause() { FSimStatus = SimulationStatus::ssPaused; }

  int ResultCount() const { return FResults.Count(); }
  ModelVariableList& Results() { return FResults; }
  DataStore& Store() { return *FDataStore; }

  int ProgressPercent() const { return FProgressPercent; }
  // Fires OnProgress first, then stores the new value.
  void SetProgressPercent(int percent);

  // Writes the result variables as "<name>,<unit>,<value>" lines.
  void SaveResults(const std::string& fileName) const { FResults.Save(fileName); }

  NotifyEvent OnValidateInputs;
  NotifyEvent OnSetOutputs;
  NotifyEvent OnCreate;
  NotifyEvent OnProgress;

protected:
  int FProgressPercent = 0;
  SimulationStatus FSimStatus = SimulationStatus::ssNotInit;
  ModelVariableList FResults;
  std::unique_ptr<DataStore> FDataStore;
};

class DynModelScenario : public BaseScenario {
public:
  DynModelScenario();
  ~DynModelScenario() override;

  // Initial date, step, time unit, storing interval, run length and the
  // caller's after-step hook (progress display). Every run advances in
  // explicit Euler steps.
  void ConfigSim(DateTime aInitTime, double adt, const std::string& aTimeUnit,
                 Extended dataStoreInterval, double aMaxSimTime, NotifyEvent afterItProc);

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

  void AddEvent(std::unique_ptr<SimEvent> anEvent) { FSimControl->FEC().Push(std::move(anEvent)); }

  DynDataStore& GetDynDataStore() const { return *FDynDataStore; }
  SimulationControl& SimControl() const { return *FSimControl; }
  SysDynModel* DynModel() const { return FDynModel.get(); }
  double SimTime() const { return FSimControl->CurrentTime(); }
  Extended StoreTimeInterval() const { return FStoreTimeInterval; }
  void SetStoreTimeInterval(Extended interval) { FStoreTimeInterval = interval; }

  NotifyEvent OnRunScenario;
  NotifyEvent OnStoreData;
  NotifyEvent OnPlotResults;
  NotifyEvent OnReset;

protected:
  // The concrete scenario creates its model on this frame's clock and store.
  void SetDynModel(std::unique_ptr<SysDynModel> model);

  // Declared first so that it is freed last: the model and the store refer to it.
  std::unique_ptr<SimulationControl> FSimControl;
  std::unique_ptr<DynDataStore> FDynDataStore;
  std::unique_ptr<SysDynModel> FDynModel;
  Extended FStoreTimeInterval = 1;
  Extended FLastStoreTime = -10000;
  NotifyEvent FAfterItExternalProc;

private:
  void StoreStepData();
  void StoreFinalData();
  SysDynModel& Model() const;
};

}  // namespace ostrelina
