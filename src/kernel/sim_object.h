#pragma once
// The simulation-object protocol every model follows: create with an owner,
// link inputs (Link... operations), initialise, calculate once per step,
// finalise, and describe its output states when a calculation fails.

#include <memory>
#include <string>

#include "kernel/component.h"
#include "kernel/variables.h"

namespace ostrelina {

class SimulationControl;

class SimObject : public Component {
public:
  explicit SimObject(Component* owner);
  ~SimObject() override;

  SimObject* AsSimObject() override { return this; }

  double TimeStep() const { return dt_; }
  void Setdt(double dt) { dt_ = dt; }

  int OutputCount() const { return output_vars_.Count(); }
  OutputVariable& OutputVar(int index) const;
  // Takes ownership of the output.
  OutputVariable& AddOutput(std::unique_ptr<OutputVariable> outputVar);
  // Creates an output from a catalogue row and takes ownership of it.
  OutputVariable& AddOutput(const VariableRecord& record);

  // Class name, "\n\r", then every output's state text.
  std::string OutputsStr() const;

  // The clock that drives this object: the owner when it is a clock, else the
  // owner's clock when the owner is a simulation object, else null.
  virtual SimulationControl* SimControl() const;
  // The clock's simulated time; 0 for an object without a clock.
  double CurrentTime() const;

  // One time step of the model.
  virtual void Calculate(double dt) = 0;
  // Resets the model's states at the start of a run.
  virtual void Initialize() {}
  // End-of-run work.
  virtual void Finalize() {}

  virtual void Init();
  // Calculate inside the calculation-error wrapper: a silent abort is
  // swallowed (the clock's own flags end the run); any other error becomes an
  // ESimCalculationException with this class's name and output states.
  virtual void Calc(double dt);
  // Finalize, turning any failure into "Erro na finalização da classe ...".
  virtual void Final();

protected:
  double dt_ = 0;
  ModelVariableList output_vars_;

private:
  mutable SimulationControl* clock_ = nullptr;
  mutable bool clock_resolved_ = false;
};

// A simulation object that also keeps an ordered list of others and a cursor
// on it (the paddock and ration lists look items up by code). The items
// belong to whoever created them — the growing/finishing model owns its
// paddocks and rations — so the list refers to them and frees nothing.
class SimObjectList : public SimObject {
public:
  using SimObject::SimObject;

  int Add(SimObject& item);
  virtual int IndexOfCode(int code) const = 0;
  virtual SimObject* ObjectByCode(int code) const = 0;
  virtual void SelectByCode(int code) = 0;

  // Forgets every item (their owner frees them).
  void Clear();
  int Count() const { return static_cast<int>(sim_object_list_.size()); }
  int CurrentIndex() const { return current_index_; }
  SimObject& Item(int index) const { return *sim_object_list_.at(static_cast<size_t>(index)); }
  // Advances the cursor by one, unchecked.
  void Next() { ++current_index_; }
  // Moves the cursor when index < Count; otherwise leaves it and returns false.
  bool SetCurrentIndex(int index);

protected:
  std::vector<SimObject*> sim_object_list_;
  int current_index_ = 0;
};

}  // namespace ostrelina
