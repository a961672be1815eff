// The pack archive writer over libzip.
#include "kit/pack_writer.h"

#include <zip.h>

#include "content_error.h"

namespace hm::content {

namespace {

// Entries are collected in memory and reach the disk as a ZIP archive when Close succeeds. libzip
// reads each entry's bytes at that point, so contents_ must hold them until then. An object
// destroyed without a successful Close discards the pending archive.
constexpr uint32_t kDeflateLevel = 6;
// 1 January 2000, 00:00:00, in MS-DOS form: every entry carries this time.
constexpr uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t kDosTime = 0;

}  // namespace

PackWriter::PackWriter(const std::filesystem::path& file) : file_(file) {
  int error = 0;
  archive_ = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive_ == nullptr) {
    zip_error_t details;
    zip_error_init_with_code(&details, error);
    // The text belongs to details, so it is copied into message before zip_error_fini releases it.
    const std::string message = file.string() + ": cannot be created (" + zip_error_strerror(&details) + ")";
    zip_error_fini(&details);
    throw ContentError(message);
  }
}

PackWriter::~PackWriter() {
  if (archive_ != nullptr) zip_discard(archive_);
}

void PackWriter::Add(const std::string& name, std::vector<uint8_t> bytes) {
  // Each entry has its own heap object, so the pointer given to libzip stays valid as contents_
  // grows.
  contents_.push_back(std::make_unique<std::vector<uint8_t>>(std::move(bytes)));
  const std::vector<uint8_t>& data = *contents_.back();
  zip_source_t* source = zip_source_buffer(archive_, data.data(), data.size(), 0);
  const zip_int64_t index = source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // libzip takes over the source when the add succeeds; after a failure it still has to be freed
    // here.
    if (source) zip_source_free(source);
    throw ContentError(file_.string() + ":" + name + ": cannot be added (" + zip_strerror(archive_) + ")");
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive_, entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
      zip_file_set_dostime(archive_, entry, kDosTime, kDosDate, 0) != 0)
    throw ContentError(file_.string() + ":" + name + ": " + zip_strerror(archive_));
}

void PackWriter::Close() {
  if (zip_close(archive_) != 0) {
    const std::string message = file_.string() + ": cannot be written (" + zip_strerror(archive_) + ")";
    throw ContentError(message);
  }
  // A successful zip_close has freed the archive, and the null stops the destructor from
  // discarding it again.
  archive_ = nullptr;
  contents_.clear();
}

}  // namespace hm::content
