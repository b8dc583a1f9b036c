#include "kernel/sim_object.h"

#include <typeinfo>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

TSimObject::TSimObject(TComponent* owner) : TComponent(owner) {}

TSimObject::~TSimObject() { FOutputVars.Empty(); }

TOutputVariable& TSimObject::OutputVar(int index) const {
  return static_cast<TOutputVariable&>(FOutputVars.Item(index));
}

TOutputVariable& TSimObject::AddOutput(std::unique_ptr<TOutputVariable> outputVar) {
  return FOutputVars.Add(std::move(outputVar));
}

TOutputVariable& TSimObject::AddOutput(const VariableRecord& record) {
  return AddOutput(std::make_unique<TOutputVariable>(record));
}

std::string TSimObject::OutputsStr() const { return ClassName() + "\n\r" + FOutputVars.OutputStr(); }

TSimControl* TSimObject::SimControl() const {
  // Owners do not change during a run, so the chain is walked once.
  if (!clockResolved_) {
    TComponent* owner = Owner();
    if (auto* clock = dynamic_cast<TSimControl*>(owner)) {
      clock_ = clock;
    } else if (auto* simOwner = dynamic_cast<TSimObject*>(owner)) {
      clock_ = simOwner->SimControl();
    }
    clockResolved_ = true;
  }
  return clock_;
}

double TSimObject::CurrentTime() const {
  const TSimControl* clock = SimControl();
  return clock ? clock->CurrentTime() : 0.0;
}

void TSimObject::Init() { Initialize(); }

void TSimObject::Calc(double dt) {
  try {
    Calculate(dt);
  } catch (const std::exception& error) {
    if (typeid(error) == typeid(EAbort)) return;
    ESimCalculationException wrapped("Erro nos cálculos do objeto de simulação da classe " +
                                     ClassName());
    wrapped.SetSimObjectClassName(ClassName());
    // The first detail is the root cause; a model stepped by another model
    // (a paddock inside the paddock list) is wrapped twice and keeps it.
    if (const auto* inner = dynamic_cast<const ESimCalculationException*>(&error)) {
      for (const std::string& line : inner->Detalhe()) wrapped.AddDetalhe(line);
    } else {
      wrapped.AddDetalhe(error.what());
    }
    wrapped.AddDescription(OutputsStr());
    throw wrapped;
  }
}

void TSimObject::Final() {
  try {
    Finalize();
  } catch (const std::exception&) {
    throw Exception("Erro na finalização da classe " + ClassName());
  }
}

int TSimObjectsList::Add(TSimObject& item) {
  FSimObjectList.push_back(&item);
  return Count() - 1;
}

void TSimObjectsList::Clear() { FSimObjectList.clear(); }

bool TSimObjectsList::SetCurrentIndex(int index) {
  if (index < Count()) {
    FCurrentIndex = index;
    return true;
  }
  return false;
}

}  // namespace ostrelina
