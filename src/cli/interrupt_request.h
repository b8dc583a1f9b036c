#pragma once
// Ctrl+C during a run: while a guard lives, SIGINT only raises a flag that
// the run's progress hook reads to stop the simulation at its next step (or
// to give up a save, which then rolls back), so the command can end in
// order. A second Ctrl+C ends the process at once.
//
// Create the guard once the database is open: the embedded engine installs
// its own SIGINT handler when it attaches, one that starts shutting the
// engine down while the command still works on it (the command then hangs
// in the engine). The guard replaces that handler and, when it goes, leaves
// the default action (end the process) rather than put it back.

namespace ostrelina::cli {

class InterruptRequest {
public:
  InterruptRequest();
  // From then on Ctrl+C ends the process.
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  bool Requested() const;
};

}  // namespace ostrelina::cli
