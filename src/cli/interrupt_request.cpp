#include "cli/interrupt_request.h"

#include <unistd.h>

#include "common/termination_signals.h"

namespace ostrelina::cli {

void StartInterruptWatcher() {
  BlockTerminationSignals();
  WatchTerminationSignals([](int, int count) {
    // The person insists: end now. What the engine had not committed is
    // rolled back the next time the database is opened.
    if (count > 1) _exit(kExitInterrupted);
  });
}

bool InterruptRequest::Requested() const { return TerminationRequested(); }

}  // namespace ostrelina::cli
