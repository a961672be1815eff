// Shared by the fuzz targets: each input is written to a file in a scratch folder of this
// process (the readers under test take file names), and problem reports are silenced and
// forgotten, so every input is read as if by a fresh program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../scratch.h"
#include "common/diagnostics.h"

namespace hm::fuzz {

// This process's scratch folder (scratch.h): made on first use, removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
  static const test_files::TempFolder folder("fuzz");
  return folder.Path();
}

// Writes the input to the file `name` in the scratch folder and returns its path.
inline std::string WriteInput(const char* name, const uint8_t* data, size_t size) {
  const std::string path = (ScratchFolder() / name).string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return path;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path;
}

// No reports on stderr, and none remembered from the last input.
inline void QuietReports() {
  common::SetMessageSink([](std::string_view) {});
  common::ResetWarnings();
}

// Reads values off the front of the input; past its end they read as zero.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T value{};
    for (size_t i = 0; i < sizeof value && offset_ < size_; ++i) reinterpret_cast<uint8_t*>(&value)[i] = data_[offset_++];
    return value;
  }
  // Copies as much of the rest as fits into destination; returns the bytes copied.
  size_t TakeInto(void* destination, size_t capacity) {
    size_t copied = 0;
    for (; copied < capacity && offset_ < size_; ++copied) static_cast<uint8_t*>(destination)[copied] = data_[offset_++];
    return copied;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

}  // namespace hm::fuzz
