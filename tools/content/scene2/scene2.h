// Scene 2, "skyport": what its modules make (see layout.h for the canal they share). The
// scenery and the flight are in world units; the object is given about its own centre.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"
#include "kit/text_formats.h"
#include "kit/vec3.h"

namespace hm::content::scene2 {

// scene2.geometry: the canal's houses, bridges, hall and gate, and the water.
std::vector<engine::TMeshFace> SceneryFaces();

// scene2-map.frm: the atlas the scenery is textured with, light of the low sun baked in.
GreyImage SceneryMap();

// data/scene2add.obj: the chrome object about its centre (positions, y down) and, for the
// same faces in the same order, the unit normals at their corners.
struct ObjectModel {
  VectorBlock positions, normals;
};
ObjectModel ChromeObject();

// data/scene2.camera: the flight, and the eye positions of every frame sampled from it as
// the scene samples it, in the design frame (for keeping faces that can be seen).
std::vector<engine::TCameraPose> FlightPath();
std::vector<Vec3> FlightEyes();

}  // namespace hm::content::scene2
