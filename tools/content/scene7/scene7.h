// Scene 7, the cloister of lamps: what its modules make (see layout.h for the segment of
// the hall they share).
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::scene7 {

// scene71.geometry: the paving. scene72.geometry: the two arcades (walls, arches, parapets,
// piers). scene73.geometry: the barrel vault, its two transverse ribs, and the chains and
// hoods of the two lamps.
std::vector<engine::TMeshFace> FloorFaces();
std::vector<engine::TMeshFace> ArcadeFaces();
std::vector<engine::TMeshFace> VaultFaces();

// scene7-mapN.frm for N = 1, 2, 3: the maps of those meshes, lit by the lamps.
GreyImage SegmentMap(int map);

// scene7-flare.frm: the lamp's glow, also the great light of scene 8 and the sun of scene b.
GreyImage LampFlare();

// data/scene7.camera: the walk down the hall.
std::vector<engine::TCameraPose> WalkPath();

}  // namespace hm::content::scene7
