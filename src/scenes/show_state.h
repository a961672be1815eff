// The show state that the scenes, the frame loop and the keys share: the frame parameters,
// the show clock and the show camera.
#pragma once

#include <cstdint>

namespace hm::scenes {

// Frame parameters, set by the scenes and applied by the frame loop after each scene returns.
extern int32_t AfterimageWeight;  // 0..1024: share, in 1024ths, the old picture keeps in a 40 ms frame
extern float PaletteScale;        // slope of the grey palette ramp
extern float PaletteOffset;       // offset of the grey palette ramp, in colour levels

// The show clock of the current frame, ms since the show started.
extern int32_t ShowTime;

// The show camera: path-flying scenes sample into it; the camera keys move it.
extern float CamX, CamY, CamZ;           // world units
extern float CamRotX, CamRotY, CamRotZ;  // radians
extern int32_t CamStep;                  // step of the camera move keys, world units

// Puts every value above back to its program-start value.
void ResetShowState();

}  // namespace hm::scenes
