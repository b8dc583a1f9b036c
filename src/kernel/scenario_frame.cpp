#include "kernel/scenario_frame.h"

#include <algorithm>
#include <cmath>

#include "common/sim_exceptions.h"

namespace ostrelina {

TBaseScenario::TBaseScenario()
    : FDataStore(std::make_unique<TDataStore>()) {}

TBaseScenario::~TBaseScenario() = default;

TVariableVectorPeriod& TBaseScenario::ResultVector(int index) const {
  return dynamic_cast<TVariableVectorPeriod&>(FResults.Item(index));
}

void TBaseScenario::SetProgressPercent(int percent) {
  Fire(OnProgress, *this);
  FProgressPercent = percent;
}

TDynModelScenario::TDynModelScenario()
    : FSimControl(std::make_unique<TSimControl>(nullptr)),
      FDynDataStore(std::make_unique<TDynDataStore>(*FSimControl)) {}

TDynModelScenario::~TDynModelScenario() {
  // The model's sub-models live on the clock; free the model before them.
  FDynModel.reset();
}

void TDynModelScenario::SetDynModel(std::unique_ptr<TSysDynModel> model) {
  FDynModel = std::move(model);
}

TSysDynModel& TDynModelScenario::Model() const {
  if (!FDynModel) throw Exception("Cenário sem modelo de simulação: " + ClassName());
  return *FDynModel;
}

void TDynModelScenario::ConfigSim(TDateTime aInitTime, double adt, const std::string& aTimeUnit,
                                  Extended dataStoreInterval, double aMaxSimTime,
                                  TNotifyEvent afterItProc) {
  TSysDynModel& model = Model();
  FStoreTimeInterval = dataStoreInterval;
  FSimControl->SetInitTime(aInitTime);
  model.Setdt(adt);
  model.SetTimeUnit(aTimeUnit);
  model.SetEndTime(aMaxSimTime);
  model.OnAfterIterate = [this](TObject& sender) { AfterIterationProc(sender); };
  model.OnFinishRun = [this](TObject&) { StoreFinalData(); };
  FAfterItExternalProc = std::move(afterItProc);
}

void TDynModelScenario::Reset() {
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

void TDynModelScenario::ClearConfig() { FDataStore->ResetDS(); }

void TDynModelScenario::RunScenario() {
  Reset();
  FSimStatus = TSimulationStatus::ssRunning;
  Model().Run();
  Fire(OnRunScenario, *this);
  AfterRun();
  if (FSimStatus != TSimulationStatus::ssPaused) FSimStatus = TSimulationStatus::ssDone;
}

void TDynModelScenario::Stop() {
  FSimStatus = TSimulationStatus::ssNotInit;
  FSimControl->Stop();
}

void TDynModelScenario::Pause() {
  FSimStatus = TSimulationStatus::ssPaused;
  FSimControl->Pause();
}

TSimulationStatus TDynModelScenario::SimStatus() const {
  if (FSimStatus == TSimulationStatus::ssRunning && FSimControl->Paused()) {
    return TSimulationStatus::ssPaused;
  }
  return FSimStatus;
}

void TDynModelScenario::AfterIterationProc(TObject& sender) {
  StoreStepData();
  Fire(FAfterItExternalProc, sender);
}

void TDynModelScenario::StoreStepData() {
  SetProgressPercent(Model().ProgressPercent());
  if (SimTime() < FLastStoreTime + FStoreTimeInterval) return;
  FLastStoreTime = SimTime();
  FDynDataStore->Update();
  Fire(OnStoreData, *this);
}

void TDynModelScenario::StoreFinalData() {
  FDynDataStore->Update();
  Fire(OnStoreData, *this);
}

}  // namespace ostrelina
