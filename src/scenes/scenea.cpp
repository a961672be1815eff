// Scene a, the pier: one slow fade up from black. Looking back along a row of sixteen
// segments, each of two models and four lamps, the camera slides past about fifteen of
// them; the view opens from a strong telephoto to a very wide angle while the tilt levels
// out. Only the five nearest segments are drawn, and the far ones sink into black fog.
#include "scenes/scenea.h"
#include "common/extended.h"

#include "effects/bottom_fade.h"
#include "engine/camera.h"
#include "engine/flares.h"
#include "engine/fog.h"
#include "engine/mesh.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "scenes/caption.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr int32_t SlotLength = 43570;   // T, ms
constexpr int32_t SegmentLength = 1620;  // world units along z between segments
constexpr int32_t FirstSegmentZ = 1250;  // world units: segment 0's distance at t = 0
constexpr int32_t Slide = 24300;         // world units the row slides over the slot
constexpr float FogDensity = 0.0002f;    // per world unit: black at z = 5000
constexpr float LampHeight = -112;       // world units, in each segment's own frame
constexpr float LampSize = 240;          // half-width of a lamp's flare, world units
constexpr float LampPlaces[] = {-620, 620, -205, 205};  // z of the four lamps in a segment

// Moves the camera so that the models stand where segment i belongs at time t: looking
// back (turned by -pi), tilted down 0.4 at first and level at the end.
void PlaceSegment(int i, int32_t t) {
  const float z = static_cast<float>((-FirstSegmentZ - SegmentLength * i) +
                                     static_cast<common::Extended>(Slide * t) / SlotLength);
  const float tilt = static_cast<float>(0.4_ext * t / SlotLength - 0.4_ext);
  engine::SetCamera(0, -20, z, tilt, static_cast<float>(-Pi), 0);
}

// Calls step(i) for each segment drawn at time t, in order.
template <typename Step>
void ForEachDrawnSegment(int32_t t, Step step) {
  for (int i = 0; i < SceneASegments; ++i) {
    if (SceneASegmentDrawn(i, t)) step(i);
  }
}

void DrawSegments(const engine::TMesh& mesh, const TTextureMap& map, int32_t t) {
  ForEachDrawnSegment(t, [&](int i) {
    PlaceSegment(i, t);
    engine::TransformMesh(mesh);
    engine::DrawMeshTextured(mesh, map);
  });
}

// Four lamps per drawn segment, over everything.
void DrawLamps(int32_t t) {
  ForEachDrawnSegment(t, [&](int i) {
    PlaceSegment(i, t);
    SceneAFlare.Y = LampHeight;
    SceneAFlare.Size = LampSize;
    SceneAFlare.X = 0;
    for (const float z : LampPlaces) {
      SceneAFlare.Z = z;
      engine::DrawFlare(SceneAFlare);
    }
  });
}

}  // namespace

int32_t SceneANearestSegment(int32_t t) { return 15 * t / SlotLength; }

bool SceneASegmentDrawn(int i, int32_t t) {
  const int32_t c = SceneANearestSegment(t);
  return c <= i + 2 && i + 2 <= c + 4;
}

void SceneAFrame(int32_t t) {
  PaletteScale = static_cast<float>(static_cast<common::Extended>(t) / SlotLength);
  PaletteOffset = 0.0f;
  engine::ClearWorkBuffer(0);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = static_cast<float>(4 - 3.9_ext * t / SlotLength);
  engine::SubdivisionLimit = static_cast<uint8_t>(7 * t / SlotLength + 6);

  DrawSegments(SceneAMesh1, SceneAMap1, t);
  DrawSegments(SceneAMesh2, SceneAMap2, t);
  DrawLamps(t);
  engine::ApplyDepthFog(0, FogDensity);

  effects::FadeBottom();
  AddCaption(SceneACaption);
  AfterimageWeight = 800;
}

}  // namespace hm::scenes
