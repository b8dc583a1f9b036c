#pragma once
// Ending the program when the system asks it to (SIGTERM at logout or
// shutdown, SIGHUP, SIGINT in a terminal). The signals are blocked from the
// first line of main, so no thread ever runs a handler for them (the
// database engine's threads included, which would otherwise start shutting
// the engine down under the program); one watcher thread takes them, raises
// the flag that a run and a save read (they stop, and the save rolls back),
// and wakes the event loop, which shuts the engine down in order and ends
// the program the ordinary way.

class QObject;

namespace ostrelina {

// Call first thing in main, before any thread exists.
void ReservarSinaisEncerramento();

// From now on a signal ends the event loop; `contexto` owns the notifier
// that hears the watcher. A signal that arrived before this call is acted
// on as soon as the event loop runs. Returns false when the channel could
// not be created.
bool InstalarEncerramentoPorSinal(QObject* contexto);

// Held while a run or a save works on the database. A signal that arrives
// meanwhile makes the work stop at its next step (a save then rolls back);
// the engine is shut down and the program ends only once the guard goes.
class WorkInProgress {
public:
  WorkInProgress();
  ~WorkInProgress();
  WorkInProgress(const WorkInProgress&) = delete;
  WorkInProgress& operator=(const WorkInProgress&) = delete;

  // Whether the work should stop now because the program is asked to end.
  static bool EncerramentoPedido();
};

}  // namespace ostrelina
