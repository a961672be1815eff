// The soundtrack's instruments (see instruments.h): drum voices, swept-noise voices, a
// subtractive voice that plays every pitched part through its own patch, and an FM bell.
#include "soundtrack/instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "soundtrack/synth.h"

namespace hm::content::sound {

namespace {

// Synthesises the notes of each track as voices that mix themselves into a stereo block.
// MakeInstrument picks a voice type and its settings for a track and wraps them in a VoicePool;
// Start then adds one voice per note, and Render runs each voice and drops those that have
// finished. A voice keeps its phases, envelopes and filters in its own members, so it carries on
// from one block to the next, and it adds to the block without clearing it. Seeds depend only on
// the track and the number of notes started before, so the same calls hand out the same seeds.
constexpr int kControlFrames = 16;  // filter cutoffs and pitches change this often
// Repeated multiplication only creeps towards zero, so the decaying voices need a floor to end at;
// this one is 80 dB below full level.
constexpr float kSilence = 1e-4f;   // an envelope below this has ended

// Constant-power pan gains for pan in -1..1.
struct PanGains {
  float left, right;
  explicit PanGains(float pan) {
    // Maps pan onto a quarter circle: -1 gives angle 0 and gains 1 and 0, and 0 gives 45 degrees
    // and 0.707 on both sides. The squares of the two gains add up to 1 at each position.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    left = std::cos(angle);
    right = std::sin(angle);
  }
};

// tanh-like saturation (a Padé approximation, exact at ±3 and flat beyond).
float SoftClip(float x) {
  // Without the clamp the ratio would climb again past 3; at 3 it is 3 * 36 / 108 = 1, so the
  // output stays within -1..1. An input of 1 gives 28 / 36, about 0.78.
  const float clipped = std::clamp(x, -3.0f, 3.0f);
  const float square = clipped * clipped;
  return clipped * (27.0f + square) / (27.0f + 9.0f * square);
}

// Frequency ratio of an interval in octaves: 1 doubles, -1 halves, and cents / 1200 gives a
// detuning.
float Octaves(float octaves) { return std::exp2(octaves); }

// --- Drums -------------------------------------------------------------------------

// A sine whose pitch falls fast from pitchRatio times the note's frequency to the
// note's frequency, with a short noise click on top, saturated.
class KickVoice {
 public:
  struct Settings {
    float pitchRatio = 3.5f;
    float pitchSeconds = 0.12f;
    float decaySeconds = 0.6f;
    float clickLevel = 0.5f;
    float drive = 1.6f;
  };
  KickVoice(const Settings& settings, const NoteStart& note, uint32_t seed)
      : settings_(settings), noise_(seed), gain_(note.velocity), pan_(note.pan),
        baseHz_(NoteFrequency(note.pitch)),
        pitchFactor_(DecayFactor(settings.pitchSeconds)),
        ampFactor_(DecayFactor(settings.decaySeconds)),
        clickFactor_(DecayFactor(0.006f)) {
    click_.SetCutoff(5000.0f);
  }
  // Stops in mid-block once the body is silent and leaves the remaining frames as they were. The
  // body's envelope alone ends the voice, so a click set to outlast it would be cut off.
  void Render(StereoBlock& out, int from, float) {
    for (int i = from; i < kBlockFrames && amplitude_ > kSilence; ++i) {
      // pitch_ falls from 1 towards 0, so the factor runs from pitchRatio down to 1: with 3.5, a
      // 40 Hz note starts at 140 Hz.
      const float hz = baseHz_ * (1.0f + (settings_.pitchRatio - 1.0f) * pitch_);
      phase_ += hz * kSamplePeriod;
      // One subtraction is enough as long as hz stays below the sample rate, because the phase
      // then grows by less than one cycle a frame.
      if (phase_ >= 1.0f) phase_ -= 1.0f;
      const float body = SinCycles(phase_) * amplitude_;
      const float tick = click_.Process(noise_.Next()) * clickEnvelope_ * settings_.clickLevel;
      // Velocity is applied after the saturation, so a soft hit is quieter but has the same tone
      // as a hard one.
      const float value = SoftClip((body + tick) * settings_.drive) * gain_;
      out.left[i] += value * pan_.left;
      out.right[i] += value * pan_.right;
      pitch_ *= pitchFactor_;
      amplitude_ *= ampFactor_;
      clickEnvelope_ *= clickFactor_;
    }
  }
  bool Finished() const { return amplitude_ <= kSilence; }

 private:
  Settings settings_;
  NoiseSource noise_;
  OnePoleLowPass click_;
  float gain_;
  PanGains pan_;
  float baseHz_, pitchFactor_, ampFactor_, clickFactor_;
  // The body starts at its crest (a cosine), so the beat begins with a hard edge.
  float phase_ = 0.25f, pitch_ = 1.0f, amplitude_ = 1.0f, clickEnvelope_ = 1.0f;
};

// Two detuned sines for the shell and band-passed noise for the snares.
class SnareVoice {
 public:
  struct Settings {
    float toneSeconds = 0.14f;
    float noiseSeconds = 0.28f;
    float noiseHz = 2600.0f;
    float toneLevel = 0.55f;
    float noiseLevel = 0.9f;
  };
  SnareVoice(const Settings& settings, const NoteStart& note, uint32_t seed)
      : settings_(settings), noise_(seed), gain_(note.velocity), pan_(note.pan),
        baseHz_(NoteFrequency(note.pitch)), toneFactor_(DecayFactor(settings.toneSeconds)),
        noiseFactor_(DecayFactor(settings.noiseSeconds)) {
    band_.SetCutoff(settings.noiseHz, 0.25f);
    // The high-pass sits an octave above the band, adding hiss over the rattle.
    high_.SetCutoff(settings.noiseHz * 2.0f, 0.0f);
  }
  void Render(StereoBlock& out, int from, float) {
    for (int i = from; i < kBlockFrames && noiseEnvelope_ > kSilence; ++i) {
      // The shell starts at 1.5 times its pitch and settles to the note. Squaring the envelope
      // makes the bend die away faster than the tone: at half level it is down to 1.125.
      const float bend = 1.0f + 0.5f * toneEnvelope_ * toneEnvelope_;
      phase1_ += baseHz_ * bend * kSamplePeriod;
      phase2_ += baseHz_ * 1.83f * bend * kSamplePeriod;
      phase1_ -= std::floor(phase1_);
      phase2_ -= std::floor(phase2_);
      const float tone = (SinCycles(phase1_) + 0.6f * SinCycles(phase2_)) * toneEnvelope_;
      const float white = noise_.Next();
      const float rattle = band_.Band(white) + 0.5f * high_.High(white);
      const float value = (tone * settings_.toneLevel +
                           rattle * noiseEnvelope_ * settings_.noiseLevel) * gain_;
      out.left[i] += value * pan_.left;
      out.right[i] += value * pan_.right;
      toneEnvelope_ *= toneFactor_;
      noiseEnvelope_ *= noiseFactor_;
    }
  }
  // Only the noise envelope is tested, here and in the loop, so toneSeconds should stay below
  // noiseSeconds or the shell is cut short.
  bool Finished() const { return noiseEnvelope_ <= kSilence; }

 private:
  Settings settings_;
  NoiseSource noise_;
  StateVariableFilter band_, high_;
  float gain_;
  PanGains pan_;
  float baseHz_, toneFactor_, noiseFactor_;
  float phase1_ = 0.0f, phase2_ = 0.0f, toneEnvelope_ = 1.0f, noiseEnvelope_ = 1.0f;
};

// Cymbals: six inharmonic square waves and noise, band-passed and high-passed; the
// note's length is the decay time. Left and right get their own noise for width.
class MetalVoice {
 public:
  struct Settings {
    float bandHz = 9000.0f;
    float highHz = 7000.0f;
    float metalLevel = 0.5f;
  };
  MetalVoice(const Settings& settings, const NoteStart& note, uint32_t seed)
      : settings_(settings), noiseLeft_(seed), noiseRight_(seed ^ 0x5bd1e995u),
        gain_(note.velocity), pan_(note.pan),
        decayFactor_(DecayFactor(static_cast<float>(note.lengthFrames) * kSamplePeriod)) {
    constexpr float kRatios[kPartials] = {1.0f, 1.4827f, 1.8003f, 2.5461f, 2.6303f, 3.8967f};
    const float base = NoteFrequency(note.pitch);
    for (int k = 0; k < kPartials; ++k) increments_[k] = base * kRatios[k] * kSamplePeriod;
    for (StateVariableFilter* band : {&bandLeft_, &bandRight_})
      band->SetCutoff(settings.bandHz, 0.3f);
    for (StateVariableFilter* high : {&highLeft_, &highRight_})
      high->SetCutoff(settings.highHz, 0.1f);
  }
  void Render(StereoBlock& out, int from, float) {
    for (int i = from; i < kBlockFrames && envelope_ > kSilence; ++i) {
      float metal = 0.0f;
      for (int k = 0; k < kPartials; ++k) {
        phases_[k] += increments_[k];
        if (phases_[k] >= 1.0f) phases_[k] -= 1.0f;
        metal += phases_[k] < 0.5f ? 1.0f : -1.0f;
      }
      // Six squares add up to at most 6 either way, so dividing by the count keeps the metal
      // within metalLevel however the phases line up.
      metal *= settings_.metalLevel / kPartials;
      // The squares are common to both sides and only the noise differs, which widens the cymbal
      // without pulling its pitched part apart.
      const float left = highLeft_.High(bandLeft_.Band(metal + noiseLeft_.Next()));
      const float right = highRight_.High(bandRight_.Band(metal + noiseRight_.Next()));
      const float level = envelope_ * gain_;
      out.left[i] += left * level * pan_.left;
      out.right[i] += right * level * pan_.right;
      envelope_ *= decayFactor_;
    }
  }
  bool Finished() const { return envelope_ <= kSilence; }

 private:
  static constexpr int kPartials = 6;
  Settings settings_;
  NoiseSource noiseLeft_, noiseRight_;
  StateVariableFilter bandLeft_, bandRight_, highLeft_, highRight_;
  float gain_;
  PanGains pan_;
  float decayFactor_;
  float increments_[kPartials] = {};
  float phases_[kPartials] = {};
  float envelope_ = 1.0f;
};

// A boom: a sine falling two octaves over its decay, under a dark noise burst.
class ImpactVoice {
 public:
  struct Settings {
    float boomSeconds = 3.0f;
    float noiseSeconds = 1.5f;
    float noiseLevel = 0.5f;
  };
  ImpactVoice(const Settings& settings, const NoteStart& note, uint32_t seed)
      : settings_(settings), noise_(seed), gain_(note.velocity), pan_(note.pan),
        baseHz_(NoteFrequency(note.pitch)), boomFactor_(DecayFactor(settings.boomSeconds)),
        noiseFactor_(DecayFactor(settings.noiseSeconds)), glideFactor_(DecayFactor(1.2f)) {}
  void Render(StereoBlock& out, int from, float) {
    for (int i = from; i < kBlockFrames && boom_ > kSilence; ++i) {
      // The countdown starts at 0, so the cutoff is set before the first sample is filtered, then
      // again on frames 16, 32 and so on. As a member it keeps this spacing across blocks and for
      // voices that start in mid-block.
      if (controlCountdown_-- == 0) {
        controlCountdown_ = kControlFrames - 1;
        // The burst darkens as it fades: the cutoff falls from 2650 Hz at the start towards 150
        // Hz.
        rumble_.SetCutoff(150.0f + 2500.0f * noiseEnvelope_, 0.1f);
      }
      // The factor goes from 2 down towards 0.5, which makes the two octaves: a 60 Hz note starts
      // at 120 Hz and sinks towards 30 Hz. The glide has its own fixed time and does not follow
      // boomSeconds.
      phase_ += baseHz_ * (0.5f + 1.5f * glide_) * kSamplePeriod;
      phase_ -= std::floor(phase_);
      // Only the boom is saturated; the noise is added afterwards, so the loud sine does not
      // modulate it.
      const float value = (SoftClip(1.8f * SinCycles(phase_) * boom_) +
                           rumble_.Low(noise_.Next()) * noiseEnvelope_ * settings_.noiseLevel) *
                          gain_;
      out.left[i] += value * pan_.left;
      out.right[i] += value * pan_.right;
      boom_ *= boomFactor_;
      noiseEnvelope_ *= noiseFactor_;
      glide_ *= glideFactor_;
    }
  }
  // The boom alone decides the end, so noise that is set to last longer stops with it.
  bool Finished() const { return boom_ <= kSilence; }

 private:
  Settings settings_;
  NoiseSource noise_;
  StateVariableFilter rumble_;
  float gain_;
  PanGains pan_;
  float baseHz_, boomFactor_, noiseFactor_, glideFactor_;
  float phase_ = 0.0f, boom_ = 1.0f, noiseEnvelope_ = 1.0f, glide_ = 1.0f;
  int controlCountdown_ = 0;
};

// --- Swept noise ---------------------------------------------------------------------

// Band-passed stereo noise centred on the note's frequency. A riser sweeps the band up
// and swells to the note's end, where it stops; wind wanders about its centre and fades
// in and out over the note.
class NoiseVoice {
 public:
  struct Settings {
    float sweepOctaves = 0.0f;   // the band's climb over the note
    float wobbleOctaves = 0.0f;  // slow wandering of the band
    bool rising = false;         // swell to the end (a riser) or fade in and out (wind)
    float resonance = 0.5f;
  };
  NoiseVoice(const Settings& settings, const NoteStart& note, uint32_t seed)
      : settings_(settings), noiseLeft_(seed), noiseRight_(seed * 747796405u + 1u),
        gain_(note.velocity), pan_(note.pan), centreHz_(NoteFrequency(note.pitch)),
        lengthFrames_(std::max(note.lengthFrames, 1)),
        wobblePhase_(static_cast<float>(seed % 1000) * 0.001f) {}
  void Render(StereoBlock& out, int from, float brightness) {
    // frame_ counts the frames of the note itself and advances with i, so the voice ends exactly
    // at its length, without a release.
    for (int i = from; i < kBlockFrames && frame_ < lengthFrames_; ++i, ++frame_) {
      if (controlCountdown_-- == 0) {
        controlCountdown_ = kControlFrames - 1;
        UpdateControls(brightness);
      }
      const float left = bandLeft_.Band(noiseLeft_.Next()) * level_;
      const float right = bandRight_.Band(noiseRight_.Next()) * level_;
      out.left[i] += left * pan_.left;
      out.right[i] += right * pan_.right;
    }
  }
  bool Finished() const { return frame_ >= lengthFrames_; }

 private:
  // Sets the band and the level from the position in the note. Both hold until the next control
  // step, so the level moves in small stairs of kControlFrames frames.
  void UpdateControls(float brightness) {
    const float progress = static_cast<float>(frame_) / static_cast<float>(lengthFrames_);
    const float seconds = static_cast<float>(frame_) * kSamplePeriod;
    // The weights add up to 1, which keeps the wander within -1..1 and the band within
    // wobbleOctaves of its centre. The two slow rates have no short common period, so the movement
    // does not audibly repeat.
    const float wander = 0.6f * SinCycles(0.07f * seconds + wobblePhase_) +
                         0.4f * SinCycles(0.19f * seconds + 2.0f * wobblePhase_);
    // Sweep, wobble and brightness are added as octaves before the conversion: with a sweep of 5,
    // a 100 Hz centre ends at 3200 Hz.
    const float hz = centreHz_ * Octaves(settings_.sweepOctaves * progress +
                                         settings_.wobbleOctaves * wander + brightness);
    bandLeft_.SetCutoff(hz, settings_.resonance);
    // A slightly higher band on the right sets the two sides apart in colour as well as in noise.
    bandRight_.SetCutoff(hz * 1.07f, settings_.resonance);
    float shape;
    if (settings_.rising) {
      // -40 dB to 0 dB along the note, with a 3 ms fade at its very end.
      const float tail = static_cast<float>(lengthFrames_ - frame_) / (0.003f * kSampleRate);
      // The power gives 0.01 at the start, 0.1 halfway and nearly 1 at the end. The tail factor
      // then pulls the last frames down, so that the sudden stop does not click.
      shape = std::pow(100.0f, progress - 1.0f) * std::min(tail, 1.0f);
    } else {
      // Climbs over the first quarter of the note, holds at 1 and falls over the last quarter.
      shape = std::min({1.0f, 4.0f * progress, 4.0f * (1.0f - progress)});
      // Smoothstep, s * s * (3 - 2 * s), rounds the corners of that ramp: 0.25 becomes about 0.16,
      // while 0, 0.5 and 1 stay put.
      shape *= shape * (3.0f - 2.0f * shape);
    }
    level_ = shape * gain_;
  }

  Settings settings_;
  NoiseSource noiseLeft_, noiseRight_;
  StateVariableFilter bandLeft_, bandRight_;
  float gain_;
  PanGains pan_;
  float centreHz_;
  int lengthFrames_;
  float wobblePhase_;
  int frame_ = 0;
  int controlCountdown_ = 0;
  float level_ = 0.0f;
};

// --- Pitched voices ----------------------------------------------------------------

// The sound of a subtractive part: detuned saws spread across the stereo field, a square
// and a sine an octave down, through a filter with its own envelope.
struct Patch {
  int sawCount = 1;             // 1..4
  float detuneCents = 0.0f;     // between the outermost saws
  float width = 0.0f;           // 0 all saws centred .. 1 alternate saws hard left/right
  float squareLevel = 0.0f;     // square one octave down
  float subLevel = 0.0f;        // sine one octave down
  AdsrShape amp;
  AdsrShape filterEnvelope;
  float cutoffHz = 1000.0f;     // for C4 at brightness 0, envelope closed
  float envelopeOctaves = 0.0f;
  float keyTracking = 0.5f;     // 0..1: how far the cutoff follows the note
  float resonance = 0.1f;
  bool vowel = false;           // two band-passes (a sung "ah") instead of a low-pass
  float vibratoCents = 0.0f;
  float vibratoHz = 5.0f;
  float vibratoDelay = 0.3f;    // seconds before the vibrato fades in
  float drive = 0.0f;           // > 0: saturation after the filter
  float gain = 1.0f;
};

// Plays one note of a Patch. Every frame sums the oscillators into a left and a right signal,
// filters and saturates each side by itself, then applies the amplitude envelope. Pitch and cutoff
// are refreshed only at control steps, and the note lives until the amplitude envelope has
// finished its release.
class SubtractiveVoice {
 public:
  using Settings = Patch;
  static constexpr int kMaxSaws = 4;

  SubtractiveVoice(const Patch& patch, const NoteStart& note, uint32_t seed)
      : patch_(patch), gain_(note.velocity * patch.gain), pan_(note.pan),
        noteHz_(NoteFrequency(note.pitch)), lengthFrames_(note.lengthFrames),
        keyFactor_(std::pow(noteHz_ / 261.63f, patch.keyTracking)),
        sawCount_(std::clamp(patch.sawCount, 1, kMaxSaws)) {
    // Scattered starting phases keep the saws from all jumping together at the strike; drawing
    // them from the seed makes them repeatable.
    NoiseSource phases(seed);
    for (int k = 0; k < sawCount_; ++k) {
      // Runs from -0.5 to 0.5 across the saws; a single saw is handled apart, as it would divide
      // by zero. Four saws at 22 cents land at -11, -3.7, 3.7 and 11 cents.
      const float spread = sawCount_ == 1 ? 0.0f : static_cast<float>(k) / (sawCount_ - 1) - 0.5f;
      detune_[k] = Octaves(spread * patch.detuneCents / 1200.0f);
      // Even saws go left and odd ones right, so neighbours in pitch end up on opposite sides.
      const float side = sawCount_ == 1 ? 0.0f : (k % 2 == 0 ? -patch.width : patch.width);
      const PanGains sawPan(side);
      sawLeft_[k] = sawPan.left;
      sawRight_[k] = sawPan.right;
      saws_[k].SetPhase(0.5f + 0.5f * phases.Next());
    }
    square_.SetShape(Oscillator::Shape::Square);
    sub_.SetShape(Oscillator::Shape::Sine);
    amp_.Start(patch.amp);
    filterEnvelope_.Start(patch.filterEnvelope);
  }

  void Render(StereoBlock& out, int from, float brightness) {
    for (int i = from; i < kBlockFrames && !amp_.Finished(); ++i, ++frame_) {
      // frame_ goes up by one each time, so this matches once, and a length of 0 releases on the
      // first frame. A negative length would never match, so the note would never be released.
      if (frame_ == lengthFrames_) {
        amp_.Release();
        filterEnvelope_.Release();
      }
      if (controlCountdown_-- == 0) {
        controlCountdown_ = kControlFrames - 1;
        UpdateControls(brightness);
      }
      float left = 0.0f, right = 0.0f;
      for (int k = 0; k < sawCount_; ++k) {
        const float saw = saws_[k].Next();
        left += saw * sawLeft_[k];
        right += saw * sawRight_[k];
      }
      // Square and sine go equally to both sides, which keeps the low end centred. Both levels are
      // fixed for the note, so skipping the block never leaves an oscillator behind.
      if (patch_.squareLevel > 0.0f || patch_.subLevel > 0.0f) {
        const float low = patch_.squareLevel * square_.Next() + patch_.subLevel * sub_.Next();
        left += low;
        right += low;
      }
      const float level = amp_.Next() * gain_;
      // Advanced every frame to keep its timing, though UpdateControls reads the stored value only
      // every kControlFrames frames.
      filterEnvelopeLevel_ = filterEnvelope_.Next();
      // The level comes after the saturation, so drive colours the tone alike at any velocity and
      // throughout the fade.
      out.left[i] += Shape(FilterLeft(left)) * level * pan_.left;
      out.right[i] += Shape(FilterRight(right)) * level * pan_.right;
    }
  }
  bool Finished() const { return amp_.Finished(); }

 private:
  // Recomputes pitch, then cutoff. The vibrato moves all oscillators together but not the cutoff,
  // which follows the unbent note through keyFactor_.
  void UpdateControls(float brightness) {
    const float seconds = static_cast<float>(frame_) * kSamplePeriod;
    float cents = 0.0f;
    if (patch_.vibratoCents > 0.0f && seconds > patch_.vibratoDelay) {
      // Fades in over 0.4 s from zero depth, so the pitch does not jump when the delay ends. With
      // 14 cents and a delay of 0.35 s, the swing has reached 7 cents at 0.55 s.
      const float depth = std::min(1.0f, (seconds - patch_.vibratoDelay) / 0.4f);
      cents = patch_.vibratoCents * depth * SinCycles(patch_.vibratoHz * seconds);
    }
    const float hz = noteHz_ * Octaves(cents / 1200.0f);
    for (int k = 0; k < sawCount_; ++k) saws_[k].SetFrequency(hz * detune_[k]);
    square_.SetFrequency(hz * 0.5f);
    sub_.SetFrequency(hz * 0.5f);
    // Brightness and envelope add up in octaves: 420 Hz with a full envelope of 2.2 octaves opens
    // to about 1930 Hz, and a brightness of -1 halves that.
    const float cutoff = patch_.cutoffHz * keyFactor_ *
                         Octaves(brightness + patch_.envelopeOctaves * filterEnvelopeLevel_);
    if (patch_.vowel) {
      // A sung "ah": formants near 730 and 1090 Hz, moved together by the brightness.
      const float formant = Octaves(brightness);
      formantLeft_[0].SetCutoff(730.0f * formant, 0.75f);
      // The right side's formants lie a little higher than the left's, which spreads the voice.
      // They ignore the note, since a vowel keeps its formants at any pitch.
      formantLeft_[1].SetCutoff(1090.0f * formant, 0.75f);
      formantRight_[0].SetCutoff(760.0f * formant, 0.75f);
      formantRight_[1].SetCutoff(1130.0f * formant, 0.75f);
    }
    lowLeft_.SetCutoff(cutoff, patch_.resonance);
    lowRight_.SetCutoff(cutoff, patch_.resonance);
  }
  // The low-pass runs in either case; a vowel only puts the two formant bands, the upper one
  // weaker, in front of it.
  float FilterLeft(float x) {
    if (patch_.vowel) x = formantLeft_[0].Band(x) + 0.7f * formantLeft_[1].Band(x);
    return lowLeft_.Low(x);
  }
  float FilterRight(float x) {
    if (patch_.vowel) x = formantRight_[0].Band(x) + 0.7f * formantRight_[1].Band(x);
    return lowRight_.Low(x);
  }
  float Shape(float x) const { return patch_.drive > 0.0f ? SoftClip(x * patch_.drive) : x; }

  Patch patch_;
  float gain_;
  PanGains pan_;
  float noteHz_;
  int lengthFrames_;
  // Must stay declared after noteHz_: members are initialised in order of declaration, and this
  // one is computed from the frequency.
  float keyFactor_;
  int sawCount_;
  Oscillator saws_[kMaxSaws];
  float detune_[kMaxSaws] = {}, sawLeft_[kMaxSaws] = {}, sawRight_[kMaxSaws] = {};
  Oscillator square_, sub_;
  Envelope amp_, filterEnvelope_;
  float filterEnvelopeLevel_ = 0.0f;  // the filter envelope's latest value
  StateVariableFilter lowLeft_, lowRight_;
  StateVariableFilter formantLeft_[2], formantRight_[2];
  int frame_ = 0;
  int controlCountdown_ = 0;
};

// Two-operator FM: a sine modulated at a non-integer ratio, its brightness dying faster
// than its sound, as a struck glass or bell does.
class BellVoice {
 public:
  struct Settings {
    float ratio = 3.5f;
    float index = 1.6f;  // modulation depth in radians at the strike
    float indexSeconds = 0.7f;
    float decaySeconds = 2.2f;
  };
  BellVoice(const Settings& settings, const NoteStart& note, uint32_t)
      : settings_(settings), gain_(note.velocity), pan_(note.pan),
        increment_(NoteFrequency(note.pitch) * kSamplePeriod),
        indexFactor_(DecayFactor(settings.indexSeconds)),
        ampFactor_(DecayFactor(settings.decaySeconds)) {}
  void Render(StereoBlock& out, int from, float) {
    // Growth per frame of a 2 ms ramp from silence that softens the strike. attack_ keeps growing
    // past 1, and the min() in the loop caps it.
    constexpr float kAttack = 1.0f / (0.002f * kSampleRate);
    for (int i = from; i < kBlockFrames && amplitude_ > kSilence; ++i) {
      carrier_ += increment_;
      modulator_ += increment_ * settings_.ratio;
      carrier_ -= std::floor(carrier_);
      modulator_ -= std::floor(modulator_);
      // Turns the index from radians into cycles, the unit of the phases: 1.6 radians is about
      // 0.25 of a cycle at the strike.
      const float depth = settings_.index * index_ * (1.0f / 6.2831853f);
      const float value = SinCycles(carrier_ + depth * SinCycles(modulator_)) *
                          amplitude_ * std::min(1.0f, attack_) * gain_;
      out.left[i] += value * pan_.left;
      out.right[i] += value * pan_.right;
      attack_ += kAttack;
      index_ *= indexFactor_;
      amplitude_ *= ampFactor_;
    }
  }
  bool Finished() const { return amplitude_ <= kSilence; }

 private:
  Settings settings_;
  float gain_;
  PanGains pan_;
  float increment_, indexFactor_, ampFactor_;
  float carrier_ = 0.0f, modulator_ = 0.0f, index_ = 1.0f, amplitude_ = 1.0f, attack_ = 0.0f;
};

// --- The pool that plays any voice type ------------------------------------------

template <class Voice>
class VoicePool final : public Instrument {
 public:
  VoicePool(const typename Voice::Settings& settings, uint32_t seed)
      : settings_(settings), seed_(seed) {}

  // Each note steps the seed, with unsigned wrap-around, so repeated notes differ in noise. An
  // offset past the block would not be kept: the voice would sound from the start of the following
  // block.
  void Start(const NoteStart& note, int offset) override {
    seed_ = seed_ * 1664525u + 1013904223u;
    voices_.push_back({Voice(settings_, note, seed_), offset});
  }

  void Render(StereoBlock& out, float brightness) override {
    for (Sounding& sounding : voices_) {
      sounding.voice.Render(out, sounding.offset, brightness);
      // From its second block on, a voice fills the block from the first frame.
      sounding.offset = 0;
    }
    // Removal comes after rendering, so a voice that ends in this block is still heard. Survivors
    // are moved down by assignment, so a voice type must stay assignable, without const or
    // reference members.
    std::erase_if(voices_, [](const Sounding& sounding) { return sounding.voice.Finished(); });
  }

 private:
  struct Sounding {
    Voice voice;
    int offset;  // frames into the block where the voice starts (its first block only)
  };
  typename Voice::Settings settings_;
  uint32_t seed_;
  std::vector<Sounding> voices_;
};

// A voice type fits the pool if it has a Settings type, a constructor from settings, note and
// seed, a Render with a start frame and brightness, and Finished.
template <class Voice>
std::unique_ptr<Instrument> Make(const typename Voice::Settings& settings, uint32_t seed) {
  return std::make_unique<VoicePool<Voice>>(settings, seed);
}

// Leaves width at 0, so both saws sit in the centre with the sine and the square, and the bass
// stays mono apart from the note's pan.
Patch BassPatch() {
  Patch patch;
  patch.sawCount = 2;
  patch.detuneCents = 8.0f;
  patch.subLevel = 0.9f;
  patch.squareLevel = 0.25f;
  patch.amp = {0.004f, 0.6f, 0.7f, 0.12f};
  patch.filterEnvelope = {0.002f, 0.35f, 0.15f, 0.2f};
  patch.cutoffHz = 420.0f;
  patch.envelopeOctaves = 2.2f;
  patch.keyTracking = 0.6f;
  patch.resonance = 0.35f;
  patch.drive = 1.4f;
  patch.gain = 0.55f;
  return patch;
}

// The vibrato is a slow drift, one swing in just under 3 s, and has no delay; the 0.4 s fade-in
// still applies.
Patch PadPatch() {
  Patch patch;
  patch.sawCount = 4;
  patch.detuneCents = 22.0f;
  patch.width = 0.8f;
  patch.amp = {1.6f, 1.0f, 1.0f, 1.9f};
  patch.filterEnvelope = {2.0f, 3.0f, 0.6f, 2.0f};
  patch.cutoffHz = 900.0f;
  patch.envelopeOctaves = 0.8f;
  patch.keyTracking = 0.3f;
  patch.resonance = 0.2f;
  patch.vibratoCents = 4.0f;
  patch.vibratoHz = 0.35f;
  patch.vibratoDelay = 0.0f;
  patch.gain = 0.22f;
  return patch;
}

// With no key tracking and no envelope octaves, only brightness moves the cutoff from 3200 Hz.
Patch ChoirPatch() {
  Patch patch;
  patch.sawCount = 3;
  patch.detuneCents = 14.0f;
  patch.width = 0.7f;
  patch.amp = {1.2f, 1.0f, 1.0f, 2.0f};
  patch.cutoffHz = 3200.0f;
  patch.keyTracking = 0.0f;
  patch.vowel = true;
  patch.vibratoCents = 9.0f;
  patch.vibratoHz = 4.8f;
  patch.vibratoDelay = 0.4f;
  patch.gain = 0.7f;
  return patch;
}

// A sustain of zero lets each note die by itself even while held; the filter closes sooner than
// the sound does, which makes the pluck.
Patch ArpPatch() {
  Patch patch;
  patch.sawCount = 2;
  patch.detuneCents = 9.0f;
  patch.width = 0.35f;
  patch.squareLevel = 0.35f;
  patch.amp = {0.002f, 0.32f, 0.0f, 0.12f};
  patch.filterEnvelope = {0.001f, 0.18f, 0.0f, 0.1f};
  patch.cutoffHz = 700.0f;
  patch.envelopeOctaves = 2.5f;
  patch.keyTracking = 0.5f;
  patch.resonance = 0.45f;
  patch.gain = 0.5f;
  return patch;
}

// The vibrato waits 0.35 s, so short notes stay straight and only held ones start to sing.
Patch LeadPatch() {
  Patch patch;
  patch.sawCount = 3;
  patch.detuneCents = 12.0f;
  patch.width = 0.3f;
  patch.squareLevel = 0.3f;
  patch.amp = {0.03f, 0.5f, 0.75f, 0.45f};
  patch.filterEnvelope = {0.04f, 0.6f, 0.4f, 0.4f};
  patch.cutoffHz = 1300.0f;
  patch.envelopeOctaves = 1.3f;
  patch.keyTracking = 0.5f;
  patch.resonance = 0.3f;
  patch.vibratoCents = 14.0f;
  patch.vibratoHz = 5.2f;
  patch.vibratoDelay = 0.35f;
  patch.gain = 0.45f;
  return patch;
}

// The widest filter sweep of the patches: 3.2 octaves take 500 Hz to about 4600 Hz before it snaps
// shut.
Patch StabPatch() {
  Patch patch;
  patch.sawCount = 3;
  patch.detuneCents = 16.0f;
  patch.width = 0.6f;
  patch.amp = {0.002f, 0.45f, 0.0f, 0.2f};
  patch.filterEnvelope = {0.001f, 0.25f, 0.0f, 0.2f};
  patch.cutoffHz = 500.0f;
  patch.envelopeOctaves = 3.2f;
  patch.keyTracking = 0.3f;
  patch.resonance = 0.3f;
  patch.gain = 0.4f;
  return patch;
}

}  // namespace

// Settings in braces fill the voice's Settings in order of declaration, so reordering those fields
// changes the sound without an error; empty braces take the defaults. A value outside the listed
// tracks gives a null pointer.
std::unique_ptr<Instrument> MakeInstrument(Track track) {
  // A different starting seed for every track keeps two tracks with the same voice type, such as
  // hat and crash, from sharing their noise.
  const uint32_t seed = 0x1234567u + 7919u * static_cast<uint32_t>(track);
  switch (track) {
    case Track::Kick: return Make<KickVoice>({}, seed);
    case Track::Snare: return Make<SnareVoice>({}, seed);
    case Track::Hat: return Make<MetalVoice>({9500.0f, 7500.0f, 0.6f}, seed);
    case Track::Crash: return Make<MetalVoice>({6000.0f, 3500.0f, 0.35f}, seed);
    case Track::Impact: return Make<ImpactVoice>({}, seed);
    case Track::Riser: return Make<NoiseVoice>({5.0f, 0.0f, true, 0.55f}, seed);
    case Track::Wind: return Make<NoiseVoice>({0.0f, 1.3f, false, 0.6f}, seed);
    case Track::Bass: return Make<SubtractiveVoice>(BassPatch(), seed);
    case Track::Pad: return Make<SubtractiveVoice>(PadPatch(), seed);
    case Track::Choir: return Make<SubtractiveVoice>(ChoirPatch(), seed);
    case Track::Arp: return Make<SubtractiveVoice>(ArpPatch(), seed);
    case Track::Lead: return Make<SubtractiveVoice>(LeadPatch(), seed);
    case Track::Stab: return Make<SubtractiveVoice>(StabPatch(), seed);
    case Track::Bell: return Make<BellVoice>({}, seed);
  }
  return nullptr;
}

}  // namespace hm::content::sound
