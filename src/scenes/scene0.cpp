// Scene 0, the opening: a soft band of light sweeps left to right and widens, revealing a
// picture cut by a scrolling mask strip in its middle rows, with a brighter core; the last
// quarter fades to black. No 3D; a flickering glow and a long afterimage.
#include <algorithm>
#include <array>
#include <cmath>

#include "effects/glow.h"
#include "common/numbers.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "scenes/random.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"

namespace hm::scenes {
namespace {

using engine::FrameWidth;
using engine::WorkHeight;

constexpr common::Extended SlotLength = 21785;  // T, ms
constexpr int MaskRows = 176;              // the mask strip covers rows 88..263
constexpr int MaskTopRow = 88;
constexpr int MaskWidth = 1280;            // the strip is twice the screen wide and wraps
constexpr int FadeAfter = 16338;           // ms; the last quarter fades

std::array<uint8_t, engine::WorkPixels> Composite;  // this frame's picture before the glow

// Weight in 256ths of column x in a cosine band centred on centre with half-width halfWidth:
// 256 at the centre, 0 at the edge; -1 outside the band.
int BandWeight(int x, int centre, int halfWidth) {
  const int d = std::abs(x - centre);
  if (d > halfWidth) return -1;
  return common::RoundToInt(256 * common::Cos(d * Pi / halfWidth / 2));
}

// Calls paint(pixel offset, weight) for every pixel of the columns inside a band.
template <typename Paint>
void PaintBand(int centre, int halfWidth, Paint paint) {
  for (int x = 0; x < FrameWidth; ++x) {
    const int weight = BandWeight(x, centre, halfWidth);
    if (weight < 0) continue;
    for (int row = 0; row < WorkHeight; ++row) paint(row * FrameWidth + x, weight);
  }
}

void DrawOuterBand(int centre, int halfWidth) {
  PaintBand(centre, halfWidth, [](int at, int weight) {
    Composite[at] = static_cast<uint8_t>(Scene0Norm[at] * weight / 256);
  });
}

void ApplyScrollingMask(int32_t t) {
  const int scroll = t / 4;  // one column every 4 ms
  for (int r = 0; r < MaskRows; ++r) {
    uint8_t* row = Composite.data() + (MaskTopRow + r) * FrameWidth;
    const uint8_t* mask = Scene0Sharp.data() + r * MaskWidth;
    for (int x = 0; x < FrameWidth; ++x) row[x] = static_cast<uint8_t>(row[x] * mask[(scroll + x) % MaskWidth] / 256);
  }
}

void AddCoreBand(int centre, int halfWidth) {
  PaintBand(centre, halfWidth, [](int at, int weight) {
    const int sum = Composite[at] + Scene0Fuzz[at] * weight / 256;
    Composite[at] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  });
}

void FadeOut(int32_t t) {
  const int factor = common::RoundToInt(256 * common::Sqrt(common::Abs(common::Sin(2 * Pi * t / SlotLength))));
  for (uint8_t& pixel : Composite) pixel = static_cast<uint8_t>(pixel * factor / 256);
}

}  // namespace

void Scene0Frame(int32_t t) {
  Composite.fill(0);
  const int centre = common::RoundToInt(650 * t / SlotLength - 150);
  const int outerHalfWidth = common::RoundToInt(450 * t / SlotLength) + 5;
  const int coreHalfWidth = common::RoundToInt(250 * t / SlotLength) + 25;
  DrawOuterBand(centre, outerHalfWidth);
  ApplyScrollingMask(t);
  AddCoreBand(centre, coreHalfWidth);
  if (t > FadeAfter) FadeOut(t);
  engine::PaintRows(engine::AllWorkRows, [](engine::RowBand rows) {
    const auto band = engine::RowsOf(Composite, rows);
    std::copy(band.begin(), band.end(), engine::RowsOf(engine::WorkBuffer, rows).begin());
  });

  const uint32_t r1 = Random(356);
  const uint32_t r2 = Random(r1);
  effects::ApplyGlow(GlowTable, GlowBands, static_cast<int32_t>(r2 % 256));
  AfterimageWeight = 900;
}

}  // namespace hm::scenes
