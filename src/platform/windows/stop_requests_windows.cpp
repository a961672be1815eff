// Stop requests on Windows: a console control handler notes Ctrl+C as SIGINT and Ctrl+Break,
// closing the console, logging off and shutting down as SIGTERM, the numbers the POSIX build
// reports, so the exit status is 128 + the same number. The handler runs on a thread of its
// own; the job sees the request between its steps and while it waits for a child.
#include "platform/stop_requests.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace hm::platform {
namespace {

std::atomic<int> PendingSignal{0};

BOOL WINAPI NoteStopRequest(DWORD event) {
  PendingSignal = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
  // Closing the console, logging off and shutting down end the program as soon as a handler
  // returns: hold this thread, so the job cleans up and the program exits by itself (the
  // system waits a few seconds for that).
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

StopRequestWatch::StopRequestWatch() {
  PendingSignal = 0;
  SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

StopRequestWatch::~StopRequestWatch() { SetConsoleCtrlHandler(NoteStopRequest, FALSE); }

int PendingStopRequest() { return PendingSignal; }

}  // namespace hm::platform
