/*
 * Drives a fixed-step run over the clock's child simulation objects. Run either initialises
 * (flags, times, each object's Init, then one OnAfterIterate) or resumes after a Pause. It then
 * loops: fire the due events, calculate every object with dt, advance both clocks and check the
 * end time. A calculation error ends the loop and its message is kept. Unless the run is paused,
 * EndSimulation then finalises every object.
 */
#include "kernel/sim_control.h"

#include <cmath>

#include "common/sim_exceptions.h"
#include "kernel/sim_object.h"
#include "common/user_interaction.h"

namespace ostrelina {

SimulationControl::SimulationControl(Component* owner)
    : Component(owner),
      future_events_(std::make_unique<FutureEvents>()),
      clock_(std::make_unique<ModelVariable>("Tempo Simulado", "dias", &curr_time_)),
      real_clock_(std::make_unique<ModelVariable>("Tempo Real", "dia", &real_time_)) {}

SimulationControl::~SimulationControl() {
  future_events_.reset();
  clock_.reset();
  real_clock_.reset();
  RemoveSimObjects();
}

int SimulationControl::DayofYear() const { return DayOfTheYear(CurrentDate()); }

void SimulationControl::CollectSimObjects() {
  sim_objects_.clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    if (SimObject* object = Child(i).AsSimObject()) sim_objects_.push_back(object);
  }
}

bool SimulationControl::InitSimulation() {
  running_ = true;
  paused_ = false;
  aborted_ = false;
  curr_iteration_ = 0;
  last_calculation_error_.clear();
  last_calculation_cause_.clear();
  abort_message_.clear();
  early_end_reason_.clear();
  curr_time_ = 0;
  real_time_ = init_date_time_;
  CollectSimObjects();
  for (SimObject* object : sim_objects_) {
    object->Init();
    if (aborted_) return true;
  }
  // So that an after-step listener sees the initial state before the first step.
  Fire(OnAfterIterate, *this);
  return true;
}

void SimulationControl::Run() {
  // A paused clock resumes with no InitSimulation and no zero-length step, so states and time
  // carry on and nothing is finalised in between.
  const bool resuming = paused_;
  if (!resuming) {
    InitSimulation();
  } else {
    paused_ = false;
    running_ = true;
  }
  if (running_) RunLoop(resuming);
  if (!paused_) EndSimulation();
}

void SimulationControl::ProcessDueEvents() {
  // Every event due by now runs in the queue's order; at time 3, events at 2 and at 3 both run
  // before the step.
  while (curr_time_ >= future_events_->NextEventTime() && future_events_->Count() > 0) {
    std::unique_ptr<SimEvent> event = future_events_->Pull();
    event->Execute();
  }
}

void SimulationControl::CalcAll(double dt) {
  for (SimObject* object : sim_objects_) object->Calc(dt);
}

void SimulationControl::EndEarly(const std::string& reason) {
  // Only the first reason is kept; every call still stops the run.
  if (early_end_reason_.empty()) early_end_reason_ = reason;
  Stop();
}

void SimulationControl::RunLoop(bool resuming) {
  try {
    if (!resuming) {
      // A zero-length step lets every model compute its outputs from the
      // initial state and the events of time 0.
      ProcessDueEvents();
      CalcAll(0);
      Fire(OnStartRun, *this);
    }
    CurrentUserInteraction().ProcessMessages();
    progress_percent_ = 0;
    while (running_) {
      Fire(OnBeforeIterate, *this);
      ProcessDueEvents();
      if (!running_) break;
      ++curr_iteration_;
      // The interface gets a turn every 10 steps so that long runs stay
      // responsive without being dominated by it.
      if (curr_iteration_ % 10 == 0) {
        CurrentUserInteraction().ProcessMessages();
        Fire(OnProcMsgs, *this);
      }
      CalcAll(dt_);
      curr_time_ += dt_;
      real_time_ += dt_;
      // An end of 200 at time 50 gives 25; with the default infinite end it stays 0.
      progress_percent_ = static_cast<int>(std::trunc(curr_time_ * 100 / end_time_));
      // Stop sets the end to the current time, so with dt 1.5 and end 10 the run stops at 10.5 and
      // EndTime then reads 10.5.
      if (curr_time_ >= end_time_) Stop();
      Fire(OnAfterIterate, *this);
    }
  } catch (const ESimCalculationException& error) {
    last_calculation_error_ = error.Message();
    // The first detail is the root cause that SimObject::Calc keeps first; the message stands in
    // when there are no details.
    last_calculation_cause_ = error.Detalhe().empty() ? error.Message() : error.Detalhe().front();
    CurrentUserInteraction().ShowError(
        "Um erro ocorreu durante a simulação. Por favor, verifique os dados de entrada do cenário.");
  }
}

void SimulationControl::Stop() {
  running_ = false;
  end_time_ = curr_time_;
  // Re-derived from the initial date so that the real clock matches the simulated time at the
  // stop.
  real_time_ = init_date_time_ + curr_time_;
}

void SimulationControl::Pause() {
  running_ = false;
  paused_ = true;
}

void SimulationControl::AbortSim(const std::string& abortMsg) {
  aborted_ = true;
  abort_message_ = abortMsg;
  Stop();
  CurrentUserInteraction().ShowWarning(abortMsg);
  // When raised inside a Calculate, EAbort is swallowed by SimObject::Calc, and the cleared
  // running flag ends the loop.
  throw EAbort();
}

void SimulationControl::EndSimulation() {
  running_ = false;
  paused_ = false;
  // Gathered again, so objects added after the start are finalised too.
  CollectSimObjects();
  for (SimObject* object : sim_objects_) object->Final();
  Fire(OnFinishRun, *this);
}

std::string SimulationControl::SimObjOutputs() const {
  std::string text;
  // Walks the children themselves, so it works before any run has gathered them.
  for (int i = 0; i < ComponentCount(); ++i) {
    if (const SimObject* object = Child(i).AsSimObject()) {
      text += "\r\n";
      text += object->OutputsStr();
    }
  }
  return text;
}

}  // namespace ostrelina
