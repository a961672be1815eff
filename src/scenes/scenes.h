// The ten scene frame procedures, one per slot of the show. Each draws one complete
// picture into the WorkBuffer for time t (ms since its slot began) and sets the frame
// parameters it needs.
#pragma once

#include <cstdint>

namespace hm::scenes {

void Scene0Frame(int32_t t);  // the opening
void Scene1Frame(int32_t t);
void Scene4Frame(int32_t t);
void Scene2Frame(int32_t t);
void Scene7Frame(int32_t t);
void Scene8Frame(int32_t t);
void SceneAFrame(int32_t t);
void Scene9Frame(int32_t t);
void SceneBFrame(int32_t t);
void SceneCFrame(int32_t t);  // the finale

}  // namespace hm::scenes
