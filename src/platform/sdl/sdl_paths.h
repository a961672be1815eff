// Where the program itself lives, for the default content built beside it.
#pragma once

#include <filesystem>

namespace hm::platform {

// The folder of the running executable; the working directory if SDL cannot tell.
std::filesystem::path ProgramFolder();

}  // namespace hm::platform
