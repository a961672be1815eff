// The show's timeline: ten slots, each owned by one scene frame procedure.
#pragma once

#include <cstdint>
#include <optional>

namespace hm::shell {

inline constexpr int32_t ShowLength = 392130;  // ms; a frame at this time or later ends the show
inline constexpr int SlotCount = 10;

struct SceneCall {
  int slot;   // 0..9, in playing order
  int32_t t;  // ms since the slot began
};

// The slot that holds showTime, and the time within it; none from ShowLength on.
// The first slot has no lower bound.
std::optional<SceneCall> FindSlot(int32_t showTime);

// Calls the frame procedure of the slot that holds showTime, if any.
void DispatchScene(int32_t showTime);

// True from the first frame past the last slot: that frame still completes and is shown.
inline bool IsShowOver(int32_t showTime) { return showTime > ShowLength - 1; }

// Start of each slot in ms (slot 0 starts at 0 but accepts earlier times).
int32_t SlotStart(int slot);

// The name of the scene that plays in a slot: '0', '1', '4', '2', '7', '8', 'a', '9', 'b', 'c'.
char SlotScene(int slot);

}  // namespace hm::shell
