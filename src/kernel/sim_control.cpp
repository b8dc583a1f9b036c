#include "kernel/sim_control.h"

#include <cmath>

#include "common/sim_exceptions.h"
#include "kernel/sim_object.h"
#include "common/user_interaction.h"

namespace ostrelina {

SimulationControl::SimulationControl(Component* owner)
    : Component(owner),
      FFEC(std::make_unique<FutureEvents>()),
      FClock(std::make_unique<ModelVariable>("Tempo Simulado", "dias", &FCurrTime)),
      FRealClock(std::make_unique<ModelVariable>("Tempo Real", "dia", &FRealTime)) {}

SimulationControl::~SimulationControl() {
  FFEC.reset();
  FClock.reset();
  FRealClock.reset();
  RemoveSimObjects();
}

int SimulationControl::DayofYear() const { return DayOfTheYear(CurrentDate()); }

void SimulationControl::CollectSimObjects() {
  simObjects_.clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    if (SimObject* object = Child(i).AsSimObject()) simObjects_.push_back(object);
  }
}

bool SimulationControl::InitSimulation() {
  FRunning = true;
  FPaused = false;
  FAborted = false;
  FCurrIteration = 0;
  FLastCalculationError.clear();
  FLastCalculationCause.clear();
  FAbortMessage.clear();
  FEarlyEndReason.clear();
  FCurrTime = 0;
  FRealTime = FInitDateTime;
  CollectSimObjects();
  for (SimObject* object : simObjects_) {
    object->Init();
    if (FAborted) return true;
  }
  Fire(OnAfterIterate, *this);
  return true;
}

void SimulationControl::Run() {
  const bool resuming = FPaused;
  if (!resuming) {
    InitSimulation();
  } else {
    FPaused = false;
    FRunning = true;
  }
  if (FRunning) RunLoop(resuming);
  if (!FPaused) EndSimulation();
}

void SimulationControl::ProcessDueEvents() {
  while (FCurrTime >= FFEC->NextEventTime() && FFEC->Count() > 0) {
    std::unique_ptr<SimEvent> event = FFEC->Pull();
    event->Execute();
  }
}

void SimulationControl::CalcAll(double dt) {
  for (SimObject* object : simObjects_) object->Calc(dt);
}

void SimulationControl::EndEarly(const std::string& reason) {
  if (FEarlyEndReason.empty()) FEarlyEndReason = reason;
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
    FProgressPercent = 0;
    while (FRunning) {
      Fire(OnBeforeIterate, *this);
      ProcessDueEvents();
      if (!FRunning) break;
      ++FCurrIteration;
      // The interface gets a turn every 10 steps so that long runs stay
      // responsive without being dominated by it.
      if (FCurrIteration % 10 == 0) {
        CurrentUserInteraction().ProcessMessages();
        Fire(OnProcMsgs, *this);
      }
      CalcAll(Fdt);
      FCurrTime += Fdt;
      FRealTime += Fdt;
      FProgressPercent = static_cast<int>(std::trunc(FCurrTime * 100 / FEndTime));
      if (FCurrTime >= FEndTime) Stop();
      Fire(OnAfterIterate, *this);
    }
  } catch (const ESimCalculationException& error) {
    FLastCalculationError = error.Message();
    FLastCalculationCause = error.Detalhe().empty() ? error.Message() : error.Detalhe().front();
    CurrentUserInteraction().ShowError(
        "Um erro ocorreu durante a simulação. Por favor, verifique os dados de entrada do cenário.");
  }
}

void SimulationControl::Stop() {
  FRunning = false;
  FEndTime = FCurrTime;
  FRealTime = FInitDateTime + FCurrTime;
}

void SimulationControl::Pause() {
  FRunning = false;
  FPaused = true;
}

void SimulationControl::AbortSim(const std::string& abortMsg) {
  FAborted = true;
  FAbortMessage = abortMsg;
  Stop();
  CurrentUserInteraction().ShowWarning(abortMsg);
  throw EAbort();
}

void SimulationControl::EndSimulation() {
  FRunning = false;
  FPaused = false;
  CollectSimObjects();
  for (SimObject* object : simObjects_) object->Final();
  Fire(OnFinishRun, *this);
}

std::string SimulationControl::SimObjOutputs() const {
  std::string text;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (const SimObject* object = Child(i).AsSimObject()) {
      text += "\r\n";
      text += object->OutputsStr();
    }
  }
  return text;
}

}  // namespace ostrelina
