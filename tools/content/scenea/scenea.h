// Scene a, the lamplit aqueduct: what its modules make (see layout.h for the span they
// share). Meshes are one span in its own frame, z from -810 to 810.
#pragma once

#include <vector>

#include "content_table.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::scenea {

// scenea1.geometry: the walk with its rill, the parapets and the gate.
std::vector<engine::TMeshFace> StoneFaces();
// scenea2.geometry: the four iron lamp arches with their lanterns, and the railings.
std::vector<engine::TMeshFace> IronFaces();

// scenea-map1.frm and scenea-map2.frm, the lamps' light baked in.
GreyImage StoneMap();
GreyImage IronMap();

// scenea-flare.frm: a lantern's glow, a small hot core in a faint halo, so that the lamps
// of a whole span can overlap near the vanishing point without burning the picture out.
Bytes LanternFlare();

}  // namespace hm::content::scenea
