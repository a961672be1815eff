// Flares: a 256x256 brightness image placed at a world point, facing the viewer, scaled
// with distance and added onto the WorkBuffer (saturating at 255).
#pragma once

#include "engine/flare_record.h"

namespace hm::engine {

// Adds the flare over everything. Uses the camera position of the latest SetCamera and
// the rotation of the latest TransformMesh; draws nothing within 30 units of the viewer.
void DrawFlare(const TFlare& flare);

// The same, only where the flare's centre is strictly nearer than the DepthBuffer.
void DrawFlareDepthTested(const TFlare& flare);

}  // namespace hm::engine
