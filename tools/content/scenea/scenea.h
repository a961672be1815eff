// Scene a, the lamplit aqueduct: what its modules make (see layout.h for the span they
// share). Meshes are one span in its own frame, z from -810 to 810.
#pragma once

#include <vector>

#include "content_table.h"
#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::scenea {

// Each model of the span is a mesh and the map it shows, the lamps' light baked in.
// The stone (scenea1.geometry, scenea-map1.frm): the walk with its rill, the parapets and
// the gate.
std::vector<engine::TMeshFace> StoneFaces();
GreyImage StoneMap();
// The iron (scenea2.geometry, scenea-map2.frm): the four lamp arches with their lanterns,
// and the railings.
std::vector<engine::TMeshFace> IronFaces();
GreyImage IronMap();

// scenea-flare.frm: a lantern's glow, a small hot core in a faint halo, so that the lamps
// of a whole span can overlap near the vanishing point without burning the picture out.
Bytes LanternFlare();

}  // namespace hm::content::scenea
