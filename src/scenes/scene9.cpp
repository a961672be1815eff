// Scene 9, the shaft: a model turns about its vertical axis below a camera that looks
// down along it into dense black fog, while the glow grows to full strength. Over the
// first half of the slot ten credit pictures follow one another across the upper middle
// of the screen, each entering on a travelling wave that settles.
#include "scenes/scene9.h"

#include <array>
#include <cmath>

#include "common/numbers.h"
#include "effects/glow.h"
#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "engine/painting.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "scenes/caption.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/scratch_meshes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

using engine::FrameWidth;

constexpr int32_t SlotLength = 43570;       // T, ms
constexpr int32_t PicturesEnd = 21785;      // ms: the pictures show in the first half
constexpr common::Extended PictureLength = 2178.5;  // ms each picture shows
constexpr float FogDensity = 0.005f;        // per world unit: black at z = 200
constexpr int BandFirstRow = 7, BandLastRow = 56;          // picture rows shown
constexpr int BandFirstColumn = 5, BandLastColumn = 634;   // picture columns shown
constexpr int BandTopRow = 80;              // picture row i lands on WorkBuffer row i + 80
constexpr int CaptionFirstShownRow = 42;    // only the caption's lowest 22 rows show

// The model turned about its y axis by t / 4000 radians, into ScratchMesh.
void TurnModel(int32_t t) {
  engine::SetCamera(0, 0, 0, 0, static_cast<float>(t / 4000.0_ext), 0);
  engine::TransformMesh(Scene9Mesh);
  engine::CopyMesh(engine::TransformedMesh, ScratchMesh);
}

// The camera above the model, looking down at a slant, sinking from y = -400 to -100.
void DrawTurnedModel(int32_t t) {
  const float y = static_cast<float>(static_cast<common::Extended>(300 * t) / SlotLength - 400);
  engine::SetCamera(50, y, 10, static_cast<float>(Pi / 2), 0, -0.6f);
  engine::TransformMesh(ScratchMesh);
  engine::DrawMeshTextured(Scene9Mesh, Scene9Map);
}

// Picture d's non-zero bytes replace the band's pixels, each column shifted by the wave.
void DrawPictureBand(int32_t t) {
  const int d = Scene9PictureIndex(t);
  const float height = Scene9WaveHeight(t);
  // The shift depends on the column alone: 3.5 periods across, travelling with t.
  std::array<int8_t, FrameWidth> shifts{};
  for (int j = BandFirstColumn; j <= BandLastColumn; ++j) {
    shifts[j] = static_cast<int8_t>(common::RoundToInt(height * common::Sin(7 * Pi * j / 640 + t / 50.0_ext)));
  }
  const engine::RowBand touched{BandFirstRow + BandTopRow, BandLastRow + BandTopRow};
  engine::PaintRows(touched, [picture = Scene9Strips[d].data(), shifts](engine::RowBand rows) {
    for (int row = rows.first; row <= rows.last; ++row) {
      const int i = row - BandTopRow;
      for (int j = BandFirstColumn; j <= BandLastColumn; ++j) {
        const uint8_t v = picture[(i + shifts[j]) * FrameWidth + j];
        if (v != 0) engine::WorkBuffer[row * FrameWidth + j] = v;
      }
    }
  });
}

}  // namespace

int Scene9PictureIndex(int32_t t) {
  return common::TruncToInt(static_cast<common::Extended>(10 * t) / PicturesEnd) % 10;
}

float Scene9WaveHeight(int32_t t) {
  const int d = Scene9PictureIndex(t);
  const float phase = static_cast<float>((t - static_cast<common::Extended>(PicturesEnd * d) / 10) / PictureLength);
  const common::Extended rest = 1.0_ext - phase;
  common::Extended height = rest * 7;
  for (int factor = 1; factor < 6; ++factor) height *= rest;
  return static_cast<float>(height);
}

int32_t Scene9GlowStrength(int32_t t) {
  return common::RoundToInt(static_cast<common::Extended>(256 * t) / SlotLength);
}

void Scene9Frame(int32_t t) {
  PaletteScale = 1.0f;
  PaletteOffset = 0.0f;
  engine::ClearWorkBuffer(0);
  engine::ClearDepthBuffer();
  engine::FaceSelect = 0;
  engine::Zoom = 0.65f;
  engine::SubdivisionLimit = 12;

  TurnModel(t);
  DrawTurnedModel(t);
  engine::ApplyDepthFog(0, FogDensity);
  effects::ApplyGlow(GlowTable, GlowSources, Scene9GlowStrength(t));
  if (t < PicturesEnd) DrawPictureBand(t);

  AddCaption(Scene9Caption, CaptionFirstShownRow);
  AfterimageWeight = 850;
}

}  // namespace hm::scenes
