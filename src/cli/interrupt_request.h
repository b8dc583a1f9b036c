#pragma once
// Ctrl+C during a run: while a guard lives, SIGINT only raises a flag that
// the run's progress hook reads to stop the simulation at its next step,
// so the command can end in order. A second Ctrl+C ends the process at once.

namespace ostrelina::cli {

class InterruptRequest {
public:
  InterruptRequest();
  // Restores the handler that was installed before.
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  bool Requested() const;
};

}  // namespace ostrelina::cli
