// The output folder of the content generator.
#pragma once

#include <filesystem>
#include <string>

namespace hm::content {

// Creates folder and its data/ subfolder. Returns an error line, or an empty string.
std::string PrepareContentFolder(const std::filesystem::path& folder);

}  // namespace hm::content
