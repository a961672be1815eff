// What the show needs of a music player: play an MP3 held in memory once, from a given
// point, on its own while frames are drawn; pause, resume and move it with the show clock;
// say where it is; stop at shutdown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace hm::platform {

class Music {
 public:
  virtual ~Music() = default;
  // Starts playback of the MP3 in data[0..size) at startMs. The bytes stay untouched and
  // alive until Stop. A stream that cannot be decoded plays silence.
  virtual void Play(const uint8_t* data, size_t size, int32_t startMs) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Moves playback to ms, starting the stream again if it had played to its end; a paused
  // stream stays paused.
  virtual void Seek(double ms) = 0;
  // Where playback is, ms into the stream; none without a stream or when the decoder
  // cannot tell.
  virtual std::optional<double> PositionMs() const = 0;
  virtual void Stop() = 0;
};

}  // namespace hm::platform
