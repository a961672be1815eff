// The frame procedure: dispatch, pacing, afterimage blend, palette ramp, present.
#include "shell/frame_loop.h"

#include <cmath>

#include "common/numbers.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "scenes/show_state.h"
#include "shell/timeline.h"

namespace hm::shell {

using namespace common::extended_literals;

using engine::FrameWidth;
using engine::VisibleFrame;
using engine::WorkBuffer;

int32_t FrameWeight(int32_t afterimageWeight, double elapsedMs) {
  // Written as a negation so that a NaN time also returns the weight unchanged.
  if (!(elapsedMs > FrameMs)) return afterimageWeight;
  // A weight of 512 on an 80 ms frame gives 512 * 0.04 / 0.08 = 256.
  const common::Extended weight =
      static_cast<common::Extended>(afterimageWeight) * 0.04_ext / (static_cast<common::Extended>(elapsedMs) / 1000.0_ext);
  return common::RoundToInt(weight);
}

void BlendWorkIntoVisible(int32_t w) {
  engine::PaintRows(engine::AllWorkRows, [w](engine::RowBand rows) {
    // The two weights add up to 1024, so the shift by 10 brings the sum back to a byte: w = 256
    // with work 200 and old 100 gives (768 * 200 + 256 * 100) >> 10 = 175.
    const int32_t keep = 1024 - w;
    // Row 0 of the WorkBuffer lies at row WorkTopRow of the visible picture; with this offset one
    // index serves both.
    uint8_t* visible = VisibleFrame.data() + engine::WorkTopRow * FrameWidth;
    for (int i = rows.first * FrameWidth; i < (rows.last + 1) * FrameWidth; ++i) {
      visible[i] = static_cast<uint8_t>((keep * WorkBuffer[i] + w * visible[i]) >> 10);
    }
  });
}

platform::Palette BuildPaletteRamp(float scale, float offset) {
  platform::Palette palette{};
  for (int i = 0; i < 256; ++i) {
    float level = static_cast<float>(static_cast<common::Extended>(i) * scale + offset);
    if (level > 255.0f) level = 255.0f;
    // The negated test also catches NaN, which must not reach the conversion to a byte.
    if (!(level >= 0.0f)) level = 0.0f;
    // In the default rounding mode halves go to the even number, so 2.5 becomes 2.
    const auto brightness = static_cast<uint8_t>(std::nearbyint(level));
    palette[i] = {brightness, brightness, brightness, 0};
  }
  return palette;
}

bool Render(ShowClock& clock, platform::Display& display) {
  DrawFrame(clock);
  return FinishFrame(clock, display);
}

void DrawFrame(ShowClock& clock) {
  scenes::ShowTime = clock.BeginFrame();
  DispatchScene(scenes::ShowTime);
  // Flush point: the frame's drawing is done before its hold begins.
  engine::FinishPainting();
}

bool FinishFrame(ShowClock& clock, platform::Display& display) {
  const bool lastFrame = IsShowOver(scenes::ShowTime);
  // The hold comes before the blend because the blend weight depends on how long the frame took.
  const double elapsed = clock.EndFrame();
  BlendWorkIntoVisible(FrameWeight(scenes::AfterimageWeight, elapsed));
  // Flush point: the display reads VisibleFrame.
  engine::FinishPainting();
  display.Present(scenes::ShowTime, VisibleFrame.data(),
                  BuildPaletteRamp(scenes::PaletteScale, scenes::PaletteOffset));
  // The last frame is still blended and presented; only then is the caller told to stop.
  return !lastFrame;
}

}  // namespace hm::shell
