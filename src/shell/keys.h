// Keys typed during the show.
#pragma once

namespace hm::shell {

inline constexpr char EscapeKey = 27;

// Handles one typed character between frames. Returns true when it ends the show (Esc).
bool HandleKey(char key);

}  // namespace hm::shell
