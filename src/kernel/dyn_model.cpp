/*
 * Runs a system model's life cycle on a clock. The constructor forwards the clock's before-step,
 * message and after-step hooks to the model's own events, and the destructor clears them.
 * Calculate, Initialize and Finalize pass to each child that is a simulation object, in child
 * order. Run fires OnStartRun and runs the clock, then finalises and fires OnFinishRun only when
 * the run neither aborted nor paused. The output texts join the clock's object states with the
 * stored series.
 */
#include "kernel/dyn_model.h"

#include "kernel/data_store.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"

namespace ostrelina {

SysDynModel::SysDynModel(Component* owner, SimulationControl* simControl,
                           DynDataStore* dynDataStore)
    : SimObject(owner), dyn_data_store_(dynDataStore), sim_control_(simControl) {
  // Each hook captures this and re-fires as the model's own event with the model as sender, so
  // model handlers never see the clock.
  sim_control_->OnBeforeIterate = [this](Object&) { Fire(OnBeforeIterate, *this); };
  sim_control_->OnProcMsgs = [this](Object&) { Fire(OnProcMsgs, *this); };
  sim_control_->OnAfterIterate = [this](Object&) { Fire(OnAfterIterate, *this); };
}

SysDynModel::~SysDynModel() {
  // The clock may outlive the model; it must not call back into it.
  sim_control_->OnBeforeIterate = nullptr;
  sim_control_->OnProcMsgs = nullptr;
  sim_control_->OnAfterIterate = nullptr;
}

void SysDynModel::Calculate(double dt) {
  for (int i = 0; i < ComponentCount(); ++i) {
    // Children that are not simulation objects are skipped.
    if (SimObject* object = Child(i).AsSimObject()) object->Calc(dt);
  }
}

void SysDynModel::Initialize() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (SimObject* object = Child(i).AsSimObject()) object->Init();
  }
}

void SysDynModel::Finalize() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (SimObject* object = Child(i).AsSimObject()) object->Final();
  }
}

void SysDynModel::BuildModel() {
  CreateModels();
  LinkModels();
}

void SysDynModel::Run() {
  Fire(OnStartRun, *this);
  sim_control_->Run();
  // The abort is raised before Finalize, so an aborted run never reaches OnFinishRun.
  if (sim_control_->Aborted()) throw EAbort();
  // A paused run has not ended: its end-of-run work waits for the resume.
  if (sim_control_->Paused()) return;
  Finalize();
  Fire(OnFinishRun, *this);
}

std::string SysDynModel::ModelStaticOutputs() const { return sim_control_->SimObjOutputs(); }

std::string SysDynModel::ModelDynamicOutputs() const {
  // Without a store the dynamic part is empty, and ModelOutputs still gives the static part and
  // the separator.
  return dyn_data_store_ ? dyn_data_store_->OutputStr() : std::string();
}

std::string SysDynModel::ModelOutputs() const {
  return ModelStaticOutputs() + "\n\r" + ModelDynamicOutputs();
}

void SysDynModel::SaveResults(const std::string& fileName) const {
  try {
    // Any std::exception from writing is rethrown as Exception, with its message after the fixed
    // text.
    WriteTextFile(fileName, ModelOutputs());
  } catch (const std::exception& e) {
    // The missing space between the two words is the message users know.
    throw Exception(std::string("Arquivo de resultadosnão pode ser gravado\n\r") + e.what());
  }
}

}  // namespace ostrelina
