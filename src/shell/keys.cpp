// Key handling: Esc ends the show.
#include "shell/keys.h"

namespace hm::shell {

bool HandleKey(char key) { return key == EscapeKey; }

bool HandlePendingEvents(platform::Display& display) {
  const platform::InputEvents events = display.PumpEvents();
  if (events.quit) return false;
  for (int i = 0; i < events.keyCount; ++i) {
    if (HandleKey(events.keys[i])) return false;
  }
  return true;
}

}  // namespace hm::shell
