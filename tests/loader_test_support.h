// Test helpers: a temporary folder removed afterwards (scratch.h), ZIP archives written
// into it, and the warnings of a test captured instead of printed.
#pragma once

#include <zip.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "scratch.h"

namespace hm::test_files {

// One entry of a ZIP archive written by WriteZip.
struct ZipEntry {
  std::string name;
  std::string bytes;
  bool stored = false;  // stored as is, else deflated
};

// Writes a ZIP archive with libzip; returns whether it was written.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, index, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  return zip_close(archive) == 0;
}

// Captures every warning said while it lives; each test starts with no warning said yet.
class CapturedWarnings {
 public:
  CapturedWarnings() {
    common::ResetWarnings();
    common::SetMessageSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~CapturedWarnings() {
    common::SetMessageSink({});
    common::ResetWarnings();
  }
  CapturedWarnings(const CapturedWarnings&) = delete;
  CapturedWarnings& operator=(const CapturedWarnings&) = delete;

  // How many captured lines contain text.
  int Containing(std::string_view text) const {
    int count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }

  std::vector<std::string> lines;
};

}  // namespace hm::test_files
