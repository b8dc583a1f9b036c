#include "kernel/scenario_frame.h"

#include <algorithm>
#include <cmath>

#include "common/sim_exceptions.h"

namespace ostrelina {

BaseScenario::BaseScenario()
    : FDataStore(std::make_unique<DataStore>()) {}

BaseScenario::~BaseScenario() = default;

PeriodResult& BaseScenario::ResultVector(int index) const {
  return dynamic_cast<PeriodResult&>(FResults.Item(index));
}

void BaseScenario::SetProgressPercent(int percent) {
  Fire(OnProgress, *this);
  FProgressPercent = percent;
}

DynModelScenario::DynModelScenario()
    : FSimControl(std::make_unique<SimulationControl>(nullptr)),
      FDynDataStore(std::make_unique<DynDataStore>(*FSimControl)) {}

DynModelScenario::~DynModelScenario() {
  // The model's sub-models live on the clock; free the model before them.
  FDynModel.reset();
}

void DynModelScenario::SetDynModel(std::unique_ptr<SysDynModel> model) {
  FDynModel = std::move(model);
}

SysDynModel& DynModelScenario::Model() const {
  if (!FDynModel) throw Exception("Cenário sem modelo de simulação: " + ClassName());
  return *FDynModel;
}

void DynModelScenario::ConfigSim(DateTime aInitTime, double adt, const std::string& aTimeUnit,
                                  Extended dataStoreInterval, double aMaxSimTime,
                                  NotifyEvent afterItProc) {
  SysDynModel& model = Model();
  FStoreTimeInterval = dataStoreInterval;
  FSimControl->SetInitTime(aInitTime);
  model.Setdt(adt);
  model.SetTimeUnit(aTimeUnit);
  model.SetEndTime(aMaxSimTime);
  model.OnAfterIterate = [this](Object& sender) { AfterIterationProc(sender); };
  model.OnFinishRun = [this](Object&) { StoreFinalData(); };
  FAfterItExternalProc = std::move(afterItProc);
}

void DynModelScenario::Reset() {
  FDataStore->ResetDS();
  FLastStoreTime = -std::numeric_limits<Extended>::infinity();
  // A new run starts a new series; a resumed one keeps what it stored.
  if (!FSimControl->Paused()) {
    FDynDataStore->ResetDS();
    const double endTime = FSimControl->EndTime();
    const double step = std::max<double>(FSimControl->dt(), FStoreTimeInterval);
    if (std::isfinite(endTime) && endTime > 0 && step > 0) {
      // Initial record, one per stored step, the final one, and slack for a
      // last step that passes the end.
      const double records = std::ceil(endTime / step) + 3;
      FDynDataStore->ReserveRecords(static_cast<int>(std::min(records, 1e7)));
    }
  }
  Fire(OnReset, *this);
}

void DynModelScenario::ClearConfig() { FDataStore->ResetDS(); }

void DynModelScenario::RunScenario() {
  Reset();
  FSimStatus = SimulationStatus::ssRunning;
  Model().Run();
  Fire(OnRunScenario, *this);
  AfterRun();
  if (FSimStatus != SimulationStatus::ssPaused) FSimStatus = SimulationStatus::ssDone;
}

void DynModelScenario::Stop() {
  FSimStatus = SimulationStatus::ssNotInit;
  FSimControl->Stop();
}

void DynModelScenario::Pause() {
  FSimStatus = SimulationStatus::ssPaused;
  FSimControl->Pause();
}

SimulationStatus DynModelScenario::SimStatus() const {
  if (FSimStatus == SimulationStatus::ssRunning && FSimControl->Paused()) {
    return SimulationStatus::ssPaused;
  }
  return FSimStatus;
}

void DynModelScenario::AfterIterationProc(Object& sender) {
  StoreStepData();
  Fire(FAfterItExternalProc, sender);
}

void DynModelScenario::StoreStepData() {
  SetProgressPercent(Model().ProgressPercent());
  if (SimTime() < FLastStoreTime + FStoreTimeInterval) return;
  FLastStoreTime = SimTime();
  FDynDataStore->Update();
  Fire(OnStoreData, *this);
}

void DynModelScenario::StoreFinalData() {
  FDynDataStore->Update();
  Fire(OnStoreData, *this);
}

}  // namespace ostrelina
