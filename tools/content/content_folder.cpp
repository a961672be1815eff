// Creating the content folder.
#include "content_folder.h"

namespace hm::content {

std::string PrepareContentFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder / "data", error);
  if (error) return folder.string() + ": " + error.message();
  return {};
}

}  // namespace hm::content
