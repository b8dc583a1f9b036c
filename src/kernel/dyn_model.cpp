#include "kernel/dyn_model.h"

#include "kernel/data_store.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"

namespace ostrelina {

TSysDynModel::TSysDynModel(TComponent* owner, TSimControl* simControl,
                           TDynDataStore* dynDataStore)
    : TSimObject(owner), FDynDataStore(dynDataStore), FSimControl(simControl) {
  FSimControl->OnBeforeIterate = [this](TObject&) { Fire(OnBeforeIterate, *this); };
  FSimControl->OnProcMsgs = [this](TObject&) { Fire(OnProcMsgs, *this); };
  FSimControl->OnAfterIterate = [this](TObject&) { Fire(OnAfterIterate, *this); };
}

TSysDynModel::~TSysDynModel() {
  // The clock may outlive the model; it must not call back into it.
  FSimControl->OnBeforeIterate = nullptr;
  FSimControl->OnProcMsgs = nullptr;
  FSimControl->OnAfterIterate = nullptr;
}

void TSysDynModel::Calculate(double dt) {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (TSimObject* object = Component(i).AsSimObject()) object->Calc(dt);
  }
}

void TSysDynModel::Initialize() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (TSimObject* object = Component(i).AsSimObject()) object->Init();
  }
}

void TSysDynModel::Finalize() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (TSimObject* object = Component(i).AsSimObject()) object->Final();
  }
}

void TSysDynModel::BuildModel() {
  CreateModels();
  LinkModels();
}

void TSysDynModel::Run() {
  Fire(OnStartRun, *this);
  FSimControl->Run();
  if (FSimControl->Aborted()) throw EAbort();
  // A paused run has not ended: its end-of-run work waits for the resume.
  if (FSimControl->Paused()) return;
  Finalize();
  Fire(OnFinishRun, *this);
}

std::string TSysDynModel::ModelStaticOutputs() const { return FSimControl->SimObjOutputs(); }

std::string TSysDynModel::ModelDynamicOutputs() const {
  return FDynDataStore ? FDynDataStore->OutputStr() : std::string();
}

std::string TSysDynModel::ModelOutputs() const {
  return ModelStaticOutputs() + "\n\r" + ModelDynamicOutputs();
}

void TSysDynModel::SaveResults(const std::string& fileName) const {
  try {
    WriteTextFile(fileName, ModelOutputs());
  } catch (const std::exception& e) {
    // The missing space between the two words is the message users know.
    throw Exception(std::string("Arquivo de resultadosnão pode ser gravado\n\r") + e.what());
  }
}

}  // namespace ostrelina
