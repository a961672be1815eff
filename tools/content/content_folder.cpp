// Creating the content folder and writing files into it.
#include "content_folder.h"

#include <fstream>

#include "content_error.h"

namespace hm::content {

// Puts results on disk and turns file system failures into a ContentError that names the path.
// WriteFile creates no folders, so PrepareContentFolder has to run before anything is written
// below data.
void PrepareContentFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder / "data", error);
  if (error) throw ContentError(folder.string() + ": " + error.message());
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches a failed last write.
  out.close();
  if (!out) throw ContentError(file.string() + ": cannot be written");
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace hm::content
