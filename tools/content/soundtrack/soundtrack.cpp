// The soundtrack's mixer and its writing (see soundtrack.h).
#include "soundtrack/soundtrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "soundtrack/instruments.h"
#include "soundtrack/mp3_writer.h"

namespace hm::content {
namespace sound {

namespace {

constexpr double kFramesPerBeat = kBarMilliseconds / 1000.0 * kSampleRate / kBeatsPerBar;
constexpr double kFramesPerBar = kFramesPerBeat * kBeatsPerBar;

// How each track sits in the mix.
struct TrackMix {
  float gain;
  float reverbSend;
  float delaySend;
  float duck;  // 0..1: how far the kick pushes the track down (the "pump")
};
constexpr std::array<TrackMix, kTrackCount> kMix = {{
    {0.95f, 0.04f, 0.0f, 0.0f},    // Kick
    {0.85f, 0.30f, 0.04f, 0.0f},   // Snare
    {1.40f, 0.10f, 0.06f, 0.0f},   // Hat
    {0.35f, 0.35f, 0.0f, 0.0f},    // Crash
    {0.55f, 0.45f, 0.0f, 0.0f},    // Impact
    {0.20f, 0.40f, 0.10f, 0.0f},   // Riser
    {0.22f, 0.30f, 0.0f, 0.2f},    // Wind
    {0.50f, 0.02f, 0.0f, 0.45f},   // Bass
    {0.26f, 0.40f, 0.08f, 0.45f},  // Pad
    {0.08f, 0.55f, 0.10f, 0.3f},   // Choir
    {0.80f, 0.22f, 0.40f, 0.3f},   // Arp
    {0.28f, 0.30f, 0.28f, 0.1f},   // Lead
    {0.36f, 0.45f, 0.35f, 0.0f},   // Stab
    {0.10f, 0.45f, 0.35f, 0.0f},   // Bell
}};

constexpr int kEchoFrames = static_cast<int>(0.75 * kFramesPerBeat + 0.5);  // dotted eighth
constexpr float kEchoIntoReverb = 0.3f;
constexpr float kDuckAttack = 0.05f;       // per frame

// Denormal numbers make decaying filters and reverb tails very slow; flush them to zero
// while the mix renders: on x86 MXCSR's flush-to-zero and denormals-are-zero bits, on arm64
// FPCR's FZ bit, which does both (inputs and results), so the two mixes agree.
class FlushDenormals {
 public:
#if defined(__SSE__)
  FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }
  ~FlushDenormals() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
#elif defined(__aarch64__)
  FlushDenormals() : saved_(ReadControl()) { WriteControl(saved_ | kFlushToZero); }
  ~FlushDenormals() { WriteControl(saved_); }

 private:
  static constexpr uint64_t kFlushToZero = uint64_t{1} << 24;  // FPCR.FZ
  static uint64_t ReadControl() {
    uint64_t value;
    asm volatile("mrs %0, fpcr" : "=r"(value));
    return value;
  }
  static void WriteControl(uint64_t value) { asm volatile("msr fpcr, %0" : : "r"(value)); }
  uint64_t saved_;
#endif
};

// The mix of all tracks, one block at a time.
class Mixer {
 public:
  Mixer()
      : notes_(ComposeScore()), echo_(kEchoFrames, 0.42f, 3200.0f),
        reverb_(0.88f, 0.5f, 1.0f), limiter_(0.94f, 0.3f),
        duckRelease_(DecayFactor(0.3f)) {
    for (int t = 0; t < kTrackCount; ++t) instruments_[t] = MakeInstrument(static_cast<Track>(t));
  }

  // Renders the block that starts at `blockStart` into `out` (interleaved stereo).
  void Render(int64_t blockStart, float* out) {
    std::array<bool, kBlockFrames> kickAt{};
    StartNotes(blockStart, kickAt);
    std::array<float, kBlockFrames> duck;
    for (int i = 0; i < kBlockFrames; ++i) {
      if (kickAt[i]) duckTarget_ = 1.0f;
      duck_ += (duckTarget_ - duck_) * kDuckAttack;
      duckTarget_ *= duckRelease_;
      duck[i] = duck_;
    }
    const double bar = static_cast<double>(blockStart) / kFramesPerBar;
    const double nextBar = static_cast<double>(blockStart + kBlockFrames) / kFramesPerBar;
    dry_.Clear();
    reverbSend_.Clear();
    echoSend_.Clear();
    for (int t = 0; t < kTrackCount; ++t) {
      const Track track = static_cast<Track>(t);
      track_.Clear();
      instruments_[t]->Render(track_, TrackBrightness(track, bar));
      const float level = kMix[t].gain * TrackLevel(track, nextBar);
      MixTrack(kMix[t], levels_[t], level, duck);
      levels_[t] = level;
    }
    const float masterFrom = MasterLevel(bar), masterTo = MasterLevel(nextBar);
    for (int i = 0; i < kBlockFrames; ++i) {
      float left = dry_.left[i], right = dry_.right[i];
      float echoedLeft = 0.0f, echoedRight = 0.0f;
      echo_.Process(echoSend_.left[i], echoSend_.right[i], echoedLeft, echoedRight);
      left += echoedLeft;
      right += echoedRight;
      reverb_.Process(reverbSend_.left[i] + kEchoIntoReverb * echoedLeft,
                      reverbSend_.right[i] + kEchoIntoReverb * echoedRight, left, right);
      const float master = masterFrom + (masterTo - masterFrom) * (i + 0.5f) / kBlockFrames;
      left *= master;
      right *= master;
      limiter_.Process(left, right);
      out[2 * i] = left;
      out[2 * i + 1] = right;
    }
  }

 private:
  // Adds the rendered track to the buses, its level moving from `from` to `to` over the
  // block (so level steps do not click) and pushed down by the kick's duck.
  void MixTrack(const TrackMix& mix, float from, float to,
                const std::array<float, kBlockFrames>& duck) {
    const float step = (to - from) / kBlockFrames;
    for (int i = 0; i < kBlockFrames; ++i) {
      const float gain = (from + step * i) * (1.0f - mix.duck * duck[i]);
      const float left = track_.left[i] * gain, right = track_.right[i] * gain;
      dry_.left[i] += left;
      dry_.right[i] += right;
      reverbSend_.left[i] += left * mix.reverbSend;
      reverbSend_.right[i] += right * mix.reverbSend;
      echoSend_.left[i] += left * mix.delaySend;
      echoSend_.right[i] += right * mix.delaySend;
    }
  }

  void StartNotes(int64_t blockStart, std::array<bool, kBlockFrames>& kickAt) {
    const int64_t blockEnd = blockStart + kBlockFrames;
    for (; nextNote_ < notes_.size(); ++nextNote_) {
      const NoteEvent& note = notes_[nextNote_];
      const int64_t start = BeatFrame(note.beat);
      if (start >= blockEnd) break;
      const int offset = static_cast<int>(std::max<int64_t>(0, start - blockStart));
      const int length = static_cast<int>(BeatFrame(note.beat + note.beats) - start);
      instruments_[static_cast<int>(note.track)]->Start(
          {note.pitch, note.velocity, note.pan, length}, offset);
      if (note.track == Track::Kick) kickAt[offset] = true;
    }
  }

  std::vector<NoteEvent> notes_;
  size_t nextNote_ = 0;
  std::array<std::unique_ptr<Instrument>, kTrackCount> instruments_;
  StereoBlock track_;                          // one track's voices
  StereoBlock dry_, reverbSend_, echoSend_;     // the buses
  std::array<float, kTrackCount> levels_{};     // each track's gain at the block's start
  PingPongDelay echo_;
  Reverb reverb_;
  Limiter limiter_;
  float duckRelease_;
  float duck_ = 0.0f, duckTarget_ = 0.0f;
};

}  // namespace

int64_t BeatFrame(double beat) { return std::llround(beat * kFramesPerBeat); }

void RenderSoundtrack(const BlockSink& sink) {
  FlushDenormals flush;
  auto mixer = std::make_unique<Mixer>();  // large: keep it off the stack
  std::array<float, 2 * kBlockFrames> block;
  // The limiter delays the sound by its look-ahead: render that much more and drop the
  // head, so the first beat stays at frame 0.
  int skip = Limiter::kLookAheadFrames;
  int64_t written = 0;
  for (int64_t blockStart = 0; written < kTrackFrames; blockStart += kBlockFrames) {
    mixer->Render(blockStart, block.data());
    const int frames =
        static_cast<int>(std::min<int64_t>(kBlockFrames - skip, kTrackFrames - written));
    if (!sink(block.data() + 2 * skip, frames)) return;
    written += frames;
    skip = 0;
  }
}

}  // namespace sound

namespace {

// Hands rendered music from the rendering thread to the encoding one in order, holding
// at most kMaxChunks chunks; either side can stop the other.
class ChunkQueue {
 public:
  static constexpr size_t kMaxChunks = 8;

  // Rendering side: false once the encoding side has stopped.
  bool Push(std::vector<float> chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return chunks_.size() < kMaxChunks || stopped_; });
    if (stopped_) return false;
    chunks_.push_back(std::move(chunk));
    changed_.notify_all();
    return true;
  }
  // Encoding side: false when the rendering side has finished and all is taken.
  bool Pop(std::vector<float>& chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !chunks_.empty() || finished_ || stopped_; });
    if (chunks_.empty()) return false;
    chunk = std::move(chunks_.front());
    chunks_.pop_front();
    changed_.notify_all();
    return true;
  }
  void Finish() { Set(finished_); }
  void Stop() { Set(stopped_); }

 private:
  void Set(bool& flag) {
    std::lock_guard lock(mutex_);
    flag = true;
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<float>> chunks_;
  bool finished_ = false, stopped_ = false;
};

}  // namespace

bool WriteSoundtrack(const std::filesystem::path& mp3File) {
  sound::Mp3Writer writer;
  std::string error = writer.Open(mp3File);
  if (error.empty()) {
    // Rendering and encoding each take a few seconds: one thread renders while this one
    // encodes. The chunks arrive in order, so the file is the same every time.
    constexpr size_t kChunkSamples = 2 * sound::kSampleRate;  // one second
    ChunkQueue queue;
    std::thread renderer([&queue] {
      std::vector<float> chunk;
      sound::RenderSoundtrack([&](const float* interleaved, int frames) {
        chunk.insert(chunk.end(), interleaved, interleaved + 2 * frames);
        if (chunk.size() < kChunkSamples) return true;
        return queue.Push(std::exchange(chunk, {}));
      });
      if (!chunk.empty()) queue.Push(std::move(chunk));
      queue.Finish();
    });
    std::vector<float> chunk;
    while (error.empty() && queue.Pop(chunk))
      error = writer.Write(chunk.data(), static_cast<int>(chunk.size() / 2));
    queue.Stop();
    renderer.join();
  }
  if (error.empty()) error = writer.Finish();
  if (error.empty()) return true;
  std::fprintf(stderr, "hollowmere-content: %s: %s\n", mp3File.string().c_str(), error.c_str());
  return false;
}

}  // namespace hm::content
