#pragma once
// Ending the program when the system asks it to (SIGTERM at logout or
// shutdown, SIGHUP, SIGINT in a terminal). The database engine installs
// handlers of its own when it opens a database, which would leave the
// program running; these are installed afterwards, shut the engine down in
// order and end the event loop the ordinary way.

class QObject;

namespace ostrelina {

// Call first thing in main, before any thread exists: the signals are
// blocked, so every thread started later (the engine's among them) keeps
// them blocked and they reach the main thread only. An engine thread woken
// by a signal in the middle of its wait can leave the engine stuck when
// the database is closed.
void ReservarSinaisEncerramento();

// Installs the handlers and unblocks the signals in the calling (main)
// thread; `contexto` owns the notifier that hears them. Returns false when
// the signal channel could not be created.
bool InstalarEncerramentoPorSinal(QObject* contexto);

}  // namespace ostrelina
