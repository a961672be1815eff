// The executable's folder, through SDL (portable across the systems SDL runs on).
#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

#include "platform/utf8_paths.h"

namespace hm::platform {

std::filesystem::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::filesystem::current_path();
  std::filesystem::path folder = PathFromUtf8(base);  // SDL answers in UTF-8
  SDL_free(base);
  return folder;
}

}  // namespace hm::platform
