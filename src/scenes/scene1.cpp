// Scene 1, "hollow sky": below a rolling sky the camera rises forward through towers and
// arches into a dark fog, slowing as it goes. The contrast is blown out at the start and
// the end, a glow swells and fades, and four short shakes mark the quarters.
#include <cmath>

#include "effects/bottom_fade.h"
#include "common/numbers.h"
#include "effects/glow.h"
#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/mesh.h"
#include "engine/transform.h"
#include "engine/passes.h"
#include "scenes/caption.h"
#include "scenes/random.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr common::Extended SlotLength = 21785;  // T, ms
constexpr common::Extended Eighth = 2723.125;    // ms, one bar of the music
constexpr float Tilt = -0.55f;              // radians about x: looking up

// Blown-out contrast over the first and last eighth, stretched about the middle grey.
void SetContrast(int32_t t) {
  PaletteScale = t < Eighth ? static_cast<float>(5 - (4 * t) / Eighth) : 1.0f;
  if (t > SlotLength - Eighth) PaletteScale = static_cast<float>((t - (SlotLength - Eighth)) * 4 / Eighth + 1);
  PaletteOffset = OffsetKeepingMiddleGrey(PaletteScale);
}

// A camera shake for the first 681 ms of every quarter: a new sideways offset each frame.
bool Shaking(int32_t t) { return (32 * t / static_cast<int32_t>(SlotLength)) % 8 == 0; }

}  // namespace

void Scene1Frame(int32_t t) {
  engine::ClearDepthBuffer();
  engine::Zoom = 1.0f;
  engine::FaceSelect = 0;

  const float roll = static_cast<float>(0.15_ext * common::Sin(3 * Pi * t / SlotLength));
  float x = 0;
  const float y = -400;
  const float z = static_cast<float>(2300 * common::Sin(Pi * t / (2 * SlotLength)) - 4000);
  if (Shaking(t)) x = static_cast<float>(static_cast<int32_t>(Random(50)) - 25);
  engine::SetCamera(x, y, z, Tilt, 0, roll);
  engine::FaceSelect = 0;
  engine::TransformMesh(Scene1Mesh);
  engine::DrawMeshTextured(Scene1Mesh, Scene1Map);
  // The sky, from the origin with the same angles, around the model.
  engine::SetCamera(0, 0, 0, Tilt, 0, roll);
  engine::TransformMesh(SkyMesh);
  engine::DrawSkyMeshBehind(SkyMesh, Scene1Sky);
  engine::ApplyDepthFog(40, 0.0002f);

  SetContrast(t);
  const common::Extended s = common::Sin(Pi * t / SlotLength);
  effects::ApplyGlow(GlowTable, GlowSources, common::RoundToInt(s * 220 * s * s));
  effects::FadeBottom();
  AddCaption(Scene1Caption);
  AfterimageWeight = 900;
}

}  // namespace hm::scenes
