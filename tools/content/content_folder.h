// The output folder of the content generator and the writing of whole files into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace hm::content {

// Creates folder and its data/ subfolder; throws ContentError when that fails.
void PrepareContentFolder(const std::filesystem::path& folder);

// Writes bytes to a file whole, replacing it; throws ContentError when that fails.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace hm::content
