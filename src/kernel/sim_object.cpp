/*
 * Implements the base of every model. Init, Calc and Final call the overridable Initialize,
 * Calculate and Finalize, and Calc and Final turn failures into exceptions that name the class. An
 * object finds its clock through its owners and caches it. SimObjectList keeps pointers to items
 * it does not own, plus a cursor.
 */
#include "kernel/sim_object.h"

#include <typeinfo>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

SimObject::SimObject(Component* owner) : Component(owner) {}

SimObject::~SimObject() { output_vars_.Empty(); }

OutputVariable& SimObject::OutputVar(int index) const {
  return static_cast<OutputVariable&>(output_vars_.Item(index));
}

OutputVariable& SimObject::AddOutput(std::unique_ptr<OutputVariable> outputVar) {
  return output_vars_.Add(std::move(outputVar));
}

OutputVariable& SimObject::AddOutput(const VariableRecord& record) {
  return AddOutput(std::make_unique<OutputVariable>(record));
}

std::string SimObject::OutputsStr() const { return ClassName() + "\n\r" + output_vars_.OutputStr(); }

SimulationControl* SimObject::SimControl() const {
  // Owners do not change during a run, so the chain is walked once.
  if (!clock_resolved_) {
    Component* owner = Owner();
    if (auto* clock = dynamic_cast<SimulationControl*>(owner)) {
      clock_ = clock;
    } else if (auto* simOwner = dynamic_cast<SimObject*>(owner)) {
      clock_ = simOwner->SimControl();
    }
    clock_resolved_ = true;
  }
  return clock_;
}

double SimObject::CurrentTime() const {
  const SimulationControl* clock = SimControl();
  return clock ? clock->CurrentTime() : 0.0;
}

void SimObject::Init() { Initialize(); }

void SimObject::Calc(double dt) {
  try {
    Calculate(dt);
  } catch (const std::exception& error) {
    // typeid compares exact types, so only EAbort itself, not a class derived from it, is
    // swallowed.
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

void SimObject::Final() {
  try {
    Finalize();
  } catch (const std::exception&) {
    // The original message is dropped; only the class name reaches the caller.
    throw Exception("Erro na finalização da classe " + ClassName());
  }
}

int SimObjectList::Add(SimObject& item) {
  sim_object_list_.push_back(&item);
  // Returns the new item's index; the same object may be added more than once.
  return Count() - 1;
}

void SimObjectList::Clear() { sim_object_list_.clear(); }

bool SimObjectList::SetCurrentIndex(int index) {
  if (index < Count()) {
    current_index_ = index;
    return true;
  }
  return false;
}

}  // namespace ostrelina
