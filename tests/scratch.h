// Scratch folders for the tests, the fuzz targets and their replayers. Each is made new by
// mkdtemp under the temporary folder (TMPDIR, else /tmp): its name is one nobody had, only
// this user may write into it, so nothing planted there beforehand is found or written
// through, and it goes with all it holds when the owner ends, also after a failed test.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace hm::test_files {

namespace fs = std::filesystem;

// A fresh folder of its own, hollowmere-NAME-XXXXXX in the temporary folder; removed with
// its contents when it goes.
class TempFolder {
 public:
  explicit TempFolder(std::string_view name) : path_(MakeFolder(name)) {}
  ~TempFolder() {
    std::error_code ignored;  // a destructor must not throw; a leftover shows in the CI check
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }

  // Writes bytes to a file inside the folder (creating its subfolders); returns its full path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) throw std::system_error(errno, std::generic_category(), file.string());
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return file.string();
  }

 private:
  static fs::path MakeFolder(std::string_view name) {
    std::string pattern = (fs::temp_directory_path() / ("hollowmere-" + std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
  }

  fs::path path_;
};

}  // namespace hm::test_files
