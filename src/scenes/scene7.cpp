// Scene 7: not drawn yet; the slot shows the afterimage of what came before.
#include "scenes/scenes.h"

namespace hm::scenes {

void Scene7Frame(int32_t /*t*/) {}

}  // namespace hm::scenes
