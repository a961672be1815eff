// Scene 4: out of black, at half speed, the camera flies its path between two models
// through a cone of faint rising streaks; a glow builds over the last half of the slot.
#include "scenes/scene4.h"
#include "common/numbers.h"

#include <cmath>
#include <numbers>

#include "effects/bottom_fade.h"
#include "effects/glow.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "engine/points.h"
#include "paths/camera_path.h"
#include "scenes/caption.h"
#include "scenes/random.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;

engine::TMesh ParticleCloud;

namespace {

constexpr int CloudFaces = 3000;
constexpr int32_t CloudRadius = 480;       // world units, the disc at y = 1250
constexpr int32_t HalfSlotLength = 21785;  // ms of half-speed time
constexpr common::Extended FadeInLength = 2723.125;  // half-speed ms of the rise from black

engine::TMesh MovedParticles;  // the cloud shifted along y, rebuilt every frame

// The point at share f of the way from (x, 1250, z) towards the apex (0, -3000, 0).
engine::TMeshVertex StreakPoint(float x, float z, float f) {
  engine::TMeshVertex corner{};
  const float towardsAxisX = 0 - x;
  const float towardsAxisZ = 0 - z;
  corner.X = static_cast<float>(x + static_cast<common::Extended>(f) * towardsAxisX);
  corner.Y = static_cast<float>(0 - (static_cast<common::Extended>(f) * 4250 + (-1250)));
  corner.Z = static_cast<float>(z + static_cast<common::Extended>(f) * towardsAxisZ);
  return corner;
}

// A random step along the streak, in 10000ths.
float Step(float f, uint32_t below) { return static_cast<float>(f + Random(below) / 10000.0_ext); }

void DrawCloudPoints(int32_t t) {
  engine::CopyMesh(ParticleCloud, MovedParticles);  // the cloud's faces only, not the whole record
  const common::Extended drift = ParticleDrift(t);
  for (int k = 0; k < ParticleCloud.Count; ++k) {
    for (engine::TMeshVertex& corner : MovedParticles.Faces[k].Corner) corner.Y = static_cast<float>(corner.Y + drift);
  }
  engine::TransformMesh(MovedParticles);
  engine::DrawMeshPoints(MovedParticles, 255);
}

}  // namespace

void BuildParticleCloud() {
  ParticleCloud.Count = CloudFaces;
  for (int k = 0; k < CloudFaces; ++k) {
    float x, z;
    do {
      x = static_cast<float>(static_cast<int32_t>(Random(2 * CloudRadius)) - CloudRadius);
      z = static_cast<float>(static_cast<int32_t>(Random(2 * CloudRadius)) - CloudRadius);
    } while (static_cast<common::Extended>(x) * x + static_cast<common::Extended>(z) * z > CloudRadius * CloudRadius);
    engine::TMeshFace& face = ParticleCloud.Faces[k];
    const float fromAxis = static_cast<float>(1 - common::Sqrt(static_cast<common::Extended>(x) * x + static_cast<common::Extended>(z) * z) / CloudRadius);
    face.Shade = common::RoundToInt(255.0_ext * fromAxis);
    float f = static_cast<float>(Random(3300) / 10000.0_ext);
    face.Corner[0] = StreakPoint(x, z, f);
    f = Step(f, 13);
    face.Corner[1] = StreakPoint(x, z, f);
    f = Step(f, 13);
    face.Corner[2] = StreakPoint(x, z, f);
  }
}

common::Extended ParticleDrift(int32_t t) { return 700.0_ext * (t / 2) / HalfSlotLength; }

int32_t Scene4GlowStrength(int32_t t) {
  const int32_t quarterTime = t / 4;
  const common::Extended s = common::Sin(common::ExtendedPi * quarterTime / HalfSlotLength);
  return common::RoundToInt(256 * s * s * s * s * s * s * s);
}

void Scene4Frame(int32_t t) {
  const int32_t h = t / 2;
  PaletteScale = 1.0f;
  PaletteOffset = h < FadeInLength ? static_cast<float>(256.0_ext * h / FadeInLength - 256) : 0.0f;

  paths::SampleCameraPath(Scene4Path, h, HalfSlotLength);
  engine::SetCamera(CamX, CamY, CamZ, CamRotX, CamRotY, CamRotZ);
  engine::ClearWorkBuffer(0);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = 0.85f;
  engine::SubdivisionLimit = 9;

  engine::TransformMesh(Scene4AddMesh);
  engine::DrawMeshTextured(Scene4AddMesh, Scene4AddMap);
  engine::TransformMesh(Scene4Mesh);
  engine::DrawMeshTextured(Scene4Mesh, Scene4Map);
  DrawCloudPoints(t);

  const int32_t glow = Scene4GlowStrength(t);
  if (glow > 15) effects::ApplyGlow(GlowTable, GlowSources, glow);
  effects::FadeBottom();
  AddCaption(Scene4Caption);
  AfterimageWeight = 799;
}

}  // namespace hm::scenes
