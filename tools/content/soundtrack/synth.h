// The soundtrack's signal-processing parts: oscillators, envelopes, filters, noise, and
// the two shared effects, a ping-pong delay and a Freeverb-style reverb. Everything runs
// on floats at kSampleRate, one sample per call, with no allocation after construction.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hm::content::sound {

inline constexpr int kSampleRate = 44100;           // frames per second
inline constexpr float kSamplePeriod = 1.0f / kSampleRate;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
float NoteFrequency(float midiNote);

// sin(2π·cycles) for any cycles, by a polynomial: faster than std::sin, error < 1e-6.
inline float SinCycles(float cycles) {
  float x = cycles - std::floor(cycles + 0.5f);  // -0.5 .. 0.5
  if (x > 0.25f) x = 0.5f - x;
  if (x < -0.25f) x = -0.5f - x;
  const float y = 6.28318531f * x;  // -π/2 .. π/2
  const float y2 = y * y;
  return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 +
         y2 * (1.0f / 362880 + y2 * (-1.0f / 39916800))))));
}

// White noise in [-1, 1) from a xorshift generator with a fixed seed.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  uint32_t state_;
};

// A band-limited oscillator (PolyBLEP corrections at the waveform's jumps).
class Oscillator {
 public:
  enum class Shape { Saw, Square, Sine };
  void SetShape(Shape shape) { shape_ = shape; }
  void SetFrequency(float hz) {
    increment_ = std::max(hz * kSamplePeriod, 1e-6f);
    inverseIncrement_ = 1.0f / increment_;
  }
  void SetPhase(float cycles) { phase_ = cycles - static_cast<float>(static_cast<int>(cycles)); }
  float Next() {
    float value;
    if (shape_ == Shape::Saw) {
      value = 2.0f * phase_ - 1.0f - PolyBlep(phase_);
    } else if (shape_ == Shape::Square) {
      float shifted = phase_ + 0.5f;
      if (shifted >= 1.0f) shifted -= 1.0f;
      value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_) - PolyBlep(shifted);
    } else {
      value = SinCycles(phase_);
    }
    phase_ += increment_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
  }

 private:
  // The residual that rounds off a unit jump at phase 0, spread over one sample each side.
  float PolyBlep(float phase) const {
    if (phase < increment_) {
      const float t = phase * inverseIncrement_;
      return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment_) {
      const float t = (phase - 1.0f) * inverseIncrement_;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  Shape shape_ = Shape::Saw;
  float phase_ = 0.0f;      // 0..1 cycles
  float increment_ = 1e-6f;  // cycles per sample
  float inverseIncrement_ = 1e6f;
};

// Attack-decay-sustain-release: linear attack, exponential decay and release.
// Times are in seconds (the time to fall to about 1/1000 for decay and release).
struct AdsrShape {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 1.0f;  // 0..1
  float release = 0.2f;
};

class Envelope {
 public:
  void Start(const AdsrShape& shape);
  void Release();
  float Next() {
    switch (stage_) {
      case Stage::Idle:
        return 0.0f;
      case Stage::Attack:
        value_ += attackStep_;
        if (value_ >= 1.0f) {
          value_ = 1.0f;
          stage_ = Stage::Decay;
        }
        break;
      case Stage::Decay:
        value_ = shape_.sustain + (value_ - shape_.sustain) * decayFactor_;
        if (value_ - shape_.sustain < 1e-4f) {
          value_ = shape_.sustain;
          stage_ = shape_.sustain > 0.0f ? Stage::Sustain : Stage::Idle;
        }
        break;
      case Stage::Sustain:
        break;
      case Stage::Release:
        value_ *= releaseFactor_;
        if (value_ < 1e-4f) {
          value_ = 0.0f;
          stage_ = Stage::Idle;
        }
        break;
    }
    return value_;
  }
  bool Finished() const { return stage_ == Stage::Idle; }

 private:
  enum class Stage { Idle, Attack, Decay, Sustain, Release };
  Stage stage_ = Stage::Idle;
  AdsrShape shape_;
  float value_ = 0.0f;
  float attackStep_ = 1.0f;     // per sample
  float decayFactor_ = 0.0f;    // per-sample multiplier of the distance to the target
  float releaseFactor_ = 0.0f;
};

// Per-sample multiplier that brings an exponential decay to 1/1000 after `seconds`.
float DecayFactor(float seconds);

// Zero-delay-feedback state-variable filter (12 dB/octave), all three outputs at once.
class StateVariableFilter {
 public:
  struct Outputs {
    float low, band, high;
  };
  // cutoff in Hz (clamped to 20..0.45·rate), resonance 0 (none) .. 1 (self-oscillation).
  void SetCutoff(float hz, float resonance);
  Outputs Process(float input) {
    const float v3 = input - state2_;
    const float v1 = a1_ * state1_ + a2_ * v3;
    const float v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0f * v1 - state1_;
    state2_ = 2.0f * v2 - state2_;
    return {v2, v1, input - k_ * v1 - v2};
  }
  float Low(float input) { return Process(input).low; }
  float Band(float input) { return Process(input).band; }
  float High(float input) { return Process(input).high; }

 private:
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 2.0f;
  float state1_ = 0.0f, state2_ = 0.0f;
};

// One-pole low-pass, for damping and smoothing.
class OnePoleLowPass {
 public:
  void SetCutoff(float hz);
  float Process(float input) { return state_ += coefficient_ * (input - state_); }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// Stereo ping-pong echo: the left input echoes right, then left, ..., each echo darker.
class PingPongDelay {
 public:
  PingPongDelay(int delayFrames, float feedback, float dampingHz);
  // Adds the echoes of (inLeft, inRight) to (outLeft, outRight).
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  std::vector<float> left_, right_;
  int position_ = 0;
  float feedback_;
  OnePoleLowPass dampLeft_, dampRight_;
};

// Freeverb: eight damped comb filters in parallel and four all-passes in series per
// channel, the right channel's lines a little longer for width.
class Reverb {
 public:
  Reverb(float roomSize, float damping, float width);
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    int position = 0;
    float filterState = 0.0f;
    float Process(float input, float feedback, float damping);
  };
  struct Allpass {
    std::vector<float> line;
    int position = 0;
    float Process(float input);
  };
  static constexpr int kCombCount = 8;
  static constexpr int kAllpassCount = 4;
  std::array<Comb, kCombCount> combsLeft_, combsRight_;
  std::array<Allpass, kAllpassCount> allpassLeft_, allpassRight_;
  float feedback_, damping_, wetMain_, wetCross_;
};

// Peak limiter with a short look-ahead: when a frame louder than the ceiling enters, the
// gain falls to what it needs and holds there until that frame has left, so the output
// stays within ±ceiling without clipping; afterwards it recovers over the release time.
class Limiter {
 public:
  Limiter(float ceiling, float releaseSeconds);
  void Process(float& left, float& right);
  static constexpr int kLookAheadFrames = 64;

 private:
  std::array<float, kLookAheadFrames> delayLeft_{}, delayRight_{};
  int position_ = 0;
  float ceiling_;
  float target_ = 1.0f;  // the gain the frames in the look-ahead need
  int hold_ = 0;         // frames until the frame that set target_ leaves
  float gain_ = 1.0f;
  float releaseStep_;    // per frame
};

}  // namespace hm::content::sound
