// Scene b, the shore at sunrise: what its modules make (see layout.h for the ruin, the
// headland and the boats' track they share).
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::sceneb {

// sceneb.geometry: the sea wall with its towers and fallen blocks, and the headland.
std::vector<engine::TMeshFace> SceneryFaces();
// scenebc.geometry: the wall's silhouette as a sheet inside it, facing the sea side.
std::vector<engine::TMeshFace> OccluderFaces();
// scenebv.geometry: the boat, standing at the start of the file's track.
std::vector<engine::TMeshFace> BoatFaces();

// sceneb-map.frm and sceneb-mapv.frm, their light baked from the dawn behind the wall.
GreyImage SceneryMap();
GreyImage BoatMap();

// data/sceneb.camera: the flight along the wall and out to face the rising light.
std::vector<engine::TCameraPose> FlightPath();

}  // namespace hm::content::sceneb
