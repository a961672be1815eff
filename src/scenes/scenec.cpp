// Scene c: not drawn yet; the slot shows the afterimage of what came before.
#include "scenes/scenes.h"

namespace hm::scenes {

void SceneCFrame(int32_t /*t*/) {}

}  // namespace hm::scenes
