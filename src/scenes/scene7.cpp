// Scene 7, the colonnade: one segment of three models repeated eighteen times along -z
// into a grey fog, two lamps hanging in each, the view widening over the slot. At the
// start of every bar the segments jump sideways for a third of a second.
#include "scenes/scene7.h"
#include "common/extended.h"

#include <array>

#include "effects/bottom_fade.h"
#include "engine/camera.h"
#include "engine/flares.h"
#include "engine/fog.h"
#include "engine/mesh.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "paths/camera_path.h"
#include "scenes/caption.h"
#include "scenes/random.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

constexpr int32_t SlotLength = 43570;         // T, ms
constexpr uint8_t BackgroundGrey = 55;        // the empty hall and its fog
constexpr float FogDensity = 0.00015f;        // per world unit: complete at z = 6667
constexpr int32_t SegmentLength = 1020;       // world units along -z from one segment to the next
constexpr float LampSide = 256, LampHeight = -64;  // world units, in each segment's own frame
constexpr float LampSize = 200;               // half-width of a lamp's flare, world units

using SideOffsets = std::array<float, Scene7Segments>;  // world units along x, one per segment

// Moves the camera so that the models stand where segment j belongs.
void PlaceSegment(int j, const SideOffsets& offsets) {
  engine::SetCamera(static_cast<float>(static_cast<common::Extended>(CamX) + offsets[j]), CamY,
                    static_cast<float>(static_cast<common::Extended>(CamZ) + SegmentLength * j), CamRotX, CamRotY,
                    CamRotZ);
}

// Every segment of the row: one model, its map, its subdivision limit.
void DrawRow(const engine::TMesh& mesh, const TTextureMap& map, uint8_t subdivisionLimit,
             const SideOffsets& offsets) {
  engine::SubdivisionLimit = subdivisionLimit;
  for (int j = 0; j < Scene7Segments; ++j) {
    PlaceSegment(j, offsets);
    engine::TransformMesh(mesh);
    engine::DrawMeshTextured(mesh, map);
  }
}

// Two lamps per segment, hidden behind nearer scenery.
void DrawLamps(const SideOffsets& offsets) {
  for (int j = 0; j < Scene7Segments; ++j) {
    PlaceSegment(j, offsets);
    Scene7Flare.Z = 0;
    Scene7Flare.Y = LampHeight;
    Scene7Flare.Size = LampSize;
    for (const float x : {-LampSide, LampSide}) {
      Scene7Flare.X = x;
      engine::DrawFlareDepthTested(Scene7Flare);
    }
  }
}

}  // namespace

bool Scene7Jumping(int32_t t) { return (128 * t / SlotLength) % 8 == 0; }

void Scene7Frame(int32_t t) {
  PaletteScale = 1.0f;
  PaletteOffset = 0.0f;
  paths::SampleCameraPath(Scene7Path, t, SlotLength);
  engine::ClearWorkBuffer(BackgroundGrey);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = static_cast<float>(1 - 0.35_ext * t / SlotLength);

  SideOffsets offsets{};
  if (Scene7Jumping(t)) {
    for (float& offset : offsets) offset = static_cast<float>(static_cast<int32_t>(Random(200)) - 100);
  }

  DrawRow(Scene7Mesh1, Scene7Map1, 17, offsets);
  DrawRow(Scene7Mesh2, Scene7Map2, 9, offsets);
  DrawRow(Scene7Mesh3, Scene7Map3, 9, offsets);
  engine::ApplyDepthFog(BackgroundGrey, FogDensity);
  DrawLamps(offsets);

  effects::FadeBottom();
  AddCaption(Scene7Caption);
  AfterimageWeight = 650;
  engine::SubdivisionLimit = 10;
}

}  // namespace hm::scenes
