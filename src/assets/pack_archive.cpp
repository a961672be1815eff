// The pack archive reader over libzip. An entry is read into a staging buffer first and
// copied only once it has been read whole and its checksum has passed, so a damaged entry
// never leaves half its bytes in the destination. Loading happens once, at start-up.
#include "assets/pack_archive.h"

#include <zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/diagnostics.h"

namespace hm::assets {
namespace {

// Closes the archive when the call ends, whichever way it ends.
struct OpenArchive {
  zip_t* archive;
  ~OpenArchive() {
    if (archive != nullptr) zip_discard(archive);
  }
};

struct OpenEntry {
  zip_file_t* file;
  ~OpenEntry() {
    if (file != nullptr) zip_fclose(file);
  }
};

std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Reads the entry until the reader reports its end, which is where its checksum is checked.
// staging has room for one byte more than the entry declares, so a longer entry shows.
// Returns the bytes read, or -1 on an error.
zip_int64_t ReadToEnd(zip_file_t* file, std::vector<unsigned char>& staging) {
  size_t total = 0;
  while (true) {
    const zip_int64_t read = zip_fread(file, staging.data() + total, staging.size() - total);
    if (read < 0) return -1;
    if (read == 0) return static_cast<zip_int64_t>(total);
    total += static_cast<size_t>(read);
    if (total == staging.size()) return static_cast<zip_int64_t>(total);
  }
}

}  // namespace

bool Unpack(const char* archive, const char* entry, void* destination, size_t capacity, size_t* entrySize) {
  const std::string where = std::string(archive) + ":" + entry;
  int openError = 0;
  const OpenArchive zip{zip_open(archive, ZIP_RDONLY, &openError)};
  if (zip.archive == nullptr) {
    // The same text for every entry, so Warn says it once per archive.
    common::Warn(std::string(archive) + ": cannot be opened (" + OpenErrorText(openError) +
                 "); its entries are skipped and their buffers left as they were");
    return false;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip.archive, entry, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    common::Warn(where + ": not in the archive; its buffer is left as it was");
    return false;
  }
  if (stat.size > capacity) {
    common::Warn(where + ": " + std::to_string(stat.size) + " bytes exceed the capacity of " +
                 std::to_string(capacity) + "; the entry is refused and its buffer left as it was");
    return false;
  }
  std::vector<unsigned char> staging(stat.size + 1);
  const OpenEntry file{zip_fopen(zip.archive, entry, 0)};
  const zip_int64_t read = file.file == nullptr ? -1 : ReadToEnd(file.file, staging);
  if (read != static_cast<zip_int64_t>(stat.size)) {
    const std::string reason = file.file == nullptr ? zip_strerror(zip.archive)
                               : read < 0       ? zip_file_strerror(file.file)
                                                : "it holds " + std::to_string(read) + " bytes, not the " +
                                                std::to_string(stat.size) + " it declares";
    common::Warn(where + ": cannot be read (" + reason + "); its buffer is left as it was");
    return false;
  }
  const size_t size = staging.size() - 1;
  std::memcpy(destination, staging.data(), size);
  if (entrySize != nullptr) *entrySize = size;
  return true;
}

}  // namespace hm::assets
