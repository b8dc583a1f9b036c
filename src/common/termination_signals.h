#pragma once
// Requests to end the program (Ctrl+C in a terminal, SIGTERM at logout or
// shutdown, SIGHUP when the terminal goes away) reach it on one thread of
// its own and nowhere else.
//
// The embedded database engine runs inside the process and reacts to these
// signals by shutting itself down, which leaves a command that is still
// using it stuck or failing half-way. Blocking the signals before any other
// thread exists keeps them away from every thread started later (the
// engine's included, since a thread inherits its creator's mask); the watcher
// takes them with sigwait and only raises a flag that long operations read
// at their next step, so the program ends along its ordinary path.

#include <functional>

namespace ostrelina {

// Blocks the termination signals in the calling thread. Call first thing in
// main, before any other thread exists.
void BlockTerminationSignals();

// Starts (once) the watcher thread. For every termination signal it raises
// the flag read by TerminationRequested() and then calls `onSignal` with the
// signal's number and how many have arrived so far (1 for the first), on the
// watcher thread. Returns false when the thread could not be started.
using TerminationHandler = std::function<void(int signal, int count)>;
bool WatchTerminationSignals(TerminationHandler onSignal = {});

// Whether a termination signal has arrived since the start (or the last
// ClearTerminationRequest).
bool TerminationRequested();
void ClearTerminationRequest();

// For tests and for a front end that asks to stop by itself: acts as if a
// signal had arrived (the flag only; no handler is called).
void RequestTermination();

}  // namespace ostrelina
