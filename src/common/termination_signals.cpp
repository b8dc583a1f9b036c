#include "common/termination_signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace ostrelina {
namespace {

std::atomic<bool> requested{false};
std::atomic<int> received{0};

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
  return set;
}

// Runs only on a thread that has unblocked the signals, which no thread of
// ours does: should a library thread do so, the signal still only raises
// the flag instead of ending the process in the middle of a write.
void RaiseFlag(int) { requested.store(true); }

}  // namespace

void BlockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  struct sigaction action {};
  action.sa_handler = RaiseFlag;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool WatchTerminationSignals(TerminationHandler onSignal) {
  static std::once_flag started;
  static bool running = false;
  std::call_once(started, [&] {
    try {
      std::thread watcher([handler = std::move(onSignal)] {
        const sigset_t set = TerminationSet();
        // The watcher itself never runs a handler: it takes the signals here.
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        for (;;) {
          int signal = 0;
          if (sigwait(&set, &signal) != 0) continue;
          requested.store(true);
          const int count = received.fetch_add(1) + 1;
          if (handler) handler(signal, count);
        }
      });
      watcher.detach();
      running = true;
    } catch (const std::system_error&) {
      running = false;
    }
  });
  return running;
}

bool TerminationRequested() { return requested.load(); }

void ClearTerminationRequest() {
  requested.store(false);
  received.store(0);
}

void RequestTermination() { requested.store(true); }

}  // namespace ostrelina
