// Windows start-up: the player is a windowed (GUI-subsystem) program, so it has no console
// of its own. Started from cmd or PowerShell it writes into that console; with its output
// redirected it writes where it was sent; double-clicked it has nowhere to write, and a
// message that ends it is shown in a message box. Arguments come from the wide command
// line, as UTF-8.
#include "platform/program_start.h"

#include <windows.h>
#include <shellapi.h>

#include <io.h>

#include <cstdio>

#include "platform/windows/wide_text.h"

namespace hm::platform {
namespace {

bool messages_seen = false;  // stderr reaches a console, a file or a pipe

bool IsConnected(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  return descriptor >= 0 && _get_osfhandle(descriptor) != -1;
}

}  // namespace

void ConnectToConsole() {
  if (!IsConnected(stdout) || !IsConnected(stderr)) {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      if (!IsConnected(stdout)) std::freopen("CONOUT$", "w", stdout);
      if (!IsConnected(stderr)) std::freopen("CONOUT$", "w", stderr);
      SetConsoleOutputCP(CP_UTF8);  // the messages are UTF-8
    }
  }
  messages_seen = IsConnected(stderr);
}

void ShowEndingMessage(std::string_view sentence) {
  if (messages_seen) return;
  MessageBoxW(nullptr, WideFromUtf8(sentence).c_str(), L"hollowmere", MB_OK | MB_ICONERROR);
}

bool IsTerminal(std::FILE* stream) {
  if (!IsConnected(stream)) return false;
  DWORD mode = 0;  // only a console has a console mode (a file, a pipe or NUL has none)
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

Utf8Arguments::Utf8Arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i) texts_.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace hm::platform
