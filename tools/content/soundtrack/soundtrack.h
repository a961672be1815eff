// The soundtrack "qenn hollow": the score played on the instruments, mixed through a
// shared echo and reverb, limited, faded with the show's end and written as an MP3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "soundtrack/score.h"
#include "soundtrack/synth.h"

namespace hm::content {

// Renders the whole soundtrack into `mp3File` (44.1 kHz stereo, 160 kbit/s). On failure
// prints one line on stderr naming the file and returns false.
bool WriteSoundtrack(const std::filesystem::path& mp3File);

namespace sound {

// The track runs a little past the show's 392130 ms, silent after it.
inline constexpr int64_t kTrackFrames = 392500LL * kSampleRate / 1000;

// Frame of a moment on the grid, in beats from the start of the show.
int64_t BeatFrame(double beat);

// Receives the rendered music in order, `frames` interleaved stereo frames (samples in
// -1..1) at a time; returns false to stop the rendering early.
using BlockSink = std::function<bool(const float* interleaved, int frames)>;

// Renders kTrackFrames frames (fewer if the sink stops it). Deterministic.
void RenderSoundtrack(const BlockSink& sink);

}  // namespace sound
}  // namespace hm::content
