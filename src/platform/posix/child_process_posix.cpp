// Child programs on POSIX systems: posix_spawnp (PATH searched as the shell does) in a
// process group of its own, so Ctrl+C reaches only this program, which then stops the child
// itself; the child starts with the default handling of the signals this program catches or
// ignores. SIGPIPE is ignored while a child lives, so a write to one that stopped reading
// fails with EPIPE instead of ending this program.
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/stop_requests.h"

extern char** environ;

namespace hm::platform {
namespace {

std::string SystemError(int error) { return std::strerror(error); }

}  // namespace

struct ChildProcess::Handles {
  Handles() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &oldPipe);
  }
  ~Handles() { sigaction(SIGPIPE, &oldPipe, nullptr); }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;

  pid_t child = -1;
  int pipe = -1;  // the writing end
  struct sigaction oldPipe = {};
};

std::string HowToProvideProgram(const std::string& name) { return "install the " + name + " package"; }

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, size_t pipeBytes)
    : handles_(std::make_unique<Handles>()) {
  const std::string& program = arguments.at(0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe to " + program + " (" + SystemError(errno) + ")");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int signalNumber : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&defaults, signalNumber);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int error = posix_spawnp(&handles_->child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    if (error == ENOENT) throw ProgramNotFound(program + ": not found");
    throw std::runtime_error(program + " cannot be started (" + SystemError(error) + ")");
  }
  handles_->pipe = ends[1];
  fcntl(handles_->pipe, F_SETPIPE_SZ, static_cast<int>(pipeBytes));
}

ChildProcess::~ChildProcess() {
  if (handles_->pipe >= 0) close(handles_->pipe);
  if (handles_->child > 0) {
    kill(handles_->child, SIGKILL);
    while (waitpid(handles_->child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

PipeWrite ChildProcess::Write(const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(handles_->pipe, bytes, size);
    if (written < 0 && errno == EINTR) {
      if (PendingStopRequest() != 0) return PipeWrite::Interrupted;
      continue;
    }
    if (written < 0) return PipeWrite::ChildStopped;  // EPIPE: the child has stopped reading
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return PipeWrite::Done;
}

std::optional<int> ChildProcess::EndInputAndWait() {
  if (handles_->pipe >= 0) close(handles_->pipe);
  handles_->pipe = -1;
  int status = 0;
  while (waitpid(handles_->child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
    if (PendingStopRequest() != 0) return std::nullopt;
  }
  handles_->child = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hm::platform
