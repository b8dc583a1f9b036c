#include "cli/interrupt_request.h"

#include <csignal>

namespace ostrelina::cli {
namespace {

volatile std::sig_atomic_t requested = 0;

void OnInterrupt(int) {
  if (requested) {
    // The person insists: the default action (end the process).
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  requested = 1;
}

}  // namespace

InterruptRequest::InterruptRequest() {
  requested = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

InterruptRequest::~InterruptRequest() { std::signal(SIGINT, SIG_DFL); }

bool InterruptRequest::Requested() const { return requested != 0; }

}  // namespace ostrelina::cli
