// One frame of the show: the scene that owns the moment draws into the WorkBuffer, the
// frame is held to 40 ms, the WorkBuffer is blended into VisibleFrame with the afterimage,
// the grey palette ramp is built and the picture is presented.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "shell/show_clock.h"

namespace hm::shell {

// The afterimage weight of a frame that took elapsedMs: the weight itself for 40 ms or
// less, else Round(weight * 0.04 / (elapsedMs / 1000)), so a slow frame keeps
// proportionally less of the old picture.
int32_t FrameWeight(int32_t afterimageWeight, double elapsedMs);

// VisibleFrame rows 64..415 := ((1024 - w) * work + w * old) >> 10, for w in 0..1024.
void BlendWorkIntoVisible(int32_t w);

// The grey ramp: entry i is Round(i * scale + offset) clamped to 0..255 (a NaN gives 0),
// the level held as a single before rounding; flags 0.
platform::Palette BuildPaletteRamp(float scale, float offset);

// Makes one frame and presents it. Returns false when this was the show's last frame.
bool Render(ShowClock& clock, platform::Display& display);

// Render in its two halves, for a caller that waits between them (the live show's steps):
// DrawFrame starts the frame and lets its scene draw; FinishFrame holds it to 40 ms, blends,
// builds the palette and presents, and returns false after the show's last frame.
void DrawFrame(ShowClock& clock);
bool FinishFrame(ShowClock& clock, platform::Display& display);

}  // namespace hm::shell
