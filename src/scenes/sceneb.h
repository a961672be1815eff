// Scene b's file of gliding copies, for tests.
#pragma once

#include <array>
#include <cstdint>

namespace hm::scenes {

inline constexpr int SceneBMaxGliders = 10;

// How far each gliding copy is moved along +x at t (ms into the slot), in drawing order:
// none before 21785; then one copy more every 900 ms up to ten, 300 apart, all moving one
// unit every 3 ms, the newest at the smallest offset.
struct GliderFile {
  int count = 0;                                 // copies drawn, 0..10
  std::array<float, SceneBMaxGliders> offset{};  // world units along +x, copies 0..count-1
};
GliderFile SceneBGliders(int32_t t);

}  // namespace hm::scenes
