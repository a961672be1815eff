// Files on POSIX systems: fopen takes the path's bytes as they are.
#include "platform/files.h"

#include <unistd.h>

namespace hm::platform {

std::FILE* OpenFile(const std::filesystem::path& file, const char* mode) { return std::fopen(file.c_str(), mode); }

std::FILE* CreateNewFile(const std::filesystem::path& file) { return std::fopen(file.c_str(), "wbx"); }

std::filesystem::path PicturesFolder() { return {}; }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace hm::platform
