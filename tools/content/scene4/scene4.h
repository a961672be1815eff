// Scene 4, "the rising dust": what its modules make (see layout.h for the
// temple they share). Meshes and path are in the show's world, turned over.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::scene4 {

// scene4.geometry: the twelve pillars and the ring beam they carry.
std::vector<engine::TMeshFace> PillarRingFaces();
// scene4add.geometry: the paving, the dais steps, the well with its kerb and the stair.
std::vector<engine::TMeshFace> FloorAndStairFaces();

// scene4-map.frm and scene4-mapadd.frm, their light baked from the dust.
GreyImage PillarMap();
GreyImage FloorAndStairMap();

// data/scene4.camera: the flight, keys one per segment of the half-speed slot.
std::vector<engine::TCameraPose> FlightPath();

}  // namespace hm::content::scene4
