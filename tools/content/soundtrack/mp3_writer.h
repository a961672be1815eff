// MP3 encoding of the soundtrack with LAME: 44.1 kHz stereo at a constant 160 kbit/s,
// with the LAME/Info tag written into the first frame so that players skip the
// encoder's delay and padding and the music starts exactly with the show.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct lame_global_struct;

namespace hm::content::sound {

class Mp3Writer {
 public:
  Mp3Writer() = default;
  Mp3Writer(const Mp3Writer&) = delete;
  Mp3Writer& operator=(const Mp3Writer&) = delete;
  ~Mp3Writer();

  // Each returns an error line, or an empty string when all went well.
  std::string Open(const std::filesystem::path& file);
  // Encodes `frames` interleaved stereo frames, samples in -1..1.
  std::string Write(const float* interleaved, int frames);
  // Flushes the encoder, puts the final tag into the first frame and closes the file.
  std::string Finish();

 private:
  lame_global_struct* encoder_ = nullptr;
  std::FILE* file_ = nullptr;
  std::vector<unsigned char> buffer_;
  std::string WriteBuffer(int bytes);
};

}  // namespace hm::content::sound
