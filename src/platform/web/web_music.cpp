// The browser's music: calls into the page's Web Audio player.
#include "platform/web/web_music.h"

#include <emscripten.h>

namespace hm::platform {
namespace {

// slice copies the bytes out of the program's memory, so the page can decode them after this call
// returns, and decodeAudioData can take over the copy's buffer.
EM_JS(void, PageMusicPlay, (const uint8_t* data, size_t size, int32_t startMs), {
  Module.page.music.play(HEAPU8.slice(data, data + size), startMs);
});
EM_JS(void, PageMusicPause, (), { Module.page.music.pause(); });
EM_JS(void, PageMusicResume, (), { Module.page.music.resume(); });
// Milliseconds go through unchanged; any conversion to seconds is left to the page.
EM_JS(void, PageMusicSeek, (double ms), { Module.page.music.seek(ms); });
EM_JS(double, PageMusicPosition, (), { return Module.page.music.positionMs(); });  // < 0: none
EM_JS(void, PageMusicStop, (), { Module.page.music.stop(); });

}  // namespace

void WebMusic::Play(const uint8_t* data, size_t size, int32_t startMs) { PageMusicPlay(data, size, startMs); }
void WebMusic::Pause() { PageMusicPause(); }
void WebMusic::Resume() { PageMusicResume(); }
void WebMusic::Seek(double ms) { PageMusicSeek(ms); }

std::optional<double> WebMusic::PositionMs() const {
  const double ms = PageMusicPosition();
  // Only a negative answer means no position: -1 gives nullopt, while 0 is a real position, the
  // very start.
  if (ms < 0) return std::nullopt;
  return ms;
}

void WebMusic::Stop() { PageMusicStop(); }

}  // namespace hm::platform
