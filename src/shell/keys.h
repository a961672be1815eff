// Keys typed during the show.
#pragma once

#include "platform/display.h"

namespace hm::shell {

inline constexpr char EscapeKey = 27;

// Handles one typed character between frames. Returns true when it ends the show (Esc).
bool HandleKey(char key);

// Handles what was typed or clicked since the last look. False once the show must end
// (Esc, or the window was closed).
bool HandlePendingEvents(platform::Display& display);

}  // namespace hm::shell
