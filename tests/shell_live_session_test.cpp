// The live authoring controls without a window: the show clock's pause, resume and seek on
// a hand-moved time source; the keys that drive them with the music; the overlay's text;
// and a second run of the show, after the reset a loop does, giving the first run's frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/frame_buffers.h"
#include "platform/null_platform.h"
#include "scenes/random.h"
#include "scenes/show_state.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/live_session.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace hm::shell {
namespace {

// A time source that moves only when the test says so.
struct HandClock {
  double nowMs = 5000;
  TimeSource Source() {
    // The lambda keeps a pointer to this HandClock, so the object must stay in place and outlive
    // every clock built on its source.
    return [this] { return nowMs; };
  }
};

TEST(LiveClockControls, PauseResumeAndSeekMoveTheShowTimeAsSaid) {
  HandClock hand;
  // The source reads 5000 here but the show starts at 1000: only the time passed since
  // construction counts, so 250 ms later the clock must say 1250.
  LiveClock clock(1000, hand.Source());
  struct Step {
    const char* what;
    void (*act)(LiveClock&);
    double advanceMs;
    int32_t showTime;
  };
  // The steps share one clock, so their order matters. The seek to 20000.5 reads as 20000 because
  // the fraction is dropped; after the resume, 40 ms more make 20040.5, read as 20040.
  const Step steps[] = {
      {"runs with the source", [](LiveClock&) {}, 250, 1250},
      {"stands still while paused", [](LiveClock& c) { c.Pause(); }, 4000, 1250},
      {"a second pause changes nothing", [](LiveClock& c) { c.Pause(); }, 10, 1250},
      {"seeks while paused, stays paused", [](LiveClock& c) { c.Seek(20000.5); }, 300, 20000},
      {"resumes from where it stood", [](LiveClock& c) { c.Resume(); }, 40, 20040},
      {"seeks while running", [](LiveClock& c) { c.Seek(100); }, 60, 160},
  };
  for (const Step& step : steps) {
    // The action comes before the time advances, so the expected value shows how the clock runs
    // after it.
    step.act(clock);
    hand.nowMs += step.advanceMs;
    EXPECT_EQ(clock.ShowTimeNow(), step.showTime) << step.what;
  }
  EXPECT_EQ(clock.BeginFrame(), 160);
}

TEST(LiveClockControls, OneBarStepsStayInsideTheShow) {
  // One bar is 2723.125 ms. A step back from 2000 would land at -723.125 and is held at 0; a step
  // on from 100 ms before the end is held at ShowLength.
  EXPECT_DOUBLE_EQ(OneBarFrom(1000, 1), 3723.125);
  EXPECT_DOUBLE_EQ(OneBarFrom(3723.125, -1), 1000);
  EXPECT_DOUBLE_EQ(OneBarFrom(2000, -1), 0);
  EXPECT_DOUBLE_EQ(OneBarFrom(ShowLength - 100, 1), ShowLength);
}

// Keys go into the null display's queue, the session takes them from there, and their effects are
// read from the clock and the null music. The session is declared last because it is built from
// the members above it, which must also outlive it.
class LiveKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::ResetShowState();
    engine::ResetFrameBuffers();
  }
  void TearDown() override { scenes::ResetShowState(); }
  // Presses the keys in order; returns whether one of them ended the show.
  bool Press(std::initializer_list<char> keys) {
    for (const char key : keys) display.queuedEvents.keys[display.queuedEvents.keyCount++] = key;
    // HandlePendingEvents returns false when the show is to end, hence the negation.
    return !session.HandlePendingEvents();
  }

  HandClock hand;
  LiveClock clock{10000, hand.Source()};
  platform::NullDisplay display;
  platform::NullMusic music;
  platform::NullDisplay screenshots;
  LiveSession session{display, music, clock, &screenshots};
};

TEST_F(LiveKeys, SpacePausesAndResumesTheClockAndTheMusicTogether) {
  EXPECT_FALSE(Press({' '}));
  EXPECT_TRUE(session.Paused());
  EXPECT_TRUE(music.paused);
  hand.nowMs += 3000;
  EXPECT_EQ(clock.ShowTimeNow(), 10000);
  EXPECT_FALSE(Press({' '}));
  EXPECT_FALSE(session.Paused());
  EXPECT_FALSE(music.paused);
}

TEST_F(LiveKeys, ArrowsMoveTheClockAndTheMusicOneBar) {
  EXPECT_FALSE(Press({platform::KeyRight, platform::KeyRight}));
  // 10000 + 2 x 2723.125 = 15446.25. The clock reports whole milliseconds, while the music is
  // given the unrounded time.
  EXPECT_EQ(clock.ShowTimeNow(), 15446);
  EXPECT_FALSE(Press({platform::KeyLeft}));
  EXPECT_EQ(clock.ShowTimeNow(), 12723);
  // Exactly three seeks also shows that handling the events empties the queue; otherwise the
  // second Press would repeat the first two.
  EXPECT_EQ(music.seekedToMs, (std::vector<double>{12723.125, 15446.25, 12723.125}));
  EXPECT_FALSE(session.TakeStepRequest());
}

TEST_F(LiveKeys, ASeekWhilePausedAsksForOneFrameAtTheNewTime) {
  Press({' ', platform::KeyLeft});
  // 10000 - 2723.125 = 7276.875, cut to 7276 and not rounded up.
  EXPECT_EQ(clock.ShowTimeNow(), 7276);
  EXPECT_TRUE(session.TakeStepRequest());
  // Taking the request clears it, so one seek gives one frame and not a redraw on every pass.
  EXPECT_FALSE(session.TakeStepRequest());
}

TEST_F(LiveKeys, F3ShowsTheOverlayOverThePresentsOnly) {
  engine::VisibleFrame.fill(7);
  const auto before = engine::VisibleFrame;
  Press({platform::KeyF3});
  session.PresentHeldFrame();
  EXPECT_NE(display.overlay.find("ShowTime"), std::string::npos);
  // The overlay reaches the display as text beside the frame; drawn into VisibleFrame, it would
  // leak into later frames that read it.
  EXPECT_EQ(engine::VisibleFrame, before);
  Press({platform::KeyF3});
  session.PresentHeldFrame();
  EXPECT_EQ(display.overlay, "");
}

TEST_F(LiveKeys, F12HandsTheFrameToTheScreenshotsAndEscEnds) {
  scenes::ShowTime = 4321;
  scenes::PaletteScale = 2.0f;
  EXPECT_FALSE(Press({platform::KeyF12}));
  ASSERT_EQ(screenshots.presentedTimes, std::vector<int32_t>{4321});
  // 200 is 100 times the scale of 2: the screenshot gets the palette after scaling.
  EXPECT_EQ(screenshots.lastPalette[100].red, 200);
  // Keys are handled in order, so the "z" before Escape still moves the camera.
  EXPECT_TRUE(Press({'z', EscapeKey}));
  EXPECT_EQ(scenes::CamY, 10.0f);  // the camera keys still work
}

TEST(LiveOverlay, NamesTheSlotTheBarAndTheBeat) {
  struct Case {
    int32_t showTime;
    const char* expected;
  };
  // A beat is a quarter of a bar, about 680.8 ms. 50000 ms is 18.36 bars, so bar 19, and 0.36 of a
  // bar falls in beat 2. 261420 is exactly 96 bars and so opens bar 97.
  const Case cases[] = {
      {0, "slot 0  scene 0  t 0 ms\nShowTime 0 ms  bar 1.1\n"},
      {2723, "ShowTime 2723 ms  bar 1.4\n"},
      {2724, "ShowTime 2724 ms  bar 2.1\n"},
      {50000, "slot 2  scene 4  t 6430 ms\nShowTime 50000 ms  bar 19.2\n"},
      {261420, "slot 7  scene 9  t 0 ms\nShowTime 261420 ms  bar 97.1\n"},
      {392130, "after the show\n"},
  };
  for (const Case& c : cases) {
    OverlayFacts facts;
    facts.showTime = c.showTime;
    EXPECT_NE(FormatOverlay(facts).find(c.expected), std::string::npos) << FormatOverlay(facts);
  }
}

TEST(LiveOverlay, FrameWeightPaletteAndMusic) {
  OverlayFacts facts;
  facts.frameMs = 80;
  facts.drawMs = 12.34;
  facts.afterimageWeight = 750;
  facts.paletteScale = 5;
  facts.paletteOffset = -510;
  // A small negative lead must round to "+0", not "-0".
  facts.musicAheadMs = -0.4;
  facts.paused = true;
  const std::string text = FormatOverlay(facts);
  for (const char* line : {"frame 80.0 ms  drawn in 12.3 ms on 1 threads\n", "weight 750  used 375\n",
                           "palette scale 5.000  offset -510.00\n", "music +0 ms\n", "paused\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
  // An empty optional means the position is unknown, which must read differently from a lead of
  // zero.
  facts.musicAheadMs.reset();
  EXPECT_NE(FormatOverlay(facts).find("music: no position"), std::string::npos);
}

// Records every presented frame whole.
struct RecordingDisplay : platform::Display {
  struct Frame {
    int32_t showTime;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> colours;  // red, green, blue of each palette entry
    bool operator==(const Frame&) const = default;
  };
  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override {
    std::vector<uint8_t> colours;
    for (const platform::PaletteEntry& entry : palette) colours.insert(colours.end(), {entry.red, entry.green, entry.blue});
    // The pixels are copied because the pointer leads to a buffer that later frames overwrite.
    frames.push_back({showTime, std::vector<uint8_t>(frame, frame + engine::FramePixels), colours});
  }
  platform::InputEvents PumpEvents() override { return {}; }
  std::vector<Frame> frames;
};

// Frames from the opening (random glow), scene 4 (the particle cloud), scene a (the camera
// keys' moves add up there) and the finale, each stretch following the last in one run.
std::vector<RecordingDisplay::Frame> PlayStretches() {
  RecordingDisplay display;
  // Each stretch gets a new clock but no reset, so state left by one stretch carries into the
  // next, as it must in both runs for them to compare.
  for (const int32_t from : {0, 43570, 217850, 348560}) {
    OfflineClock clock(from);
    for (int frame = 0; frame < 4; ++frame) Render(clock, display);
  }
  return display.frames;
}

TEST(ShowLoop, ASecondRunAfterTheResetGivesTheSameFrames) {
  const std::filesystem::path startFolder = std::filesystem::current_path();
  std::filesystem::current_path(HOLLOWMERE_CONTENT_DIR);
  StartShow({});
  const auto first = PlayStretches();
  for (const char key : {'s', 'i', 'z', '7'}) HandleKey(key);  // the viewer moved the camera
  ResetToShowStart();
  const auto second = PlayStretches();
  // Restored before the ASSERT, which leaves the function at once when it fails.
  std::filesystem::current_path(startFolder);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(second[i] == first[i]) << "frame at " << first[i].showTime;
  // Without this, a renderer that gave one constant picture would pass the comparison above.
  EXPECT_NE(first[0].pixels, first[1].pixels);  // the frames do move
}

}  // namespace
}  // namespace hm::shell
