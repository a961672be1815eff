// The offline run's frame count, against the frames an offline run presents.
#include <gtest/gtest.h>

#include "engine/frame_buffers.h"
#include "platform/null_platform.h"
#include "scenes/show_state.h"
#include "shell/show_runner.h"

namespace hm::shell {
namespace {

TEST(OfflineRun, FrameCountIsTheFramesTheRunPresents) {
  struct Case {
    OfflineRange range;
    int32_t frames;
  };
  const Case cases[] = {
      {{0, 400}, 11},
      {{43600, 45560}, 50},  // two seconds
      {{43600, 45599}, 50},  // --to need not be a frame's time
      {{1000, 1000}, 1},
      {{392000, std::nullopt}, 5},  // ends with the first frame past the show: 392160
      {{392129, std::nullopt}, 2},
      {{392130, std::nullopt}, 1},
      {{392000, 392100}, 3},
  };
  for (const Case& c : cases) {
    engine::ResetFrameBuffers();
    scenes::ResetShowState();
    platform::NullDisplay display;
    OfflineClock clock(c.range.fromMs);
    RenderOfflineRange(clock, display, c.range);
    EXPECT_EQ(display.presentedTimes.size(), static_cast<size_t>(c.frames)) << c.range.fromMs;
    EXPECT_EQ(OfflineFrameCount(c.range), c.frames) << c.range.fromMs;
  }
  scenes::ResetShowState();
  EXPECT_EQ(OfflineFrameCount({0, std::nullopt}), 9805);
}

}  // namespace
}  // namespace hm::shell
