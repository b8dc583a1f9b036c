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

enum class TSimulationStatus { ssNotInit, ssRunning, ssPaused, ssDone };

// One chart a scenario offers for its stored series: its title and the
// series of the dynamic store it draws against the store's time. The front
// end builds (and owns) its charts from these.
struct ChartDefinition {
  std::string title;
  std::vector<TVariableVector*> series;
};

class TBaseScenario : public TObject {
public:
  TBaseScenario();
  ~TBaseScenario() override;

  virtual TSimulationStatus SimStatus() const { return FSimStatus; }
  // The charts the scenario offers; none by default.
  virtual std::vector<ChartDefinition> ChartDefinitions() const { return {}; }
  // The i-th result variable as a per-period series.
  virtual TVariableVectorPeriod& ResultVector(int index) const;
  virtual void CreateResults() {}
  virtual void AfterRun() {}
  virtual void RunScenario() = 0;
  virtual void Stop() { FSimStatus = TSimulationStatus::ssNotInit; }
  virtual void Pause() { FSimStatus = TSimulationStatus::ssPaused; }

  int ResultCount() const { return FResults.Count(); }
  TModelVarList& Results() { return FResults; }
  TDataStore& DataStore() { return *FDataStore; }

  int ProgressPercent() const { return FProgressPercent; }
  // Fires OnProgress first, then stores the new value.
  void SetProgressPercent(int percent);

  // Writes the result variables as "<name>,<unit>,<value>" lines.
  void SaveResults(const std::string& fileName) const { FResults.Save(fileName); }

  TNotifyEvent OnValidateInputs;
  TNotifyEvent OnSetOutputs;
  TNotifyEvent OnCreate;
  TNotifyEvent OnProgress;

protected:
  int FProgressPercent = 0;
  TSimulationStatus FSimStatus = TSimulationStatus::ssNotInit;
  TModelVarList FResults;
  std::unique_ptr<TDataStore> FDataStore;
};

class TDynModelScenario : public TBaseScenario {
public:
  TDynModelScenario();
  ~TDynModelScenario() override;

  // Initial date, step, time unit, storing interval, run length and the
  // caller's after-step hook (progress display). Every run advances in
  // explicit Euler steps.
  void ConfigSim(TDateTime aInitTime, double adt, const std::string& aTimeUnit,
                 Extended dataStoreInterval, double aMaxSimTime, TNotifyEvent afterItProc);

  void RunScenario() override;
  void Stop() override;
  void Pause() override;
  // Reports ssPaused while the clock is paused, even during a run.
  TSimulationStatus SimStatus() const override;

  virtual void Reset();
  virtual void ClearConfig();
  // After every step: store the step's record when the interval has passed,
  // then call the caller's after-step hook.
  virtual void AfterIterationProc(TObject& sender);

  void AddEvent(std::unique_ptr<TSimEvent> anEvent) { FSimControl->FEC().Push(std::move(anEvent)); }

  TDynDataStore& GetDynDataStore() const { return *FDynDataStore; }
  TSimControl& SimControl() const { return *FSimControl; }
  TSysDynModel* DynModel() const { return FDynModel.get(); }
  double SimTime() const { return FSimControl->CurrentTime(); }
  Extended StoreTimeInterval() const { return FStoreTimeInterval; }
  void SetStoreTimeInterval(Extended interval) { FStoreTimeInterval = interval; }

  TNotifyEvent OnRunScenario;
  TNotifyEvent OnStoreData;
  TNotifyEvent OnPlotResults;
  TNotifyEvent OnReset;

protected:
  // The concrete scenario creates its model on this frame's clock and store.
  void SetDynModel(std::unique_ptr<TSysDynModel> model);

  // Declared first so that it is freed last: the model and the store refer to it.
  std::unique_ptr<TSimControl> FSimControl;
  std::unique_ptr<TDynDataStore> FDynDataStore;
  std::unique_ptr<TSysDynModel> FDynModel;
  Extended FStoreTimeInterval = 1;
  Extended FLastStoreTime = -10000;
  TNotifyEvent FAfterItExternalProc;

private:
  void StoreStepData();
  void StoreFinalData();
  TSysDynModel& Model() const;
};

}  // namespace ostrelina
