#include "kernel/sim_control.h"

#include <cmath>

#include "common/sim_exceptions.h"
#include "kernel/sim_object.h"
#include "common/user_interaction.h"

namespace ostrelina {

TSimControl::TSimControl(TComponent* owner)
    : TComponent(owner),
      FFEC(std::make_unique<TFutEvents>()),
      FClock(std::make_unique<TModelVariable>("Tempo Simulado", "dias", &FCurrTime)),
      FRealClock(std::make_unique<TModelVariable>("Tempo Real", "dia", &FRealTime)) {}

TSimControl::~TSimControl() {
  FFEC.reset();
  FClock.reset();
  FRealClock.reset();
  RemoveSimObjects();
}

int TSimControl::DayofYear() const { return DayOfTheYear(CurrentDate()); }

void TSimControl::CollectSimObjects() {
  simObjects_.clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    if (TSimObject* object = Component(i).AsSimObject()) simObjects_.push_back(object);
  }
}

bool TSimControl::InitSimulation() {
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
  for (TSimObject* object : simObjects_) {
    object->Init();
    if (FAborted) return true;
  }
  Fire(OnAfterIterate, *this);
  return true;
}

void TSimControl::Run() {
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

void TSimControl::ProcessDueEvents() {
  while (FCurrTime >= FFEC->NextEventTime() && FFEC->Count() > 0) {
    std::unique_ptr<TSimEvent> event = FFEC->Pull();
    event->Execute();
  }
}

void TSimControl::CalcAll(double dt) {
  for (TSimObject* object : simObjects_) object->Calc(dt);
}

void TSimControl::EndEarly(const std::string& reason) {
  if (FEarlyEndReason.empty()) FEarlyEndReason = reason;
  Stop();
}

void TSimControl::RunLoop(bool resuming) {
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

void TSimControl::Stop() {
  FRunning = false;
  FEndTime = FCurrTime;
  FRealTime = FInitDateTime + FCurrTime;
}

void TSimControl::Pause() {
  FRunning = false;
  FPaused = true;
}

void TSimControl::AbortSim(const std::string& abortMsg) {
  FAborted = true;
  FAbortMessage = abortMsg;
  Stop();
  CurrentUserInteraction().ShowWarning(abortMsg);
  throw EAbort();
}

void TSimControl::EndSimulation() {
  FRunning = false;
  FPaused = false;
  CollectSimObjects();
  for (TSimObject* object : simObjects_) object->Final();
  Fire(OnFinishRun, *this);
}

std::string TSimControl::SimObjOutputs() const {
  std::string text;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (const TSimObject* object = Component(i).AsSimObject()) {
      text += "\r\n";
      text += object->OutputsStr();
    }
  }
  return text;
}

}  // namespace ostrelina
