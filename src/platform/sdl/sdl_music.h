// The SDL2_mixer music player: the MP3 decoded straight from its memory buffer.
#pragma once

#include "platform/music.h"

typedef struct _Mix_Music Mix_Music;

namespace hm::platform {

class SdlMusic : public Music {
 public:
  SdlMusic() = default;
  ~SdlMusic() override;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  // Opens the default output at 44.1 kHz and plays the stream once from startMs. Without a
  // sound device the show goes on silently, with one warning.
  void Play(const uint8_t* data, size_t size, int32_t startMs) override;
  void Pause() override;
  void Resume() override;
  void Seek(double ms) override;
  // The decoder's position (SDL2_mixer 2.6): ahead of what is heard by the output buffers.
  std::optional<double> PositionMs() const override;
  void Stop() override;

 private:
  bool audioOpen_ = false;
  Mix_Music* music_ = nullptr;
};

}  // namespace hm::platform
