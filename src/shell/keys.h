// Keys typed during the show: Esc ends it; the camera keys move and turn the show camera
// and log its pose, an aid for writing camera paths.
#pragma once

#include <functional>
#include <string>

#include "platform/display.h"

namespace hm::shell {

inline constexpr char EscapeKey = platform::KeyEscape;
inline constexpr const char* CameraLogName = "camera.txt";  // in the working directory

// Handles one typed character between frames (exact match: upper case does nothing).
// Returns true when it ends the show (Esc).
//   s, d   move step := 55, 5              z, a  CamY +/- step
//   7, 9   CamRotZ +/- pi/32               i, k  forward / back along the heading CamRotY
//   l, j   right / left across it          u     append the pose line to camera.txt,
//                                                only if that file already exists
bool HandleKey(char key);

// The pose line that u appends: CamX CamY CamZ with 4 decimals, CamRotX CamRotY CamRotZ
// with 6, separated by single spaces, ending in CR LF.
std::string CameraLogLine();

// value in fixed point with exactly `decimals` digits after the point, the last one
// rounded half away from zero, and a minus sign for any negative value, even one that
// rounds to zero ("-0.0000").
std::string FormatFixed(float value, int decimals);

// Handles what was typed or clicked since the last look, each key through handleKey (which
// returns true when the key ends the show). False once the show must end (such a key, or
// the window was closed).
using KeyHandler = std::function<bool(char key)>;
bool HandlePendingEvents(platform::Display& display, const KeyHandler& handleKey = HandleKey);

}  // namespace hm::shell
