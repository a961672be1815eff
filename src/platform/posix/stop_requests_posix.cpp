// Stop requests on POSIX systems: SIGINT and SIGTERM noted by a handler while the watch lives,
// the previous handling put back after.
#include "platform/stop_requests.h"

#include <signal.h>

#include <csignal>

namespace hm::platform {
namespace {

// The signal that asked to stop, 0 while none did.
volatile std::sig_atomic_t PendingSignal = 0;

extern "C" void NoteStopSignal(int signalNumber) { PendingSignal = signalNumber; }

struct sigaction OldInterrupt = {};
struct sigaction OldTerminate = {};

}  // namespace

StopRequestWatch::StopRequestWatch() {
  PendingSignal = 0;
  struct sigaction stop {};
  stop.sa_handler = NoteStopSignal;  // no SA_RESTART: a blocked write or wait returns EINTR
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, &OldInterrupt);
  sigaction(SIGTERM, &stop, &OldTerminate);
}

StopRequestWatch::~StopRequestWatch() {
  sigaction(SIGINT, &OldInterrupt, nullptr);
  sigaction(SIGTERM, &OldTerminate, nullptr);
}

int PendingStopRequest() { return PendingSignal; }

}  // namespace hm::platform
