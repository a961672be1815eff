// Stop requests during a long offline job: while a StopRequestWatch lives, Ctrl+C and a
// request to terminate are noted instead of ending the program at once, so the job can
// clean up and the program end with 128 + the signal's number.
// POSIX (platform/posix/): SIGINT and SIGTERM, caught without SA_RESTART, so a write or a
// wait blocked in the system returns early. Windows (platform/windows/): a console control
// handler; Ctrl+C counts as SIGINT, Ctrl+Break and closing the console as SIGTERM.
#pragma once

namespace hm::platform {

class StopRequestWatch {
 public:
  StopRequestWatch();
  ~StopRequestWatch();
  StopRequestWatch(const StopRequestWatch&) = delete;
  StopRequestWatch& operator=(const StopRequestWatch&) = delete;
};

// The signal number of the request noted since the watch began (SIGINT 2, SIGTERM 15), or
// 0 while none came.
int PendingStopRequest();

}  // namespace hm::platform
