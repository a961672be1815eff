// The soundtrack's signal-processing parts (see synth.h).
#include "soundtrack/synth.h"

#include <algorithm>
#include <cmath>

namespace hm::content::sound {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Twelve semitones double the frequency, so note 57, an octave below 69, gives 440 * 2^-1 = 220
// Hz.
float NoteFrequency(float midiNote) {
  return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// A zero state would stay zero through all three shifts, which is why the constructor replaces a
// zero seed.
float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
}

// The floor of one sample avoids dividing by zero: 0 seconds gives a factor of about 0.001, while
// 0.2 s spans 8820 samples and gives about 0.9992.
float DecayFactor(float seconds) {
  // ln(1000) ≈ 6.9078: the value falls to 1/1000 after `seconds`.
  return std::exp(-6.9078f / std::max(seconds * kSampleRate, 1.0f));
}

// Restarts from zero even if a note is still sounding. An attack shorter than one sample gets a
// step of 1, so the first Next() already returns full level.
void Envelope::Start(const AdsrShape& shape) {
  shape_ = shape;
  stage_ = Stage::Attack;
  value_ = 0.0f;
  attackStep_ = 1.0f / std::max(shape.attack * kSampleRate, 1.0f);
  decayFactor_ = DecayFactor(shape.decay);
  releaseFactor_ = DecayFactor(shape.release);
}

// Next() multiplies the current value from here on, so a release during the attack fades from the
// level reached, not from full level.
void Envelope::Release() {
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

// Only coefficients change and the filter state is kept, so the cutoff can move while sound runs
// through.
void StateVariableFilter::SetCutoff(float hz, float resonance) {
  // The upper limit keeps the tangent's argument at or below 0.45π, short of its pole at π/2.
  const float cutoff = std::clamp(hz, 20.0f, 0.45f * kSampleRate);
  const float g = std::tan(kPi * cutoff * kSamplePeriod);
  // Damping runs from 2 down to 0.02, so a little remains even at full resonance.
  k_ = 2.0f - 1.98f * std::clamp(resonance, 0.0f, 1.0f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void OnePoleLowPass::SetCutoff(float hz) {
  coefficient_ = 1.0f - std::exp(-2.0f * kPi * hz * kSamplePeriod);
}

PingPongDelay::PingPongDelay(int delayFrames, float feedback, float dampingHz)
    : left_(std::max(delayFrames, 1)), right_(std::max(delayFrames, 1)), feedback_(feedback) {
  dampLeft_.SetCutoff(dampingHz);
  dampRight_.SetCutoff(dampingHz);
}

void PingPongDelay::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  // Both lines are read before being overwritten, so a lone input returns on the left after one
  // delay length, on the right after two, scaled by the feedback, and on the left again after
  // three.
  const float echoLeft = left_[position_];
  const float echoRight = right_[position_];
  // Each line feeds the other: the mono sum enters on the left and bounces across.
  left_[position_] = dampLeft_.Process(0.5f * (inLeft + inRight) + echoRight * feedback_);
  right_[position_] = dampRight_.Process(echoLeft * feedback_);
  if (++position_ == static_cast<int>(left_.size())) position_ = 0;
  outLeft += echoLeft;
  outRight += echoRight;
}

float Reverb::Comb::Process(float input, float feedback, float damping) {
  const float output = line[position];
  // The low-pass sits inside the loop, so highs fade faster with every pass; the returned output
  // is the undamped line value.
  filterState = output * (1.0f - damping) + filterState * damping;
  line[position] = input + filterState * feedback;
  if (++position == static_cast<int>(line.size())) position = 0;
  return output;
}

float Reverb::Allpass::Process(float input) {
  const float delayed = line[position];
  line[position] = input + delayed * 0.5f;
  if (++position == static_cast<int>(line.size())) position = 0;
  return delayed - input;
}

Reverb::Reverb(float roomSize, float damping, float width) {
  // The classic line lengths, tuned for 44.1 kHz; the right channel is 23 samples longer.
  constexpr std::array<int, kCombCount> kCombLengths = {1116, 1188, 1277, 1356,
                                                        1422, 1491, 1557, 1617};
  constexpr std::array<int, kAllpassCount> kAllpassLengths = {556, 441, 341, 225};
  constexpr int kStereoSpread = 23;
  for (int i = 0; i < kCombCount; ++i) {
    combsLeft_[i].line.assign(kCombLengths[i], 0.0f);
    combsRight_[i].line.assign(kCombLengths[i] + kStereoSpread, 0.0f);
  }
  for (int i = 0; i < kAllpassCount; ++i) {
    allpassLeft_[i].line.assign(kAllpassLengths[i], 0.0f);
    allpassRight_[i].line.assign(kAllpassLengths[i] + kStereoSpread, 0.0f);
  }
  // Feedback stays within 0.7..0.98, below 1, so the comb loops die away.
  feedback_ = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
  damping_ = 0.4f * std::clamp(damping, 0.0f, 1.0f);
  constexpr float kWetScale = 3.0f;
  // Width 1 gives gains of 3 and 0, keeping the channels apart; width 0 gives 1.5 and 1.5, which
  // is mono.
  wetMain_ = kWetScale * (0.5f + 0.5f * width);
  wetCross_ = kWetScale * (0.5f - 0.5f * width);
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  constexpr float kInputGain = 0.015f;
  const float input = (inLeft + inRight) * kInputGain;
  float left = 0.0f, right = 0.0f;
  for (int i = 0; i < kCombCount; ++i) {
    left += combsLeft_[i].Process(input, feedback_, damping_);
    right += combsRight_[i].Process(input, feedback_, damping_);
  }
  for (int i = 0; i < kAllpassCount; ++i) {
    left = allpassLeft_[i].Process(left);
    right = allpassRight_[i].Process(right);
  }
  outLeft += left * wetMain_ + right * wetCross_;
  outRight += right * wetMain_ + left * wetCross_;
}

Limiter::Limiter(float ceiling, float releaseSeconds)
    : ceiling_(ceiling), releaseStep_(1.0f / (releaseSeconds * kSampleRate)) {}

void Limiter::Process(float& left, float& right) {
  // Having the ceiling in the maximum caps this at 1, so quiet frames ask for no boost. With a
  // ceiling of 0.9, a peak of 1.8 needs 0.5.
  const float needed = ceiling_ / std::max({ceiling_, std::fabs(left), std::fabs(right)});
  // Stores the new frame and hands back the one from 64 calls ago, so the output lags by 64 frames
  // and starts with that many silent ones.
  std::swap(delayLeft_[position_], left);
  std::swap(delayRight_[position_], right);
  if (++position_ == kLookAheadFrames) position_ = 0;
  if (needed <= target_) {
    target_ = needed;
    hold_ = kLookAheadFrames;
  } else if (hold_ > 0) {
    --hold_;
  } else {
    target_ = std::min(1.0f, target_ + releaseStep_);
  }
  // A quarter of the look-ahead per step: the gain is there before the loud frame leaves.
  gain_ = target_ < gain_ ? gain_ - (gain_ - target_) * (4.0f / kLookAheadFrames) : target_;
  // After 64 steps of 1/16 about 1.6% of the gap to the target is left, and the clamp catches that
  // remainder.
  left = std::clamp(left * gain_, -ceiling_, ceiling_);
  right = std::clamp(right * gain_, -ceiling_, ceiling_);
}

}  // namespace hm::content::sound
