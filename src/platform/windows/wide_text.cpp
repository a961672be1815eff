// UTF-8 and UTF-16 through MultiByteToWideChar and WideCharToMultiByte.
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace hm::platform {

std::wstring WideFromUtf8(std::string_view text) {
  // A zero length makes the Windows call fail, so empty text returns here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call has no buffer and only returns the length needed; the explicit size means text
  // needs no terminator and none is counted.
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The length is in bytes, not characters: one UTF-16 unit can need up to three.
  std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

}  // namespace hm::platform
