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

  FutureEvents& FEC() { return *FFEC; }
  const FutureEvents& FEC() const { return *FFEC; }
  bool Running() const { return FRunning; }
  bool Paused() const { return FPaused; }
  bool Aborted() const { return FAborted; }
  int ProgressPercent() const { return FProgressPercent; }
  DateTime InitTime() const { return FInitDateTime; }
  void SetInitTime(DateTime time) { FInitDateTime = time; }
  double EndTime() const { return FEndTime; }
  void SetEndTime(double time) { FEndTime = time; }
  double CurrentTime() const { return FCurrTime; }
  DateTime CurrentDate() const { return FInitDateTime + FCurrTime; }
  // Day of the year of CurrentDate, 1 for 1 January.
  int DayofYear() const;
  ModelVariable& ClockVar() { return *FClock; }
  ModelVariable& RealClockVar() { return *FRealClock; }
  double dt() const { return Fdt; }
  void Setdt(double dt) { Fdt = dt; }
  int CurrIteration() const { return FCurrIteration; }
  const std::string& TimeUnit() const { return FTimeUnit; }
  void SetTimeUnit(std::string unit) { FTimeUnit = std::move(unit); }

  // What a headless caller needs after a run that reported to the user: the
  // calculation error that ended it, or the abort message (empty if none).
  const std::string& LastCalculationError() const { return FLastCalculationError; }
  // The error inside the model that started it (its own message).
  const std::string& LastCalculationCause() const { return FLastCalculationCause; }
  const std::string& AbortMessage() const { return FAbortMessage; }
  // Why a model ended the run early through EndEarly, or empty. (A model
  // that stops the run because its goal is reached, such as the final
  // weight, ends it normally with Stop.)
  const std::string& EarlyEndReason() const { return FEarlyEndReason; }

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

  std::unique_ptr<FutureEvents> FFEC;
  bool FRunning = false;
  bool FPaused = false;
  bool FAborted = false;
  int FProgressPercent = 0;
  DateTime FInitDateTime = 0;
  double FEndTime = std::numeric_limits<double>::infinity();
  Extended FCurrTime = 0;
  std::unique_ptr<ModelVariable> FClock;
  Extended FRealTime = 0;
  std::unique_ptr<ModelVariable> FRealClock;
  double Fdt = 1;
  int FCurrIteration = 0;
  std::string FTimeUnit;
  std::string FLastCalculationError;
  std::string FLastCalculationCause;
  std::string FAbortMessage;
  std::string FEarlyEndReason;
  // The owned simulation objects in creation order, gathered when a run
  // starts so that steps walk a plain array.
  std::vector<SimObject*> simObjects_;
};

}  // namespace ostrelina
