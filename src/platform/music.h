// What the show needs of a music player: play an MP3 held in memory once, from a given
// point, on its own while frames are drawn; stop at shutdown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hm::platform {

class Music {
 public:
  virtual ~Music() = default;
  // Starts playback of the MP3 in data[0..size) at startMs. The bytes stay untouched and
  // alive until Stop. A stream that cannot be decoded plays silence.
  virtual void Play(const uint8_t* data, size_t size, int32_t startMs) = 0;
  virtual void Stop() = 0;
};

}  // namespace hm::platform
