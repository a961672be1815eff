// Scene c, the finale: a montage of 22 pieces of about two seconds, each replaying one of
// scenes 1, 2, b, 7 and 8 in turn at a quarter of their speed, the replay time running on
// across the cuts. The closing picture's bands cover the top and bottom 64 rows, the
// contrast is flattened, and the picture darkens to nearly black by the end.
#include "scenes/scenec.h"
#include "common/extended.h"

#include <algorithm>

#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;
namespace {

using engine::FrameWidth;

constexpr int32_t SlotLength = 43570;  // T, ms
constexpr int32_t Pieces = 22;
constexpr int32_t ReplayStart = 7261;  // ms into the replayed scene's slot at t = 0
constexpr int BandRows = 64;           // the closing picture's bands: rows 0..63 and 288..351
constexpr int BottomBandFirstRow = engine::WorkHeight - BandRows;
constexpr float FlatScale = 0.6f;      // the flattened contrast
constexpr common::Extended Darkening = 200; // levels the palette falls by over the slot

constexpr void (*ReplayedScenes[])(int32_t) = {Scene1Frame, Scene2Frame, SceneBFrame, Scene7Frame, Scene8Frame};

void CopyBands() {
  const auto copyRows = [](engine::RowBand rows) {
    const auto band = engine::RowsOf(LastScreen, rows);
    std::copy(band.begin(), band.end(), engine::RowsOf(engine::WorkBuffer, rows).begin());
  };
  engine::PaintRows({0, BandRows - 1}, copyRows);
  engine::PaintRows({BottomBandFirstRow, engine::WorkHeight - 1}, copyRows);
}

}  // namespace

FinalePiece SceneCPiece(int32_t t) {
  const int32_t piece = Pieces * t / SlotLength;
  return {static_cast<int>(piece % 5), t / 4 + ReplayStart};
}

void SceneCFrame(int32_t t) {
  const FinalePiece piece = SceneCPiece(t);
  ReplayedScenes[piece.scene](piece.replayTime);
  AfterimageWeight = 520;
  CopyBands();
  PaletteScale = FlatScale;
  PaletteOffset = static_cast<float>((FlatScale - 1.0_ext) * -255 / 2 - (Darkening * t) / SlotLength);
}

}  // namespace hm::scenes
