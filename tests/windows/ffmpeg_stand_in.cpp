// A stand-in for ffmpeg.exe in the Windows checks (scripts/windows-check.sh), which run the
// player under Wine, where no Windows ffmpeg is at hand. It writes each argument it was
// given on stderr as "stand-in argument: ARG" (UTF-8), so the check sees how the command line
// was split, and copies its standard input into the file its last argument names after
// "file:", so the check sees every byte the player sent. HOLLOWMERE_STAND_IN picks a failure:
// "fail-at-once" writes "partial" and exits 1 without reading, "fail-after-input" reads the
// input to its end, writes "partial" and exits 1.
//   x86_64-w64-mingw32-g++-posix -municode -static -O2 -o ffmpeg.exe ffmpeg_stand_in.cpp
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

void WriteAll(HANDLE handle, const char* bytes, DWORD size) {
  DWORD written = 0;
  while (size > 0 && WriteFile(handle, bytes, size, &written, nullptr) && written > 0) {
    bytes += written;
    size -= written;
  }
}

// Reads the standard input to its end, copying it into `out` when one is given.
void ReadInput(HANDLE out) {
  std::vector<char> buffer(1 << 16);
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
         got > 0) {
    if (out != INVALID_HANDLE_VALUE) WriteAll(out, buffer.data(), got);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (int i = 0; i < argc; ++i) {
    const std::string line = "stand-in argument: " + Utf8(argv[i]) + "\n";
    WriteAll(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()));
  }
  const wchar_t* last = argv[argc - 1];
  if (std::wcsncmp(last, L"file:", 5) == 0) last += 5;
  HANDLE out = CreateFileW(last, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 2;

  wchar_t text[32] = L"";
  GetEnvironmentVariableW(L"HOLLOWMERE_STAND_IN", text, 32);
  const std::wstring mode = text;
  if (mode == L"fail-at-once" || mode == L"fail-after-input") {
    if (mode == L"fail-after-input") ReadInput(INVALID_HANDLE_VALUE);
    WriteAll(out, "partial", 7);
    CloseHandle(out);
    return 1;
  }
  ReadInput(out);
  CloseHandle(out);
  return 0;
}
