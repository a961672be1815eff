// Steps that several scenes share: the show camera handed to the engine, the sky drawn
// around the viewer, the contrast stretched about the middle grey, and pi in extended
// precision.
#pragma once

#include <numbers>

#include "common/extended.h"
#include "scenes/show_assets.h"

namespace hm::scenes {

inline constexpr common::Extended Pi = common::ExtendedPi;

// SetCamera with the show camera CamX ... CamRotZ.
void SetShowCamera();

// The sky backdrop: the sky dome seen from the origin with the show camera's angles,
// painted with map around the meshes already drawn (engine::DrawSkyMeshBehind: after the
// textured and environment-mapped passes, before anything else). The engine's camera is
// the show camera again afterwards, for what follows.
void DrawSkyBehind(const TTextureMap& map);

// The palette offset that keeps the middle grey 127.5 in place under scale:
// (scale - 1) * (-255) / 2.
float OffsetKeepingMiddleGrey(float scale);

}  // namespace hm::scenes
