// Scene 2, "skyport": out of a white flash the camera flies its path through the scenery
// under the evening sky, while a chrome object glides along its track, mirroring the sky
// through its normals. The contrast swells to a hard peak in the middle of the slot.
#include <cmath>

#include "effects/bottom_fade.h"
#include "common/extended.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "paths/camera_path.h"
#include "scenes/caption.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/scratch_meshes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr int32_t SlotLength = 43570;     // T, ms
constexpr common::Extended FlashLength = 2723.125;  // ms, one bar: the white flash fades over it

// The contrast swell: scale 1 + 1.5 sin^12(pi t / T) about the middle grey; over the first
// bar the offset instead falls from 256 (all white) to 0.
void SetContrast(int32_t t) {
  const float sine = static_cast<float>(common::Sin(Pi * t / SlotLength));
  common::Extended power = sine;
  for (int factor = 1; factor < 12; ++factor) power *= sine;
  const float swell = static_cast<float>(power);
  PaletteScale = static_cast<float>(1.5_ext * swell + 1);
  PaletteOffset = t < FlashLength ? static_cast<float>(256 - (256.0_ext * t) / FlashLength)
                                  : OffsetKeepingMiddleGrey(PaletteScale);
}

// The object's normals turned by the camera's rotation alone, into ScratchNormals.
void TurnObjectNormals() {
  engine::SetCamera(0, 0, 0, CamRotX, CamRotY, CamRotZ);
  engine::TransformMesh(Scene2AddNormals);
  engine::CopyMesh(engine::TransformedMesh, ScratchNormals);
}

// The object moved along its track to this frame's place, into ScratchMesh: by
// (-2100, -500, -10800) * t / T - (0, 300, 0), at constant speed and never turned.
void PlaceObject(int32_t t) {
  const float x = static_cast<float>(2100.0_ext * t / SlotLength);
  const float y = static_cast<float>(static_cast<common::Extended>(500 * t) / SlotLength + 300);
  const float z = static_cast<float>(static_cast<common::Extended>(10800 * t) / SlotLength);
  engine::SetCamera(x, y, z, 0, 0, 0);
  engine::TransformMesh(Scene2AddMesh);
  engine::CopyMesh(engine::TransformedMesh, ScratchMesh);
}

}  // namespace

void Scene2Frame(int32_t t) {
  engine::FaceSelect = 0;
  SetContrast(t);
  engine::ClearDepthBuffer();
  engine::Zoom = 1.0f;
  paths::SampleCameraPath(Scene2Path, t, SlotLength);

  engine::SubdivisionLimit = 6;
  SetShowCamera();
  engine::TransformMesh(Scene2Mesh);
  engine::DrawMeshTextured(Scene2Mesh, Scene2Map);

  TurnObjectNormals();
  PlaceObject(t);
  SetShowCamera();
  engine::TransformMesh(ScratchMesh);
  engine::DrawMeshEnvMapped(ScratchNormals, Scene2Sky);
  DrawSkyBehind(Scene2Sky);

  effects::FadeBottom();
  AddCaption(Scene2Caption);
  AfterimageWeight = 600;
}

}  // namespace hm::scenes
