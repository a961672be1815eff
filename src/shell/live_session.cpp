// The live keys for authoring (pause, seek, overlay, screenshot) and the overlay's text.
#include "shell/live_session.h"

#include "common/extended.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "scenes/show_state.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace hm::shell {
namespace {

constexpr char PauseKey = ' ';

// The values go to snprintf as they are, so their types must match the format; callers cast
// int32_t to int for %d. Text beyond 95 characters is cut, but the line break is added afterwards
// and so is kept.
template <typename... Values>
std::string Line(const char* format, Values... values) {
  char line[96];
  std::snprintf(line, sizeof line, format, values...);
  return std::string(line) + '\n';
}

std::string SlotLine(int32_t showTime) {
  const std::optional<SceneCall> call = FindSlot(showTime);
  if (!call) return "after the show\n";
  return Line("slot %d  scene %c  t %d ms", call->slot, SlotScene(call->slot), static_cast<int>(call->t));
}

// Bar and beat, both counted from 1, of a time in the show.
std::string BarLine(int32_t showTime) {
  // A beat lasts 2723.125 / 4 = 680.78125 ms. Times before 0 count as 0 and read as bar 1.1.
  const common::Extended beats = std::max(0, showTime) / (BarMs / 4);
  const auto beat = static_cast<int32_t>(beats);
  // ShowTime 5000 is 7.34 beats in, so beat is 7 and the line says bar 2.4.
  return Line("ShowTime %d ms  bar %d.%d", static_cast<int>(showTime), beat / 4 + 1, beat % 4 + 1);
}

std::string MusicLine(const std::optional<double>& aheadMs) {
  if (!aheadMs) return "music: no position\n";
  // The sign is printed in both directions: plus when the music is ahead of the show clock, minus
  // when it is behind.
  return Line("music %+ld ms", std::lround(*aheadMs));
}

}  // namespace

std::string FormatOverlay(const OverlayFacts& facts) {
  return SlotLine(facts.showTime) + BarLine(facts.showTime) +
         Line("frame %.1f ms  drawn in %.1f ms on %d threads", facts.frameMs, facts.drawMs, facts.threads) +
         Line("weight %d  used %d", static_cast<int>(facts.afterimageWeight),
              static_cast<int>(FrameWeight(facts.afterimageWeight, facts.frameMs))) +
         Line("palette scale %.3f  offset %.2f", facts.paletteScale, facts.paletteOffset) +
         MusicLine(facts.musicAheadMs) + (facts.paused ? "paused\n" : "");
}

double OneBarFrom(double showTimeMs, int direction) {
  // Direction is -1 or 1. One bar back from 1000 ms would be -1723.125, so it stops at 0; forward
  // it stops at ShowLength.
  return std::clamp(static_cast<double>(showTimeMs + direction * BarMs), 0.0, static_cast<double>(ShowLength));
}

LiveSession::LiveSession(platform::Display& screen, platform::Music& music, LiveClock& clock,
                         platform::Display* screenshots)
    : screen_(screen), music_(music), clock_(clock), screenshots_(screenshots) {}

void LiveSession::Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) {
  // The overlay text is handed over before each picture, so F3 takes effect at the next present,
  // held frames included.
  screen_.ShowOverlay(overlayShown_ ? FormatOverlay(CurrentFacts()) : "");
  screen_.Present(showTime, frame, palette);
}

OverlayFacts LiveSession::CurrentFacts() const {
  OverlayFacts facts;
  facts.showTime = scenes::ShowTime;
  facts.drawMs = clock_.LastDrawMs();
  facts.threads = engine::PaintingThreads();
  facts.frameMs = clock_.LastFrameMs();
  facts.afterimageWeight = scenes::AfterimageWeight;
  facts.paletteScale = scenes::PaletteScale;
  facts.paletteOffset = scenes::PaletteOffset;
  // Without a music position the field stays empty, which the overlay tells apart from a lead of
  // 0.
  if (const std::optional<double> music = music_.PositionMs()) facts.musicAheadMs = *music - clock_.ShowMsNow();
  facts.paused = clock_.Paused();
  return facts;
}

bool LiveSession::HandlePendingEvents() {
  // The shell:: prefix is needed because this method's name hides the free function. Each key
  // comes back through HandleLiveKey.
  return shell::HandlePendingEvents(screen_, [this](char key) { return HandleLiveKey(key); });
}

bool LiveSession::HandleLiveKey(char key) {
  switch (key) {
    case PauseKey: TogglePause(); break;
    case platform::KeyLeft: SeekOneBar(-1); break;
    case platform::KeyRight: SeekOneBar(1); break;
    case platform::KeyF3: overlayShown_ = !overlayShown_; break;
    case platform::KeyF12: TakeScreenshot(); break;
    // Only keys passed on to HandleKey can end the show; the live keys above all return false.
    default: return HandleKey(key);
  }
  return false;
}

void LiveSession::TogglePause() { SetPaused(!clock_.Paused()); }

void LiveSession::SetPaused(bool paused) {
  // Asking for the state already held does nothing, so the clock and the music are switched
  // together and only on a change.
  if (paused == clock_.Paused()) return;
  if (paused) {
    clock_.Pause();
    music_.Pause();
  } else {
    clock_.Resume();
    music_.Resume();
  }
}

void LiveSession::SeekOneBar(int direction) {
  // The target is worked out once from the show clock and given to both, so a seek also brings
  // music that had drifted back to the show's time.
  const double target = OneBarFrom(clock_.ShowMsNow(), direction);
  clock_.Seek(target);
  music_.Seek(target);
  // A paused show would keep its old picture, so one frame is asked for at the new time; a running
  // show needs no request.
  stepRequested_ = clock_.Paused();
}

void LiveSession::TakeScreenshot() {
  if (screenshots_ == nullptr) return;
  // Takes the blended picture straight from VisibleFrame and rebuilds its palette from the scene's
  // current scale and offset. It does not pass through Present, so no overlay text is sent with
  // it.
  screenshots_->Present(scenes::ShowTime, engine::VisibleFrame.data(),
                        BuildPaletteRamp(scenes::PaletteScale, scenes::PaletteOffset));
}

// Reads and clears the request in one go, so each seek during a pause yields a single step.
bool LiveSession::TakeStepRequest() { return std::exchange(stepRequested_, false); }

void LiveSession::PresentHeldFrame() {
  // Goes through this class's own Present, so the overlay is refreshed during a pause as well.
  Present(scenes::ShowTime, engine::VisibleFrame.data(), BuildPaletteRamp(scenes::PaletteScale, scenes::PaletteOffset));
}

void LiveSession::JumpTo(double showMs) {
  // SeekOneBar moves only the clock and the music; a jump also resets the show's state, so that
  // nothing from the moment left behind carries over.
  ResetToShowStart();
  clock_.Seek(showMs);
  music_.Seek(showMs);
  stepRequested_ = clock_.Paused();
}

}  // namespace hm::shell
