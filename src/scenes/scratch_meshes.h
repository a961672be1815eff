// Scratch mesh records that scenes rewrite every frame: copies of a model moved or turned
// for this frame, and normals turned into the camera's orientation. No scene relies on
// what another left in them.
#pragma once

#include "engine/mesh.h"

namespace hm::scenes {

extern engine::TMesh ScratchMesh;     // a model's corners moved or turned for this frame (scenes 2, 9, b)
extern engine::TMesh ScratchNormals;  // scene 2's object normals, turned by the camera's rotation

}  // namespace hm::scenes
