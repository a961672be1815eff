// The browser's music: the page's Web Audio player (web/hollowmere-page.js) decodes the MP3 with
// decodeAudioData and plays it from the given point; pause, seek and position go to it.
#pragma once

#include "platform/music.h"

namespace hm::platform {

class WebMusic : public Music {
 public:
  void Play(const uint8_t* data, size_t size, int32_t startMs) override;
  void Pause() override;
  void Resume() override;
  void Seek(double ms) override;
  std::optional<double> PositionMs() const override;
  void Stop() override;
};

}  // namespace hm::platform
