// Key handling: Esc ends the show.
#include "shell/keys.h"

namespace hm::shell {

bool HandleKey(char key) { return key == EscapeKey; }

}  // namespace hm::shell
