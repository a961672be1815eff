// MP3 encoding with LAME (see mp3_writer.h).
#include "soundtrack/mp3_writer.h"

#include <lame/lame.h>

#include <cerrno>
#include <cstring>

namespace hm::content::sound {

namespace {
// Encodes interleaved float frames into an MP3 file through one LAME encoder. Open must succeed
// first, Write may then follow any number of times, and Finish ends the stream. The object owns
// the encoder and the file, and buffer_ is scratch space for each call's output.
constexpr int kBitrateKbps = 160;
constexpr int kRate = 44100;
// LAME's advice for the output buffer: 1.25 × samples + 7200 bytes.
int BufferBytes(int frames) { return frames + frames / 4 + 7200; }
}  // namespace

// Frees whatever is still held, such as after an Open that failed halfway.
Mp3Writer::~Mp3Writer() {
  if (encoder_) lame_close(encoder_);
  if (file_) std::fclose(file_);
}

std::string Mp3Writer::Open(const std::filesystem::path& file) {
  encoder_ = lame_init();
  if (!encoder_) return "the MP3 encoder could not start";
  lame_set_in_samplerate(encoder_, kRate);
  lame_set_out_samplerate(encoder_, kRate);
  lame_set_num_channels(encoder_, 2);
  lame_set_mode(encoder_, JOINT_STEREO);
  lame_set_VBR(encoder_, vbr_off);
  lame_set_brate(encoder_, kBitrateKbps);
  lame_set_quality(encoder_, 5);  // LAME's standard speed/quality trade-off
  lame_set_bWriteVbrTag(encoder_, 1);  // an Info frame first, filled in by Finish()
  if (lame_init_params(encoder_) < 0) return "the MP3 encoder refused its settings";
  file_ = std::fopen(file.string().c_str(), "wb");
  if (!file_) return std::strerror(errno);
  return {};
}

// LAME reports failure as a negative count. Zero is normal: it holds samples back until a frame is
// full.
std::string Mp3Writer::WriteBuffer(int bytes) {
  if (bytes < 0) return "the MP3 encoder failed (" + std::to_string(bytes) + ")";
  if (bytes > 0 && std::fwrite(buffer_.data(), 1, bytes, file_) != static_cast<size_t>(bytes))
    return std::strerror(errno);
  return {};
}

std::string Mp3Writer::Write(const float* interleaved, int frames) {
  // For 1000 frames this is 1000 + 250 + 7200 = 8450 bytes.
  buffer_.resize(BufferBytes(frames));
  const int bytes = lame_encode_buffer_interleaved_ieee_float(
      encoder_, interleaved, frames, buffer_.data(), static_cast<int>(buffer_.size()));
  return WriteBuffer(bytes);
}

std::string Mp3Writer::Finish() {
  buffer_.resize(BufferBytes(0));
  std::string error = WriteBuffer(lame_encode_flush(encoder_, buffer_.data(),
                                                    static_cast<int>(buffer_.size())));
  if (!error.empty()) return error;
  // The tag replaces the placeholder frame that LAME wrote first.
  unsigned char tag[2880];
  const size_t tagBytes = lame_get_lametag_frame(encoder_, tag, sizeof tag);
  // A result above the buffer's size is the size needed, with nothing copied.
  if (tagBytes == 0 || tagBytes > sizeof tag) return "the MP3 encoder gave no LAME tag";
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(tag, 1, tagBytes, file_) != tagBytes)
    return std::strerror(errno);
  const int closed = std::fclose(file_);
  // Cleared before the check, since the file is gone even if closing failed and the destructor
  // must not close it again.
  file_ = nullptr;
  if (closed != 0) return std::strerror(errno);
  return {};
}

}  // namespace hm::content::sound
