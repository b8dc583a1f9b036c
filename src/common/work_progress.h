#pragma once
// One object through which long work — a run, a save, later an import or a
// backup — says how far it is, and learns whether to stop. Front ends give
// their own: the desktop shows a progress window whose Cancel button asks to
// stop, the command line draws a line on stderr and asks to stop on Ctrl+C,
// and both ask to stop when the program is told to end. The work checks at
// safe points only: a run stops after the day it is simulating and keeps
// the days done; a save gives up and rolls back, so nothing half-stored
// remains.

#include <atomic>
#include <string>

namespace ostrelina {

class WorkProgress {
public:
  virtual ~WorkProgress() = default;

  // The step the work is in, and how far (a total of 0 or less: no bar).
  virtual void Report(const std::string& /*message*/, int /*current*/, int /*total*/) {}

  // Asks the work to stop at its next safe point (any thread may ask).
  void RequestCancel() { cancelled_.store(true); }
  // Whether the work should stop; front ends add their own reasons (Ctrl+C,
  // the program being closed) to the request.
  virtual bool CancelRequested() const { return cancelled_.load(); }

private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace ostrelina
