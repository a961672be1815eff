// Writing a pack archive: a ZIP file made with libzip, entries deflated at a fixed level
// and stamped with a fixed time, so the same entries always give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace hm::content {

class PackWriter {
 public:
  // Creates (or replaces) the archive file; throws ContentError when it cannot.
  explicit PackWriter(const std::filesystem::path& file);
  ~PackWriter();
  PackWriter(const PackWriter&) = delete;
  PackWriter& operator=(const PackWriter&) = delete;

  // Adds an entry; the archive keeps the bytes until Close.
  void Add(const std::string& name, std::vector<uint8_t> bytes);

  // Compresses and writes the archive; throws ContentError when that fails.
  void Close();

 private:
  std::filesystem::path file_;
  zip* archive_ = nullptr;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> contents_;
};

}  // namespace hm::content
