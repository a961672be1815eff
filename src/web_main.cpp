// The browser program's entry points, called by the page's script (web/hollowmere-page.js):
// how many threads paint, and once it has written the show's files into /show, the live
// show one step at a time with the control bar's seek and pause, the offline frames that
// end with one frame drawn on the page, the benchmark's table, and the whole show's frame
// digest.
#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "platform/web/web_display.h"
#include "platform/web/web_music.h"
#include "shell/bench.h"
#include "shell/live_show.h"
#include "shell/show_digest.h"
#include "shell/show_runner.h"

using namespace hm;

namespace {

constexpr const char* ShowFolder = "/show";  // where the page writes the show's files

platform::WebDisplay Screen;
platform::WebMusic Music;
std::unique_ptr<shell::LiveShow> Live;

// Keeps the last frame an offline run presents, with its palette.
class LastFrame : public platform::Display {
 public:
  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override {
    time = showTime;
    std::copy(frame, frame + engine::FramePixels, pixels.begin());
    this->palette = palette;
  }
  platform::InputEvents PumpEvents() override { return {}; }

  int32_t time = -1;
  std::array<uint8_t, engine::FramePixels> pixels{};
  platform::Palette palette{};
};

shell::OfflineRange Range(int32_t fromMs, int32_t toMs) {
  shell::OfflineRange range{fromMs, std::nullopt};
  if (toMs >= 0) range.toMs = toMs;
  return range;
}

void EnterShowFolder() { chdir(ShowFolder); }

}  // namespace

extern "C" {

// Paints with `threads` threads from now on, at most what this build has workers for
// (HOLLOWMERE_WEB_MAX_THREADS: 1 in the single-thread build). Returns the number used.
EMSCRIPTEN_KEEPALIVE int32_t hm_set_threads(int32_t threads) {
  engine::SetPaintingThreads(std::clamp(threads, 1, HOLLOWMERE_WEB_MAX_THREADS));
  return engine::PaintingThreads();
}

// Starts the live show at startMs (the loading screen first).
EMSCRIPTEN_KEEPALIVE void hm_live_start(int32_t startMs) {
  EnterShowFolder();
  Live.reset();
  Live = std::make_unique<shell::LiveShow>(Screen, Music, shell::LiveOptions{startMs, false, nullptr});
}

// Does the live show's next step. Returns the ms to wait before the next, or -1 once the
// show is over (it ended, or Esc was pressed).
EMSCRIPTEN_KEEPALIVE double hm_live_step() {
  if (!Live) return -1;
  const std::optional<double> waitMs = Live->Step();
  if (waitMs) return std::max(*waitMs, 0.0);
  Live.reset();
  return -1;
}

// The page's controls over the live show (see LiveShow): a seek, pause and resume, and
// the show time (-1 before the show's first frame) and pause for the control bar.
EMSCRIPTEN_KEEPALIVE void hm_live_seek(double showMs) {
  if (Live) Live->SeekTo(showMs);
}

EMSCRIPTEN_KEEPALIVE void hm_live_set_paused(int paused) {
  if (Live) Live->SetPaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE int hm_live_paused() { return Live && Live->Paused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double hm_live_time() {
  const std::optional<double> ms = Live ? Live->ShowMsNow() : std::nullopt;
  return ms.value_or(-1);
}

// Renders fromMs..toMs (toMs < 0: to the show's end) as --frames does, and presents the
// last frame. Returns its show time, or -1 when the range holds no frame.
EMSCRIPTEN_KEEPALIVE int32_t hm_render_frames(int32_t fromMs, int32_t toMs) {
  EnterShowFolder();
  LastFrame last;
  shell::RunOffline(last, Range(fromMs, toMs));
  if (last.time >= 0) Screen.Present(last.time, last.pixels.data(), last.palette);
  return last.time;
}

// Runs --bench over fromMs..toMs and returns its table (also printed on the console).
EMSCRIPTEN_KEEPALIVE const char* hm_bench(int32_t fromMs, int32_t toMs) {
  EnterShowFolder();
  static std::string table;
  table = shell::FormatBenchTable(shell::RunBench(Range(fromMs, toMs)));
  std::fputs(table.c_str(), stdout);
  return table.c_str();
}

// Renders the whole show offline and returns its frame digest, the lines of
// tests/data/show_digests.txt (see shell/show_digest.h).
EMSCRIPTEN_KEEPALIVE const char* hm_show_digests() {
  EnterShowFolder();
  static std::string lines;
  shell::SlotDigests digests;
  shell::RunOffline(digests, {});
  lines = digests.Lines();
  return lines.c_str();
}

}  // extern "C"
