// The leaving signals turned into a close request.
#include "platform/leave_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t gLeaveSignal = 0;

void onLeaveSignal(int) { gLeaveSignal = 1; }

}  // namespace

void fCatchLeaveSignals() {
  struct sigaction action {};
  action.sa_handler = onLeaveSignal;
  sigemptyset(&action.sa_mask);
  // A blocking call goes on after the signal; the handler lasts for one
  // signal, so the next one acts as the system would.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

bool fLeaveSignalled() { return gLeaveSignal != 0; }
