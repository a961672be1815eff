// The pack archive reader over libzip. An entry is read into a staging buffer first and
// copied only once it has been read whole and its checksum has passed, so a damaged entry
// never leaves half its bytes in the destination. Loading happens once, at start-up.
//
// Stored and deflated entries (all the show's packs hold) are read raw through libzip and
// inflated with libdeflate straight into the staging buffer, checksum included: several
// times faster than libzip's stream, which inflates with zlib through a buffer of its own.
// Entries packed any other way go through libzip's stream.
#include "assets/pack_archive.h"

#include <libdeflate.h>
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

// Unpacked entries are staged here, and raw deflated bytes read there; both are kept from
// one entry to the next, so an entry as large as one before costs no fresh pages.
std::vector<unsigned char> Staging, RawBytes;

struct Decompressor {
  libdeflate_decompressor* state = libdeflate_alloc_decompressor();
  ~Decompressor() { libdeflate_free_decompressor(state); }
};

// Raw reading needs the sizes, the method and the checksum, and a compressed size that a
// deflate stream of the entry can have (a larger one, from a damaged directory, would only
// make us allocate for nothing; libzip's stream reports it).
bool ReadsRaw(const zip_stat_t& stat) {
  constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                                  ZIP_STAT_ENCRYPTION_METHOD;
  if ((stat.valid & needed) != needed || stat.encryption_method != ZIP_EM_NONE) return false;
  if (stat.comp_method == ZIP_CM_STORE) return stat.comp_size == stat.size;
  return stat.comp_method == ZIP_CM_DEFLATE && stat.comp_size <= stat.size + stat.size / 8 + 1024;
}

// Reads until the reader reports its end or `bytes` is full; returns the bytes read, or -1.
zip_int64_t ReadToEnd(zip_file_t* file, std::vector<unsigned char>& bytes) {
  size_t total = 0;
  while (total < bytes.size()) {
    const zip_int64_t read = zip_fread(file, bytes.data() + total, bytes.size() - total);
    if (read < 0) return -1;
    if (read == 0) break;
    total += static_cast<size_t>(read);
  }
  return static_cast<zip_int64_t>(total);
}

std::string SizeMismatch(uint64_t held, uint64_t declared) {
  return "it holds " + std::to_string(held) + " bytes, not the " + std::to_string(declared) + " it declares";
}

// A stored or deflated entry: its raw bytes, unpacked into Staging (exactly stat.size
// bytes) and checked against its checksum. Returns an empty text, or why it cannot be read.
std::string UnpackRaw(zip_t* archive, const zip_stat_t& stat) {
  const OpenEntry file{zip_fopen_index(archive, stat.index, ZIP_FL_COMPRESSED)};
  if (file.file == nullptr) return zip_strerror(archive);
  Staging.resize(stat.size);
  std::vector<unsigned char>& raw = stat.comp_method == ZIP_CM_STORE ? Staging : RawBytes;
  raw.resize(stat.comp_size);
  const zip_int64_t read = ReadToEnd(file.file, raw);
  if (read < 0) return zip_file_strerror(file.file);
  if (read != static_cast<zip_int64_t>(stat.comp_size)) return "the archive ends inside it";
  if (stat.comp_method == ZIP_CM_DEFLATE) {
    static const Decompressor decompressor;
    size_t unpacked = 0;
    const libdeflate_result result = libdeflate_deflate_decompress(decompressor.state, raw.data(), raw.size(),
                                                                   Staging.data(), Staging.size(), &unpacked);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) return "it holds more than the " + std::to_string(stat.size) + " bytes it declares";
    if (result != LIBDEFLATE_SUCCESS) return "damaged compressed data";
    if (unpacked != stat.size) return SizeMismatch(unpacked, stat.size);
  }
  if (libdeflate_crc32(0, Staging.data(), Staging.size()) != stat.crc) return "CRC error";
  return {};
}

// Any other entry, through libzip's stream, which checks the checksum at the end. Staging
// has room for one byte more than the entry declares, so a longer entry shows.
std::string UnpackThroughStream(zip_t* archive, const zip_stat_t& stat) {
  const OpenEntry file{zip_fopen_index(archive, stat.index, 0)};
  if (file.file == nullptr) return zip_strerror(archive);
  Staging.resize(stat.size + 1);
  const zip_int64_t read = ReadToEnd(file.file, Staging);
  if (read < 0) return zip_file_strerror(file.file);
  if (read != static_cast<zip_int64_t>(stat.size)) return SizeMismatch(read, stat.size);
  return {};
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
  const std::string reason = ReadsRaw(stat) ? UnpackRaw(zip.archive, stat) : UnpackThroughStream(zip.archive, stat);
  if (!reason.empty()) {
    common::Warn(where + ": cannot be read (" + reason + "); its buffer is left as it was");
    return false;
  }
  const size_t size = stat.size;
  std::memcpy(destination, Staging.data(), size);
  if (entrySize != nullptr) *entrySize = size;
  return true;
}

}  // namespace hm::assets
