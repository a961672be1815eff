// The show's frame digest: every presented frame hashed, slot by slot, into the lines that
// tests/data/show_digests.txt holds. The whole-show digest test and the browser's ?digests
// check compare a run's lines with that file, so every machine is held to the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/display.h"
#include "shell/timeline.h"

namespace hm::shell {

// A display that hashes each presented frame (FNV-1a over its pixels as 64-bit words, then
// its palette) into the digest of its slot; frames outside every slot (the one past the
// show's end) go into a last group.
class SlotDigests : public platform::Display {
 public:
  static constexpr int PastTheEnd = SlotCount;  // the last group's number

  SlotDigests();
  void Present(int32_t showTime, const uint8_t* pixels, const platform::Palette& palette) override;
  platform::InputEvents PumpEvents() override { return {}; }

  // One line a group, in playing order: "group G frames N digest HEX".
  std::string Lines() const;

 private:
  std::array<uint64_t, SlotCount + 1> digests_;
  std::array<int, SlotCount + 1> frames_{};
};

}  // namespace hm::shell
