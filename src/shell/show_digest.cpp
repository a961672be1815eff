// The show's frame digest (see show_digest.h).
#include "shell/show_digest.h"

#include <cstring>
#include <sstream>

#include "engine/frame_buffers.h"

namespace hm::shell {
namespace {

// Folds each presented frame into the running hash of its slot's group, so a digest depends on the
// order of the frames as well as on their bytes.
constexpr uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t FnvPrime = 0x100000001b3ull;

// FNV-1a over 64-bit words (the frame is a whole number of words); the palette bytes follow.
uint64_t HashFrame(uint64_t hash, const uint8_t* pixels, const platform::Palette& palette) {
  for (int i = 0; i < engine::FramePixels; i += 8) {
    uint64_t word;
    // Copying the word out puts no alignment demand on pixels.
    std::memcpy(&word, pixels + i, sizeof word);
    hash = (hash ^ word) * FnvPrime;
  }
  for (const auto& entry : palette) {
    // One step takes a whole entry: red 1, green 2, blue 3 go in as 0x030201.
    hash = (hash ^ (uint64_t{entry.red} | uint64_t{entry.green} << 8 | uint64_t{entry.blue} << 16)) * FnvPrime;
  }
  return hash;
}

}  // namespace

// A group that gets no frame keeps this value and prints it beside a count of 0.
SlotDigests::SlotDigests() { digests_.fill(FnvOffset); }

void SlotDigests::Present(int32_t showTime, const uint8_t* pixels, const platform::Palette& palette) {
  const auto call = FindSlot(showTime);
  const int group = call ? call->slot : PastTheEnd;
  digests_[group] = HashFrame(digests_[group], pixels, palette);
  ++frames_[group];
}

std::string SlotDigests::Lines() const {
  std::ostringstream text;
  for (int group = 0; group <= PastTheEnd; ++group) {
    // The stream stays in hex until std::dec; without it the last group, 10, would print as "a".
    text << "group " << group << " frames " << frames_[group] << " digest " << std::hex << digests_[group] << std::dec
         << "\n";
  }
  return text.str();
}

}  // namespace hm::shell
