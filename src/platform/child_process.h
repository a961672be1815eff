// A child program fed through a pipe: started from an argument vector (never through a
// shell), its standard input a pipe this program writes into, its output and errors this
// program's own. It ends when told its input has ended and waited for, or it is killed.
// POSIX: platform/posix/child_process_posix.cpp; Windows: platform/windows/child_process_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hm::platform {

// Thrown when the program is in none of the places programs are looked for.
class ProgramNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a user makes a missing program available, for a message: "install the ffmpeg
// package" (POSIX), "put ffmpeg.exe beside hollowmere.exe or in a folder on PATH" (Windows).
std::string HowToProvideProgram(const std::string& name);

enum class PipeWrite {
  Done,          // every byte is in the pipe
  ChildStopped,  // the child no longer reads (it ended or closed its input)
  Interrupted,   // a stop request (platform/stop_requests.h) broke into a write waiting
                 // for room (POSIX; a Windows write waits on, the child reading on)
};

class ChildProcess {
 public:
  // Starts arguments[0] with the arguments, its input a pipe that holds about pipeBytes
  // (where the system allows it). Throws ProgramNotFound, or std::runtime_error with a
  // one-line reason when it cannot be started.
  ChildProcess(const std::vector<std::string>& arguments, size_t pipeBytes);
  // Kills and reaps the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  PipeWrite Write(const uint8_t* bytes, size_t size);

  // Closes the pipe, so the child sees the end of its input, and waits for it to exit. Gives
  // its exit status, -1 when it did not exit normally (a signal, a crash), or nothing when a
  // stop request came first (the child then still runs).
  std::optional<int> EndInputAndWait();

 private:
  struct Handles;  // the system's process and pipe handles
  std::unique_ptr<Handles> handles_;
};

}  // namespace hm::platform
