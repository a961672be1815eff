// Scene 1, "hollow sky": the drowned city of towers and broken arches the camera rises
// through, and the stone atlas it is textured with.
#pragma once

#include <vector>

#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content {

// The faces of "scene1.geometry" (world units, y downward; the water at y = 0).
std::vector<engine::TMeshFace> Scene1Faces();

// The 2048x2048 picture of "scene1-map.frm".
GreyImage Scene1MapPicture();

}  // namespace hm::content
