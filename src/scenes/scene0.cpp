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

constexpr common::Extended SlotLength = 21785;  // T, ms
constexpr int MaskRows = 176;              // the mask strip covers rows 88..263
constexpr int MaskTopRow = 88;
constexpr int MaskWidth = 1280;            // the strip is twice the screen wide and wraps
constexpr int FadeAfter = 16338;           // ms; the last quarter fades

// Weight in 256ths of column x in a cosine band centred on centre with half-width halfWidth:
// 256 at the centre, 0 at the edge; -1 outside the band.
int BandWeight(int x, int centre, int halfWidth) {
  const int d = std::abs(x - centre);
  if (d > halfWidth) return -1;
  return common::RoundToInt(256 * common::Cos(d * Pi / halfWidth / 2));
}

// What a frame's picture is made of, column by column: the weights of the outer band (the
// picture revealed) and of the core band (the brighter core added), the mask strip's
// scroll, and the fade's factor in 256ths (256: no fade).
struct Composition {
  std::array<int16_t, FrameWidth> outerWeight, coreWeight;  // -1 outside the band
  int scroll;
  int fade;
};

// Each pixel of the rows: the picture under the outer band, cut by the scrolling mask in
// the mask's rows, the core added under the core band, faded; black outside both bands.
// Every step works on the pixel alone, so any rows may be composed on their own.
void ComposeRows(const Composition& c, engine::RowBand rows) {
  for (int row = rows.first; row <= rows.last; ++row) {
    const int maskRow = row - MaskTopRow;
    const uint8_t* mask = maskRow >= 0 && maskRow < MaskRows ? Scene0Sharp.data() + maskRow * MaskWidth : nullptr;
    for (int x = 0; x < FrameWidth; ++x) {
      const int at = row * FrameWidth + x;
      int pixel = c.outerWeight[x] < 0 ? 0 : Scene0Norm[at] * c.outerWeight[x] / 256;
      if (mask != nullptr) pixel = pixel * mask[(c.scroll + x) % MaskWidth] / 256;
      if (c.coreWeight[x] >= 0) pixel = std::min(pixel + Scene0Fuzz[at] * c.coreWeight[x] / 256, 255);
      engine::WorkBuffer[at] = static_cast<uint8_t>(pixel * c.fade / 256);
    }
  }
}

Composition CompositionAt(int32_t t) {
  Composition c{};
  const int centre = common::RoundToInt(650 * t / SlotLength - 150);
  const int outerHalfWidth = common::RoundToInt(450 * t / SlotLength) + 5;
  const int coreHalfWidth = common::RoundToInt(250 * t / SlotLength) + 25;
  for (int x = 0; x < FrameWidth; ++x) {
    c.outerWeight[x] = static_cast<int16_t>(BandWeight(x, centre, outerHalfWidth));
    c.coreWeight[x] = static_cast<int16_t>(BandWeight(x, centre, coreHalfWidth));
  }
  c.scroll = t / 4;  // one column every 4 ms
  c.fade = t > FadeAfter ? common::RoundToInt(256 * common::Sqrt(common::Abs(common::Sin(2 * Pi * t / SlotLength)))) : 256;
  return c;
}

}  // namespace

void Scene0Frame(int32_t t) {
  engine::PaintRows(engine::AllWorkRows, [c = CompositionAt(t)](engine::RowBand rows) { ComposeRows(c, rows); });

  const uint32_t r1 = Random(356);
  const uint32_t r2 = Random(r1);
  effects::ApplyGlow(GlowTable, GlowSources, static_cast<int32_t>(r2 % 256));
  AfterimageWeight = 900;
}

}  // namespace hm::scenes
