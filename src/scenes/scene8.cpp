// Scene 8, the harbour: a wide view along the scene's path through two models under the
// evening sky, one huge light standing over everything, and a glow that swells and fades
// three times.
#include "scenes/scene8.h"

#include <cmath>

#include "common/numbers.h"
#include "effects/bottom_fade.h"
#include "effects/glow.h"
#include "engine/camera.h"
#include "engine/flares.h"
#include "engine/mesh.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "paths/camera_path.h"
#include "scenes/caption.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr int32_t SlotLength = 43570;  // T, ms

// The light over the harbour: its world position and half-width, world units.
constexpr float LightX = 188, LightY = 376, LightZ = 3006, LightSize = 800;

void DrawLight() {
  Scene7Flare.X = LightX;
  Scene7Flare.Y = LightY;
  Scene7Flare.Z = LightZ;
  Scene7Flare.Size = LightSize;
  engine::DrawFlare(Scene7Flare);
}

}  // namespace

int32_t Scene8GlowStrength(int32_t t) {
  const float sine = static_cast<float>(common::Sin(3 * Pi * t / SlotLength));
  common::Extended power = sine;
  for (int factor = 1; factor < 6; ++factor) power *= sine;
  const float swell = static_cast<float>(power);
  return common::RoundToInt(225.0_ext * swell);
}

void Scene8Frame(int32_t t) {
  PaletteScale = 1.0f;
  PaletteOffset = 0.0f;
  paths::SampleCameraPath(Scene8Path, t, SlotLength);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = 0.65f;

  engine::SubdivisionLimit = 11;
  SetShowCamera();
  engine::TransformMesh(Scene8Mesh);
  engine::DrawMeshTextured(Scene8Mesh, Scene8Map);
  engine::TransformMesh(Scene8AddMesh);
  engine::DrawMeshTextured(Scene8AddMesh, Scene8AddMap);
  DrawSkyBehind(Scene2Sky);
  DrawLight();

  effects::ApplyGlow(GlowTable, GlowSources, Scene8GlowStrength(t));
  effects::FadeBottom();
  AddCaption(Scene8Caption);
  AfterimageWeight = 750;
}

}  // namespace hm::scenes
