// Files on Windows: names go to the wide-character functions, so any Unicode path opens;
// the Pictures folder comes from the shell's known folders.
#include "platform/files.h"

#include <windows.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/windows/wide_text.h"

namespace hm::platform {

std::FILE* OpenFile(const std::filesystem::path& file, const char* mode) {
  return _wfopen(file.c_str(), WideFromUtf8(mode).c_str());
}

std::FILE* CreateNewFile(const std::filesystem::path& file) {
  const int descriptor = _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = _fdopen(descriptor, "wb");
  if (stream == nullptr) _close(descriptor);
  return stream;
}

std::filesystem::path PicturesFolder() {
  wchar_t* folder = nullptr;
  std::filesystem::path pictures;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &folder) == S_OK) pictures = folder;
  CoTaskMemFree(folder);
  return pictures;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

}  // namespace hm::platform
