// The soundtrack's instruments: one per track, each a pool of sounding voices that render
// block by block into the track's stereo buffer.
#pragma once

#include <array>
#include <memory>

#include "soundtrack/score.h"

namespace hm::content::sound {

inline constexpr int kBlockFrames = 256;  // frames rendered per step

struct StereoBlock {
  std::array<float, kBlockFrames> left{}, right{};
  void Clear() {
    left.fill(0.0f);
    right.fill(0.0f);
  }
};

// What a note asks of its instrument.
struct NoteStart {
  float pitch;       // MIDI note number
  float velocity;    // 0..1
  float pan;         // -1..1
  int lengthFrames;  // until the release
};

class Instrument {
 public:
  virtual ~Instrument() = default;
  // Starts a voice `offset` frames into the next rendered block (0..kBlockFrames-1).
  virtual void Start(const NoteStart& note, int offset) = 0;
  // Adds every sounding voice to `out`; brightness shifts filter cutoffs, in octaves.
  virtual void Render(StereoBlock& out, float brightness) = 0;
};

// The instrument that plays `track`, with its own fixed noise seeds.
std::unique_ptr<Instrument> MakeInstrument(Track track);

}  // namespace hm::content::sound
