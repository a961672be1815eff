// Scene b, the shore: out of a white flash the camera flies its path through the scenery
// under the evening sky. In the second half a file of gliding copies crosses along +x,
// one more every 0.9 s up to ten, a light rises behind an invisible occluder that hides it
// where the scenery should, and the glow climbs to nearly full strength.
#include "scenes/sceneb.h"

#include <algorithm>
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
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/scratch_meshes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr int32_t SlotLength = 43570;       // T, ms
constexpr common::Extended FlashLength = 2178.5;  // ms the white flash takes to fade
constexpr int32_t SecondHalf = 21785;       // ms: the copies, the light and the glow start
constexpr int64_t GlideSpacing = 300;       // world units between copies; one unit every 3 ms
constexpr float LightX = 2000, LightY = -100, LightZ = 0;  // world units
constexpr common::Extended LightFullSize = 2500;  // half-width reached at the end of the slot

// One gliding copy, moved by `offset` along +x, drawn with the show camera.
void DrawGlider(float offset) {
  engine::SetCamera(-offset, 0, 0, 0, 0, 0);
  engine::TransformMesh(SceneBGliderMesh);
  engine::CopyMesh(engine::TransformedMesh, ScratchMesh);
  SetShowCamera();
  engine::TransformMesh(ScratchMesh);
  engine::DrawMeshTextured(SceneBGliderMesh, SceneBGliderMap);
}

// The light grows from a thousandth to 2500; the occluder and the scenery hide it.
void DrawRisingLight(float d) {
  Scene7Flare.Size = static_cast<float>(LightFullSize * d / SecondHalf + 0.001_ext);
  Scene7Flare.X = LightX;
  Scene7Flare.Y = LightY;
  Scene7Flare.Z = LightZ;
  engine::DrawFlareDepthTested(Scene7Flare);
}

void DrawSecondHalf(int32_t t) {
  engine::TransformMesh(SceneBOccluderMesh);
  engine::DrawMeshDepthOnly();
  const float d = static_cast<float>(t - SecondHalf);
  const GliderFile gliders = SceneBGliders(t);
  for (int g = 0; g < gliders.count; ++g) DrawGlider(gliders.offset[g]);
  DrawRisingLight(d);
  const common::Extended share = static_cast<common::Extended>(d);
  effects::ApplyGlow(GlowTable, GlowSources, common::RoundToInt(255 * share / SecondHalf * share / SecondHalf * share / SecondHalf));
}

}  // namespace

GliderFile SceneBGliders(int32_t t) {
  GliderFile file;
  if (t < SecondHalf) return file;
  const common::Extended third = static_cast<float>(t - SecondHalf) / 3.0_ext;
  const int64_t steps = common::TruncToInt(third);
  const int64_t lastCopy = std::min<int64_t>(steps / GlideSpacing, SceneBMaxGliders - 1);
  const int64_t lead = common::TruncToInt(-third) % GlideSpacing;  // 0 or below
  for (int64_t g = 0; g <= lastCopy; ++g) file.offset[file.count++] = -static_cast<float>(lead - GlideSpacing * g);
  return file;
}

void SceneBFrame(int32_t t) {
  PaletteScale = 1.0f;
  PaletteOffset = t < FlashLength ? static_cast<float>(255 - (255.0_ext * t) / FlashLength) : 0.0f;
  paths::SampleCameraPath(SceneBPath, t, SlotLength);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = 0.75f;
  engine::SubdivisionLimit = 7;

  SetShowCamera();
  engine::TransformMesh(SceneBMesh);
  engine::DrawMeshTextured(SceneBMesh, SceneBMap);
  DrawSkyBehind(Scene2Sky);
  if (t >= SecondHalf) DrawSecondHalf(t);

  effects::FadeBottom();
  AfterimageWeight = 650;
}

}  // namespace hm::scenes
