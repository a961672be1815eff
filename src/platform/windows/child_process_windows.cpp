// Child programs on Windows: CreateProcessW with the program's full path, found by our own
// search, and a command line quoted by the C runtime's rules (platform/windows_command_line.h).
// Its input is the reading end of an anonymous pipe, the only handle of ours it inherits; its
// output and errors go where this program's do. It runs in a process group of its own (Ctrl+C
// reaches only this program, which then stops the child itself), without a console window
// when this program has no console, and in a job that kills it when this program ends.
#include "platform/child_process.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/stop_requests.h"
#include "platform/utf8_paths.h"
#include "platform/windows/wide_text.h"
#include "platform/windows_command_line.h"

namespace hm::platform {
namespace {

namespace fs = std::filesystem;

// While waiting for the child to exit, a stop request is looked for this often.
constexpr DWORD StopCheckMs = 100;

std::string SystemError(DWORD error) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text != nullptr ? Utf8FromWide(text) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

fs::path ThisProgramFolder() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return {};
    if (length < file.size()) return fs::path(file.substr(0, length)).parent_path();
    file.resize(file.size() * 2);
  }
}

// The folders on PATH that are absolute (an entry such as "." would mean the working folder).
std::vector<fs::path> PathFolders() {
  std::wstring path(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  std::vector<fs::path> folders;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find(L';', start), path.size());
    std::wstring entry = path.substr(start, end - start);
    std::erase(entry, L'"');  // an entry may be quoted
    if (fs::path folder(entry); folder.is_absolute()) folders.push_back(folder);
    start = end + 1;
  }
  return folders;
}

bool IsFile(const fs::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// NAME.exe beside this program, else in the first folder on PATH that holds it; empty when
// none does. The working folder is never searched (CreateProcess and SearchPath look there
// first): a program planted in the video's folder or wherever the player was started from
// would run instead.
fs::path FindProgram(const std::string& name) {
  const fs::path file = PathFromUtf8(name + ".exe");
  std::vector<fs::path> folders = PathFolders();
  folders.insert(folders.begin(), ThisProgramFolder());
  for (const fs::path& folder : folders) {
    if (!folder.empty() && IsFile(folder / file)) return folder / file;
  }
  return {};
}

// An inheritable copy of the handle that the stream writes to, or null when it writes nowhere.
HANDLE InheritableCopy(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  if (descriptor < 0) return nullptr;
  // -1: no handle; -2: a standard stream of a program started without one.
  const intptr_t system = _get_osfhandle(descriptor);
  HANDLE copy = nullptr;
  if (system == -1 || system == -2 ||
      !DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(system), GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

// A job whose processes are killed when its last handle closes: when this program ends, even
// by a crash, the child goes too. Null when the system refuses one.
HANDLE KillOnCloseJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// The handles a started child inherits, and nothing else of this program's: its input (the
// pipe's reading end) and inheritable copies of this program's output and errors. The copies
// are closed once the child has its own.
class InheritedHandles {
 public:
  explicit InheritedHandles(HANDLE input)
      : input_(input), output_(InheritableCopy(stdout)), errors_(InheritableCopy(stderr)) {
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    for (HANDLE handle : {input_, output_, errors_}) {
      if (handle != nullptr) list_.push_back(handle);
    }
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    attributes_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    InitializeProcThreadAttributeList(attributes_, 1, 0, &size);
    UpdateProcThreadAttribute(attributes_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, list_.data(),
                              list_.size() * sizeof(HANDLE), nullptr, nullptr);
  }
  ~InheritedHandles() {
    DeleteProcThreadAttributeList(attributes_);
    for (HANDLE handle : list_) CloseHandle(handle);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  STARTUPINFOEXW StartupInfo() const {
    STARTUPINFOEXW start = {};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = input_;
    start.StartupInfo.hStdOutput = output_;
    start.StartupInfo.hStdError = errors_;
    start.lpAttributeList = attributes_;
    return start;
  }

 private:
  HANDLE input_;
  HANDLE output_;
  HANDLE errors_;
  std::vector<HANDLE> list_;
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST attributes_ = nullptr;
};

}  // namespace

struct ChildProcess::Handles {
  HANDLE process = nullptr;
  HANDLE pipe = nullptr;  // the writing end
  HANDLE job = nullptr;
};

std::string HowToProvideProgram(const std::string& name) {
  return "put " + name + ".exe beside hollowmere.exe or in a folder on PATH";
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, size_t pipeBytes)
    : handles_(std::make_unique<Handles>()) {
  const std::string& program = arguments.at(0);
  const fs::path file = FindProgram(program);
  if (file.empty()) throw ProgramNotFound(program + ": not found");

  HANDLE input = nullptr;
  if (!CreatePipe(&input, &handles_->pipe, nullptr, static_cast<DWORD>(pipeBytes))) {
    throw std::runtime_error("cannot make a pipe to " + program + " (" + SystemError(GetLastError()) + ")");
  }
  std::wstring commandLine = WideFromUtf8(WindowsCommandLine(arguments));
  PROCESS_INFORMATION started = {};
  DWORD error = 0;
  {
    const InheritedHandles inherited(input);  // closes the child's ends once it has them
    STARTUPINFOEXW start = inherited.StartupInfo();
    // Suspended until it is in the job, so nothing it starts escapes the job.
    DWORD flags = EXTENDED_STARTUPINFO_PRESENT | CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED;
    if (GetConsoleWindow() == nullptr) flags |= CREATE_NO_WINDOW;  // no console window pops up
    if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                        &start.StartupInfo, &started)) {
      error = GetLastError();
    }
  }
  if (error != 0) {
    CloseHandle(handles_->pipe);
    throw std::runtime_error(program + " cannot be started (" + SystemError(error) + ")");
  }
  handles_->process = started.hProcess;
  handles_->job = KillOnCloseJob();
  if (handles_->job != nullptr && !AssignProcessToJobObject(handles_->job, started.hProcess)) {
    CloseHandle(handles_->job);  // best effort: the child runs outside a job
    handles_->job = nullptr;
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
}

ChildProcess::~ChildProcess() {
  if (handles_->pipe != nullptr) CloseHandle(handles_->pipe);
  if (handles_->process != nullptr) {
    TerminateProcess(handles_->process, 1);
    WaitForSingleObject(handles_->process, INFINITE);
    CloseHandle(handles_->process);
  }
  if (handles_->job != nullptr) CloseHandle(handles_->job);
}

PipeWrite ChildProcess::Write(const uint8_t* bytes, size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    // ERROR_BROKEN_PIPE or ERROR_NO_DATA: the child has ended or closed its input.
    if (!WriteFile(handles_->pipe, bytes, chunk, &written, nullptr)) return PipeWrite::ChildStopped;
    bytes += written;
    size -= written;
  }
  return PipeWrite::Done;
}

std::optional<int> ChildProcess::EndInputAndWait() {
  if (handles_->pipe != nullptr) CloseHandle(handles_->pipe);
  handles_->pipe = nullptr;
  DWORD waited;
  while ((waited = WaitForSingleObject(handles_->process, StopCheckMs)) == WAIT_TIMEOUT) {
    if (PendingStopRequest() != 0) return std::nullopt;
  }
  DWORD status = 0;
  if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(handles_->process, &status)) return -1;
  CloseHandle(handles_->process);
  handles_->process = nullptr;
  // A crash or a termination shows as an NTSTATUS error code (0xC...), not as an exit status.
  return status >= 0xC0000000u ? -1 : static_cast<int>(status);
}

}  // namespace hm::platform
