#pragma once
// The simulation clock: owns the simulation objects, steps them with a fixed
// time step in creation order, fires the feeding events that fall due, and
// reports to the interface through the installed UserInteraction.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/component.h"
#include "kernel/future_events.h"
#include "kernel/variables.h"

namespace ostrelina {

class SimObject;

class SimulationControl : public Component {
public:
  explicit SimulationControl(Component* owner = nullptr);
  ~SimulationControl() override;

  // Resets flags and clocks and initialises every object; true unless the
  // run could not start.
  bool InitSimulation();
  // Runs (or resumes after a pause) until EndTime, a Stop or an abort.
  void Run();
  // Ends the run at the current time (EndTime becomes the current time).
  void Stop();
  // Leaves the loop so that a later Run resumes where it stopped.
  void Pause();
  // Ends the run after the current day because a model cannot go on (a
  // pasture grazed out): the run closes in order, and the reason is kept as
  // an early end, unlike a Stop asked for by the person running it.
  void EndEarly(const std::string& reason);
  // Ends the run with a warning shown to the user, then raises the silent abort.
  [[noreturn]] void AbortSim(const std::string& abortMsg);
  // Finalises every object and fires OnFinishRun.
  void EndSimulation();

  // "\r\n" + OutputsStr of each owned object, in order.
  std::string SimObjOutputs() const;
  // Frees the owned objects, the last created first.
  void RemoveSimObjects() { DestroyComponents(); }

  FutureEvents& FEC() { return *future_events_; }
  const FutureEvents& FEC() const { return *future_events_; }
  bool Running() const { return running_; }
  bool Paused() const { return paused_; }
  bool Aborted() const { return aborted_; }
  int ProgressPercent() const { return progress_percent_; }
  DateTime InitTime() const { return init_date_time_; }
  void SetInitTime(DateTime time) { init_date_time_ = time; }
  double EndTime() const { return end_time_; }
  void SetEndTime(double time) { end_time_ = time; }
  double CurrentTime() const { return curr_time_; }
  DateTime CurrentDate() const { return init_date_time_ + curr_time_; }
  // Day of the year of CurrentDate, 1 for 1 January.
  int DayofYear() const;
  ModelVariable& ClockVar() { return *clock_; }
  ModelVariable& RealClockVar() { return *real_clock_; }
  double TimeStep() const { return dt_; }
  void Setdt(double dt) { dt_ = dt; }
  int CurrIteration() const { return curr_iteration_; }
  const std::string& TimeUnit() const { return time_unit_; }
  void SetTimeUnit(std::string unit) { time_unit_ = std::move(unit); }

  // What a headless caller needs after a run that reported to the user: the
  // calculation error that ended it, or the abort message (empty if none).
  const std::string& LastCalculationError() const { return last_calculation_error_; }
  // The error inside the model that started it (its own message).
  const std::string& LastCalculationCause() const { return last_calculation_cause_; }
  const std::string& AbortMessage() const { return abort_message_; }
  // Why a model ended the run early through EndEarly, or empty. (A model
  // that stops the run because its goal is reached, such as the final
  // weight, ends it normally with Stop.)
  const std::string& EarlyEndReason() const { return early_end_reason_; }

  NotifyEvent OnStartRun;
  NotifyEvent OnBeforeIterate;
  NotifyEvent OnAfterIterate;
  NotifyEvent OnProcMsgs;
  NotifyEvent OnFinishRun;

private:
  void ProcessDueEvents();
  void CalcAll(double dt);
  void RunLoop(bool resuming);
  void CollectSimObjects();

  std::unique_ptr<FutureEvents> future_events_;
  bool running_ = false;
  bool paused_ = false;
  bool aborted_ = false;
  int progress_percent_ = 0;
  DateTime init_date_time_ = 0;
  double end_time_ = std::numeric_limits<double>::infinity();
  Extended curr_time_ = 0;
  std::unique_ptr<ModelVariable> clock_;
  Extended real_time_ = 0;
  std::unique_ptr<ModelVariable> real_clock_;
  double dt_ = 1;
  int curr_iteration_ = 0;
  std::string time_unit_;
  std::string last_calculation_error_;
  std::string last_calculation_cause_;
  std::string abort_message_;
  std::string early_end_reason_;
  // The owned simulation objects in creation order, gathered when a run
  // starts so that steps walk a plain array.
  std::vector<SimObject*> sim_objects_;
};

}  // namespace ostrelina
