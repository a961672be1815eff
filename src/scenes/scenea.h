// Scene a's row of segments, for tests.
#pragma once

#include <cstdint>

namespace hm::scenes {

inline constexpr int SceneASegments = 16;  // segments in the row

// c = 15 t div T: 0 at the start, one step every 2904.67 ms, 14 at the end.
int32_t SceneANearestSegment(int32_t t);

// Whether segment i is drawn at t: the segments c - 2 .. c + 2 that exist.
bool SceneASegmentDrawn(int i, int32_t t);

}  // namespace hm::scenes
