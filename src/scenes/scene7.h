// Scene 7's timing, for tests and the finale's checks.
#pragma once

#include <cstdint>

namespace hm::scenes {

inline constexpr int Scene7Segments = 18;  // copies of the segment along the row

// Whether t (ms into the slot) lies in one of the sixteen 340-341 ms windows at the start
// of each bar, in which every segment jumps sideways by a new random amount each frame.
bool Scene7Jumping(int32_t t);

}  // namespace hm::scenes
