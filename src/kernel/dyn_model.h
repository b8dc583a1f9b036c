#pragma once
// Base of a system model: a simulation object that creates its sub-models,
// links them, and runs them on a clock, with hooks around every step.

#include <string>

#include "kernel/sim_control.h"
#include "kernel/sim_object.h"

namespace ostrelina {

class DynDataStore;

class SysDynModel : public SimObject {
public:
  // Installs the model as the clock's before-step, message and after-step
  // handler. A concrete model calls BuildModel from its own constructor.
  SysDynModel(Component* owner, SimulationControl* simControl, DynDataStore* dynDataStore);
  ~SysDynModel() override;

  // Steps, initialises and finalises the model's own components in order.
  void Calculate(double dt) override;
  void Initialize() override;
  void Finalize() override;

  virtual void CreateModels() = 0;
  virtual void LinkModels() {}
  virtual void BuildModel();
  // Runs the clock; raises the silent abort when a model aborted the run,
  // otherwise finalises the model and fires OnFinishRun.
  virtual void Run();

  SimulationControl* SimControl() const override { return sim_control_; }
  DynDataStore* DynStore() const { return dyn_data_store_; }

  // Pass-throughs to the clock.
  double TimeStep() const { return sim_control_->TimeStep(); }
  void Setdt(double dt) { sim_control_->Setdt(dt); }
  const std::string& TimeUnit() const { return sim_control_->TimeUnit(); }
  void SetTimeUnit(std::string unit) { sim_control_->SetTimeUnit(std::move(unit)); }
  double EndTime() const { return sim_control_->EndTime(); }
  void SetEndTime(double time) { sim_control_->SetEndTime(time); }
  double CurrentTime() const { return sim_control_->CurrentTime(); }
  int ProgressPercent() const { return sim_control_->ProgressPercent(); }
  int FutureEventCount() const { return sim_control_->FEC().Count(); }

  // The clock's object states; the stored series as text; both; and both
  // written to a file.
  std::string ModelStaticOutputs() const;
  std::string ModelDynamicOutputs() const;
  std::string ModelOutputs() const;
  void SaveResults(const std::string& fileName) const;

  NotifyEvent OnStartRun;
  NotifyEvent OnBeforeIterate;
  NotifyEvent OnAfterIterate;
  NotifyEvent OnProcMsgs;
  NotifyEvent OnFinishRun;

protected:
  DynDataStore* dyn_data_store_;
  SimulationControl* sim_control_;
};

}  // namespace ostrelina
