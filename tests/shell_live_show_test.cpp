// The live show's steps with the null platform and a hand-moved clock: the loading screen
// held 7 s with the music started only after it, Esc during the hold, frames asked to
// wait out their 40 ms, and the page's seek and pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/catalogue.h"
#include "loader_test_support.h"
#include "platform/null_platform.h"
#include "shell/live_show.h"

namespace hm::shell {
namespace {

using test_files::TempFolder;

class LiveShowSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(folder.Path());
    folder.Write("data/qenn_hollow.mp3", std::string(1000, 'm'));
  }
  void TearDown() override {
    std::filesystem::current_path(startFolder);
    assets::ClearCatalogueBuffers();
  }
  // Steps until the show is over or has asked for `steps` steps, moving the clock by each
  // wait; returns the waits asked for.
  std::vector<double> Run(LiveShow& show, int steps) {
    std::vector<double> waits;
    for (int i = 0; i < steps; ++i) {
      const std::optional<double> wait = show.Step();
      if (!wait) break;
      waits.push_back(*wait);
      nowMs += std::max(*wait, 0.0);
    }
    return waits;
  }
  // One frame: its drawing, then its present once the clock has passed the frame's 40 ms
  // (the hold's last 2 ms are spun on the clock, which moves only between steps here).
  void DrawAndPresent(LiveShow& show) {
    Run(show, 1);
    nowMs += 2;
    Run(show, 1);
  }
  TimeSource Source() {
    return [this] { return nowMs; };
  }

  std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder folder{"live-show"};
  test_files::CapturedWarnings warnings;
  platform::NullDisplay display;
  platform::NullMusic music;
  double nowMs = 100;
};

TEST_F(LiveShowSteps, HoldsTheLoadingScreenSevenSecondsThenStartsTheMusicAndPacesFrames) {
  LiveShow show(display, music, {1234, false, nullptr}, Source());
  const std::vector<double> hold = Run(show, 701);  // start-up and 700 polls of 10 ms
  EXPECT_EQ(display.presentedTimes.size(), 2u);       // the loading screen, twice
  EXPECT_EQ(music.playCount, 0);
  Run(show, 1);
  EXPECT_EQ(music.playCount, 1);
  EXPECT_EQ(music.playedFromMs, 1234);
  // A frame drawn in no time asks to sleep 38 ms before the spin that ends its 40.
  const std::vector<double> frame = Run(show, 1);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_DOUBLE_EQ(frame[0], 38.0);
}

TEST_F(LiveShowSteps, EscDuringTheHoldEndsTheShowBeforeItsMusicStarts) {
  display.queuedEvents.keyCount = 1;
  display.queuedEvents.keys[0] = platform::KeyEscape;
  LiveShow show(display, music, {}, Source());
  EXPECT_EQ(Run(show, 10).size(), 1u);  // start-up only
  EXPECT_EQ(music.playCount, 0);
  EXPECT_TRUE(music.stopped);
}

// The page's seek: during the hold it moves where the show starts; during the show it
// waits for the next frame, which is then drawn at the new time (paused or not) with the
// music moved there too; the show time reads the new time at once.
TEST_F(LiveShowSteps, ASeekMovesTheStartDuringTheHoldAndTheNextFrameDuringTheShow) {
  LiveShow show(display, music, {}, Source());
  Run(show, 1);
  show.SeekTo(5000);
  EXPECT_FALSE(show.ShowMsNow().has_value());
  Run(show, 701);
  EXPECT_EQ(music.playedFromMs, 5000);
  DrawAndPresent(show);
  EXPECT_EQ(display.presentedTimes.back(), 5000);

  show.SetPaused(true);
  EXPECT_TRUE(show.Paused());
  EXPECT_TRUE(music.paused);
  show.SeekTo(15000);
  EXPECT_EQ(show.ShowMsNow(), 15000.0);
  EXPECT_TRUE(music.seekedToMs.empty());
  DrawAndPresent(show);
  EXPECT_EQ(music.seekedToMs, std::vector<double>{15000.0});
  EXPECT_EQ(display.presentedTimes.back(), 15000);
  EXPECT_EQ(show.ShowMsNow(), 15000.0);  // still paused there
  show.SetPaused(false);
  EXPECT_FALSE(music.paused);
}

}  // namespace
}  // namespace hm::shell
