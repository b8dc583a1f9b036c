#pragma once
// Ctrl+C (and SIGTERM, SIGHUP) in the command-line program. The signals are
// blocked from the first line of main and taken by one watcher thread (see
// common/termination_signals.h): the first only raises a flag that a run
// reads at its next day and a save at its next batch (the save then rolls
// back), so the command ends in order with exit 130; a second one ends the
// process at once. Whatever the moment, during the connection, the run, the
// save or the disconnection, the database engine never sees the signal.

#include "cli/cli_output.h"  // kExitInterrupted

namespace ostrelina::cli {

// Call first thing in main, before any other thread exists.
void StartInterruptWatcher();

// A view of the request for one command: whether Ctrl+C has arrived since
// the program started.
class InterruptRequest {
public:
  bool Requested() const;
};

}  // namespace ostrelina::cli
