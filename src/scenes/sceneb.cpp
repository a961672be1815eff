// Scene b: not drawn yet; the slot shows the afterimage of what came before.
#include "scenes/scenes.h"

namespace hm::scenes {

void SceneBFrame(int32_t /*t*/) {}

}  // namespace hm::scenes
