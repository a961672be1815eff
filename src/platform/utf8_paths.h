// Paths from UTF-8 text (the command line, SDL's answers). A std::string given to
// std::filesystem::path is read in the C library's narrow encoding, which on Windows is not
// UTF-8; char8_t text is read as UTF-8 everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm::platform {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace hm::platform
