// Paths from and to UTF-8 text (the command line, SDL's answers, messages, other programs'
// arguments). A std::string given to std::filesystem::path is read in the C library's narrow
// encoding, which on Windows is not UTF-8; char8_t text is UTF-8 everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm::platform {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The path as UTF-8, whatever the standard library's narrow encoding is.
inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace hm::platform
