// The finale's cuts, for tests.
#pragma once

#include <cstdint>

namespace hm::scenes {

// Which scene a moment of the finale replays, and at what time of that scene's slot.
struct FinalePiece {
  int scene;           // 0..4: scenes 1, 2, b, 7, 8 in turn, from piece (22 t div T) mod 5
  int32_t replayTime;  // t div 4 + 7261: ms into the replayed scene's slot, 7261..18153
};
FinalePiece SceneCPiece(int32_t t);

}  // namespace hm::scenes
