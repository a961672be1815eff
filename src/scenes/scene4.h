// Scene 4's point cloud: 3000 short streaks of three points inside a cone, built once at
// program start from the shared random generator.
#pragma once

#include <cstdint>

#include "common/extended.h"
#include "engine/mesh.h"

namespace hm::scenes {

// The streaks: face k holds three points close together on one line towards the cone's
// apex (0, -3000, 0), from the disc of radius 480 at y = 1250; Shade 255 on the axis, 0 on
// the rim. Written only by BuildParticleCloud.
extern engine::TMesh ParticleCloud;

// Draws the cloud: 3000 faces, each from five random draws (two more for every disc point
// that is redrawn). Called once at program start, before any other draw.
void BuildParticleCloud();

// How far the cloud has drifted along +y at scene time t: 700 * (t div 2) / 21785, world units.
common::Extended ParticleDrift(int32_t t);

// The glow strength at scene time t: Round(256 sin^7(pi (t div 4) / 21785)); the glow is
// applied only above 15.
int32_t Scene4GlowStrength(int32_t t);

}  // namespace hm::scenes
