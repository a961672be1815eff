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
// painted with map.
void DrawSky(const TTextureMap& map);

// The palette offset that keeps the middle grey 127.5 in place under scale:
// (scale - 1) * (-255) / 2.
float OffsetKeepingMiddleGrey(float scale);

}  // namespace hm::scenes
