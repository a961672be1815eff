// The composition (see score.h): "qenn hollow", in D minor, section by section along the
// show's slots. Parts are written as text (chords a bar each, drum steps as sixteenths,
// melodies as note:beats) and expanded into notes here.
#include "soundtrack/score.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "soundtrack/synth.h"

namespace hm::content::sound {

namespace {

constexpr int kStepsPerBar = 16;
constexpr double kStepBeats = 0.25;

// ---- Text notation ------------------------------------------------------------------

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t position = 0;
  while (position < text.size()) {
    const size_t start = text.find_first_not_of(' ', position);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    position = end;
  }
  return words;
}

// Pitch class of a note letter with an optional b or #: "Bb" -> 10. `length` gets the
// characters used.
int PitchClass(std::string_view name, size_t& length) {
  constexpr int kLetterClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  int pitchClass = kLetterClasses[name[0] - 'A'];
  length = 1;
  if (name.size() > 1 && (name[1] == 'b' || name[1] == '#')) {
    pitchClass += name[1] == 'b' ? -1 : 1;
    length = 2;
  }
  return (pitchClass + 12) % 12;
}

// "Bb4" -> 70 (MIDI, C4 = 60).
int ParsePitch(std::string_view name) {
  size_t length = 0;
  const int pitchClass = PitchClass(name, length);
  const int octave = name[length] - '0';
  return 12 * (octave + 1) + pitchClass;
}

struct Chord {
  int root;                    // pitch class
  std::vector<int> intervals;  // semitones above the root, rising, starting with 0
};

// "Dm", "Bbmaj7", "Asus4", "Em7b5", "Gm7", "C", "A7".
Chord ParseChord(std::string_view name) {
  size_t length = 0;
  Chord chord{PitchClass(name, length), {}};
  const std::string_view quality = name.substr(length);
  if (quality == "m") chord.intervals = {0, 3, 7};
  else if (quality == "m7") chord.intervals = {0, 3, 7, 10};
  else if (quality == "maj7") chord.intervals = {0, 4, 7, 11};
  else if (quality == "sus4") chord.intervals = {0, 5, 7};
  else if (quality == "m7b5") chord.intervals = {0, 3, 6, 10};
  else if (quality == "7") chord.intervals = {0, 4, 7, 10};
  else chord.intervals = {0, 4, 7};
  return chord;
}

bool SameChord(const Chord& a, const Chord& b) {
  return a.root == b.root && a.intervals == b.intervals;
}

// One chord a bar, cycled if the section is longer than the text.
std::vector<Chord> Progression(std::string_view text) {
  std::vector<Chord> chords;
  for (std::string_view word : Words(text)) chords.push_back(ParseChord(word));
  return chords;
}

// The lowest pitch of a pitch class at or above `low`.
int PlaceAbove(int pitchClass, int low) { return low + ((pitchClass - low) % 12 + 12) % 12; }

// ---- The progressions and lines of the piece --------------------------------------

constexpr std::string_view kIntroChords = "Dm Dm Bbmaj7 Bbmaj7 Gm7 Gm7 Asus4 A";
constexpr std::string_view kSkyChords = "Dm Dm Bb Bb Gm Gm Asus4 A";
constexpr std::string_view kVortexChords = "Dm Dm C C Bb Bb A A Dm Dm F F Gm Gm Asus4 A";
constexpr std::string_view kMainChords = "Dm Bb F C Dm Bb Gm A";
constexpr std::string_view kColonnadeChords = "Gm Dm Bb A Gm Dm Eb A";
constexpr std::string_view kHarbourChords = "Bbmaj7 Bbmaj7 F F C C Dm Dm";
constexpr std::string_view kStairChords = "Dm C Bb A Gm F Em7b5 A";
constexpr std::string_view kSunriseChords = "Bb C Dm F Bb C Asus4 A";
constexpr std::string_view kFinaleChords = "Dm Bb F C Dm Bb Gm A Dm Bb F C Gm A Dm Dm";

// The theme, over kMainChords.
constexpr std::string_view kTheme =
    "A4:3 G4:.5 A4:.5 | Bb4:1.5 D5:1.5 F5:1 | E5:2 C5:1 A4:1 | G4:3 C5:1 | "
    "D5:1.5 F5:1.5 E5:1 | D5:2 C5:1 Bb4:1 | Bb4:1.5 A4:1.5 G4:1 | A4:4";
// Its answer under the colonnade, over kColonnadeChords.
constexpr std::string_view kColonnadeLine =
    "G4:1 Bb4:1 D5:2 | F5:1.5 E5:.5 D5:2 | D5:1 C5:1 Bb4:1 F4:1 | E4:3 C#5:1 | "
    "D5:1 Bb4:1 G4:2 | A4:1.5 F4:.5 D4:2 | Eb5:1.5 D5:.5 Bb4:2 | A4:4";
// Long notes over the harbour, twice over kHarbourChords.
constexpr std::string_view kHarbourLine =
    "F5:4 | D5:2 A4:2 | C5:4 | A4:2 F4:2 | E5:3 D5:1 | C5:2 G4:2 | D5:4 | r:4 | "
    "F5:2 A5:2 | G5:2 F5:2 | E5:4 | C5:2 A4:2 | G5:3 F5:1 | E5:2 C5:2 | D5:4 | A4:4";
// Down the stair: each bar falls through its chord, over kStairChords.
constexpr std::string_view kStairLine =
    "A5:1.5 F5:.5 D5:2 | G5:1.5 E5:.5 C5:2 | F5:1.5 D5:.5 Bb4:2 | E5:1.5 C#5:.5 A4:2 | "
    "D5:1.5 Bb4:.5 G4:2 | C5:1.5 A4:.5 F4:2 | Bb4:1.5 G4:.5 E4:2 | A4:4";
// The theme lifted for the sunrise, over kSunriseChords.
constexpr std::string_view kSunriseLine =
    "D5:1.5 F5:1.5 A5:1 | G5:2 E5:1 C5:1 | D5:1.5 E5:1.5 F5:1 | A5:3 G5:.5 F5:.5 | "
    "F5:1.5 D5:1.5 Bb4:1 | C5:1.5 E5:1.5 G5:1 | A5:2 G5:1 E5:1 | A5:4";
// The finale's farewell, over the second half of kFinaleChords.
constexpr std::string_view kFarewellLine =
    "A4:3 G4:.5 A4:.5 | Bb4:1.5 D5:1.5 F5:1 | E5:2 C5:1 A4:1 | G4:3 C5:1 | "
    "Bb4:2 D5:2 | C#5:2 E5:2 | D5:4 | r:4";

// Bass figures: (step, length in steps, semitones above the root) in a bar of sixteenths.
struct BassStep {
  int step, length, interval;
};
const std::vector<BassStep> kBassLong = {{0, 14, 0}, {14, 2, 12}};
const std::vector<BassStep> kBassHalf = {{0, 8, 0}, {10, 4, 0}, {14, 2, 12}};
const std::vector<BassStep> kBassGroove = {{0, 3, 0},  {3, 1, 0},  {6, 2, 12}, {8, 2, 0},
                                           {10, 2, 7}, {12, 2, 0}, {14, 1, 12}, {15, 1, 7}};
const std::vector<BassStep> kBassPump = {{0, 2, 0}, {2, 2, 0},  {4, 2, 12}, {6, 2, 0},
                                         {8, 2, 0}, {10, 2, 0}, {12, 2, 12}, {14, 2, 7}};
const std::vector<BassStep> kBassStair = {{0, 6, 0}, {6, 2, 0}, {8, 4, 7}, {12, 2, 0}, {14, 2, 12}};

// Arpeggios: per sixteenth, an index into the chord's tones stacked upward by octaves.
using ArpFigure = std::array<int, kStepsPerBar>;
constexpr ArpFigure kArpRising = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 5};
constexpr ArpFigure kArpVortex = {0, 2, 4, 1, 3, 5, 2, 4, 6, 3, 5, 2, 4, 1, 3, 0};
constexpr ArpFigure kArpPulse = {0, 0, 3, 0, 1, 0, 3, 2, 0, 0, 3, 0, 2, 0, 4, 3};
constexpr ArpFigure kArpSpiral = {6, 5, 4, 3, 2, 1, 0, 1, 5, 4, 3, 2, 1, 0, 2, 1};

// ---- Writing notes ------------------------------------------------------------------

class ScoreWriter {
 public:
  void Add(Track track, double bar, double beatInBar, double beats, float pitch,
           float velocity, float pan = 0.0f) {
    notes_.push_back({track, bar * kBeatsPerBar + beatInBar, beats, pitch, velocity, pan});
  }

  // Drum steps, one character a sixteenth, the pattern repeated over `bars` bars:
  // '.' rest, 'g' ghost, 'x' hit, 'X' accent, 'o' an open (long) hit. Velocities scale
  // linearly from `velocity` at the first bar to `lastVelocity` at the last.
  void Drums(Track track, int firstBar, int bars, std::string_view pattern, float pitch,
             float velocity, float lastVelocity, double hitBeats, double openBeats = 0.0) {
    const int patternSteps = static_cast<int>(pattern.size());
    for (int step = 0; step < bars * kStepsPerBar; ++step) {
      const char mark = pattern[step % patternSteps];
      if (mark == '.') continue;
      const float ramp = Ramp(velocity, lastVelocity, step, bars * kStepsPerBar);
      // A player's hand: each hit a little louder or softer, the accents left alone.
      const float touch = mark == 'X' ? 1.0f : 0.88f + 0.24f * Unit();
      const float weight = touch * (mark == 'g' ? 0.4f : mark == 'X' ? 1.0f : 0.75f);
      const double beats = mark == 'o' ? openBeats : hitBeats;
      Add(track, firstBar, step * kStepBeats, beats, pitch, ramp * weight, Pan(track, step));
    }
  }

  // Swept noise rising over `bars` bars into bar `toBar`; it stops a sixteenth early, a
  // breath before the hit.
  void Riser(int toBar, int bars, float velocity) {
    Add(Track::Riser, toBar - bars, 0, bars * kBeatsPerBar - kStepBeats, 63 - 4 * bars, velocity);
  }

  // A crescendo of sixteenths over the last `steps` steps before bar `toBar`.
  void Roll(Track track, int toBar, int steps, float pitch, float from, float to) {
    for (int i = 0; i < steps; ++i)
      Add(track, toBar, (i - steps) * kStepBeats, 0.1, pitch, Ramp(from, to, i, steps));
  }

  // The accent of a flash or a shake: a boom and a cymbal on the bar's first beat, over
  // the kick that every section's pattern has there.
  void Hit(int bar, float strength) {
    Add(Track::Impact, bar, 0, 1, 38, strength);
    Add(Track::Crash, bar, 0, 4.5, 70, 0.75f * strength, -0.2f);
  }

  // Sustained chords, one a bar, a chord repeated in the next bar held over; tones are
  // placed from `low` upward and, with `root`, the root again an octave below `low`.
  void Chords(Track track, int firstBar, int bars, std::string_view text, int low,
              float velocity, bool root, double beatsPerChord = kBeatsPerBar) {
    const std::vector<Chord> chords = Progression(text);
    for (int bar = 0; bar < bars;) {
      const Chord& chord = chords[bar % chords.size()];
      int held = 1;
      while (beatsPerChord == kBeatsPerBar && bar + held < bars &&
             SameChord(chords[(bar + held) % chords.size()], chord)) {
        ++held;
      }
      const double beats = beatsPerChord * held;
      for (size_t k = 0; k < chord.intervals.size(); ++k) {
        const int pitch = PlaceAbove(chord.root + chord.intervals[k], low);
        Add(track, firstBar + bar, 0, beats, pitch, velocity, (k % 2 ? 0.25f : -0.25f));
      }
      if (root) Add(track, firstBar + bar, 0, beats, PlaceAbove(chord.root, low - 12), velocity);
      bar += held;
    }
  }

  void Bass(int firstBar, int bars, std::string_view text, const std::vector<BassStep>& figure,
            float velocity) {
    const std::vector<Chord> chords = Progression(text);
    for (int bar = 0; bar < bars; ++bar) {
      const int root = PlaceAbove(chords[bar % chords.size()].root, 33);
      for (const BassStep& note : figure) {
        Add(Track::Bass, firstBar + bar, note.step * kStepBeats, note.length * kStepBeats * 0.9,
            root + note.interval, velocity * (note.step == 0 ? 1.0f : 0.8f));
      }
    }
  }

  void Arpeggio(int firstBar, int bars, std::string_view text, const ArpFigure& figure,
                float velocity, float lastVelocity) {
    const std::vector<Chord> chords = Progression(text);
    for (int step = 0; step < bars * kStepsPerBar; ++step) {
      const Chord& chord = chords[(step / kStepsPerBar) % chords.size()];
      const int index = figure[step % kStepsPerBar];
      const int tones = static_cast<int>(chord.intervals.size());
      const int pitch = PlaceAbove(chord.root, 50) + 12 + chord.intervals[index % tones] +
                        12 * (index / tones);
      const float accent = step % 4 == 0 ? 1.0f : 0.7f;
      Add(Track::Arp, firstBar, step * kStepBeats, 0.2, pitch,
          accent * Ramp(velocity, lastVelocity, step, bars * kStepsPerBar),
          (step % 2 ? 0.35f : -0.35f));
    }
  }

  // "A4:1.5 D5:.5 | r:2 ..." from `firstBar`: a note name (or r for a rest) and its
  // length in beats; bar lines are for the reader.
  void Melody(Track track, int firstBar, std::string_view line, float velocity,
              int transpose = 0) {
    double beat = 0.0;
    for (std::string_view word : Words(line)) {
      if (word == "|") continue;
      const size_t colon = word.find(':');
      const double beats = std::stod(std::string(word.substr(colon + 1)));
      if (word[0] != 'r') {
        Add(track, firstBar, beat, beats * 0.95, ParsePitch(word.substr(0, colon)) + transpose,
            velocity);
      }
      beat += beats;
    }
  }

  // Sparkles: `perBar` bell notes a bar at drawn eighth positions, from the chord's tones
  // between `low` and an octave and a half above.
  void Sparkles(int firstBar, int bars, std::string_view text, int perBar, int low,
                float velocity) {
    const std::vector<Chord> chords = Progression(text);
    for (int bar = 0; bar < bars; ++bar) {
      const Chord& chord = chords[bar % chords.size()];
      for (int k = 0; k < perBar; ++k) {
        const int eighth = Draw(8);
        const int tone = chord.intervals[Draw(static_cast<int>(chord.intervals.size()))];
        const int pitch = PlaceAbove(chord.root + tone, low) + 12 * Draw(2);
        Add(Track::Bell, firstBar + bar, 0.5 * eighth, 1.0, pitch,
            velocity * (0.6f + 0.4f * Unit()), 1.4f * Unit() - 0.7f);
      }
    }
  }

  std::vector<NoteEvent> Finish() {
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.beat < b.beat; });
    return std::move(notes_);
  }

 private:
  static float Ramp(float from, float to, int index, int count) {
    return count <= 1 ? from : from + (to - from) * static_cast<float>(index) / (count - 1);
  }
  static float Pan(Track track, int step) {
    return track == Track::Hat ? (step % 2 ? 0.3f : 0.15f) : 0.0f;
  }
  float Unit() { return 0.5f + 0.5f * random_.Next(); }  // 0..1
  int Draw(int count) { return std::min(count - 1, static_cast<int>(Unit() * count)); }

  std::vector<NoteEvent> notes_;
  NoiseSource random_{20011u};
};

// Pitches of the drums (their tuning) and cymbal lengths in beats.
constexpr float kKick = 28, kSnare = 55, kHat = 67;
constexpr double kClosedHat = 0.12, kOpenHat = 0.6;

// Grooves, one or two bars of sixteenths.
constexpr std::string_view kHeartbeat = "X..g............";
constexpr std::string_view kHalfKick = "X.........x.....";
constexpr std::string_view kHalfSnare = "........X.......";
constexpr std::string_view kEighthHats = "x.x.x.x.x.x.x.xo";
constexpr std::string_view kTwoKicks = "X.......X.......";
constexpr std::string_view kFourKicks = "X...X...X...X...";
constexpr std::string_view kGrooveKick = "X......x..x.....X.........x.....";
constexpr std::string_view kGrooveSnare = "....X..g....X.......X.......X.g.";
constexpr std::string_view kGrooveHats = "x.gxx.gxx.gxx.o.";
constexpr std::string_view kSixteenthHats = "xgxgxgxgxgxgxgxg";
constexpr std::string_view kBreakKick = "X..x......X.....X..x....x.x.....";
constexpr std::string_view kBreakSnare = "....X..g....X..g";
constexpr std::string_view kOffbeatHats = "g.x.g.x.g.x.g.xg";
constexpr std::string_view kBackbeat = "....x.......x...";
constexpr std::string_view kRim = "............x...";

// The groove of the busy sections: kick, snare with ghosts, hats.
void Groove(ScoreWriter& score, int firstBar, int bars, float velocity) {
  score.Drums(Track::Kick, firstBar, bars, kGrooveKick, kKick, velocity, velocity, 0.5);
  score.Drums(Track::Snare, firstBar, bars, kGrooveSnare, kSnare, 0.8f * velocity,
              0.8f * velocity, 0.5);
  score.Drums(Track::Hat, firstBar, bars, kGrooveHats, kHat, 0.45f * velocity, 0.45f * velocity,
              kClosedHat, kOpenHat);
}

// ---- The sections, one per slot -----------------------------------------------------

// Slot 0, the opening: a heartbeat under a dark chord, mist and flickering glass; the
// light sweeps, then fades, and a riser leads into the flash.
void Opening(ScoreWriter& score) {
  score.Add(Track::Impact, 0, 0, 1, 38, 0.7f);
  score.Drums(Track::Kick, 0, 8, kHeartbeat, kKick, 0.6f, 0.7f, 0.5);
  score.Add(Track::Wind, 0, 0, 9 * kBeatsPerBar, 77, 0.55f);
  score.Chords(Track::Pad, 0, 8, kIntroChords, 57, 0.8f, true);
  score.Bass(2, 6, "Bb Bb Gm Gm A A", kBassLong, 0.45f);
  score.Sparkles(0, 7, kIntroChords, 3, 74, 0.45f);
  score.Riser(8, 1, 0.7f);
}

// Slot 1, "hollow sky": half-time drums; a hit on every other bar with the camera's shakes.
void HollowSky(ScoreWriter& score) {
  for (int bar = 8; bar < 16; bar += 2) score.Hit(bar, 0.9f);
  score.Drums(Track::Kick, 8, 8, kHalfKick, kKick, 0.85f, 0.85f, 0.5);
  score.Drums(Track::Snare, 8, 8, kHalfSnare, kSnare, 0.7f, 0.75f, 0.5);
  score.Drums(Track::Hat, 8, 8, kEighthHats, kHat, 0.25f, 0.45f, kClosedHat, kOpenHat);
  score.Chords(Track::Pad, 8, 8, kSkyChords, 57, 0.8f, true);
  score.Bass(8, 8, kSkyChords, kBassHalf, 0.8f);
  score.Arpeggio(12, 4, "Gm Gm Asus4 A", kArpVortex, 0.25f, 0.4f);
  score.Sparkles(8, 8, kSkyChords, 1, 76, 0.35f);
  score.Riser(16, 1, 0.6f);
}

// Slot 2's scene 4: out of black into the vortex at half speed; the arpeggio turns and
// opens, the beat comes back, and a long riser carries it into the skyport's flash.
void Vortex(ScoreWriter& score) {
  score.Add(Track::Impact, 16, 0, 1, 33, 0.8f);
  score.Drums(Track::Kick, 16, 8, kHeartbeat, kKick, 0.6f, 0.7f, 0.5);
  score.Drums(Track::Kick, 24, 6, kTwoKicks, kKick, 0.7f, 0.8f, 0.5);
  score.Drums(Track::Kick, 30, 2, kFourKicks, kKick, 0.85f, 0.9f, 0.5);
  score.Drums(Track::Hat, 24, 8, kSixteenthHats, kHat, 0.12f, 0.5f, kClosedHat);
  score.Drums(Track::Snare, 30, 1, "x.......x.......", kSnare, 0.3f, 0.3f, 0.5);
  score.Roll(Track::Snare, 32, 20, kSnare, 0.15f, 0.85f);
  score.Arpeggio(16, 16, kVortexChords, kArpVortex, 0.7f, 1.0f);
  score.Chords(Track::Pad, 16, 16, kVortexChords, 57, 0.75f, true);
  score.Bass(20, 12, "Bb Bb A A Dm Dm F F Gm Gm Asus4 A", kBassLong, 0.6f);
  score.Add(Track::Wind, 16, 0, 16 * kBeatsPerBar, 72, 0.45f);
  score.Sparkles(16, 8, kVortexChords, 2, 79, 0.3f);
  score.Riser(32, 2, 0.85f);
}

// Slot 3's scene 2, "skyport": the full groove after the flash; the theme enters at the
// contrast swell in the middle.
void Skyport(ScoreWriter& score) {
  score.Hit(32, 1.0f);
  score.Add(Track::Crash, 40, 0, 4.5, 70, 0.6f, 0.2f);
  Groove(score, 32, 16, 0.9f);
  score.Bass(32, 16, kMainChords, kBassGroove, 0.85f);
  score.Chords(Track::Pad, 32, 16, kMainChords, 57, 0.7f, true);
  score.Arpeggio(32, 8, kMainChords, kArpRising, 0.7f, 0.8f);
  score.Arpeggio(40, 8, kMainChords, kArpRising, 0.55f, 0.5f);
  score.Melody(Track::Lead, 40, kTheme, 0.85f);
  score.Sparkles(32, 8, kMainChords, 1, 81, 0.3f);
  score.Riser(48, 1, 0.6f);
}

// Slot 4's scene 7, the colonnade: four to the floor, and a stab chord with a cymbal on
// every bar, where the lamps jump.
void Colonnade(ScoreWriter& score) {
  score.Hit(48, 0.8f);
  score.Chords(Track::Stab, 48, 16, kColonnadeChords, 57, 0.9f, true, 0.5);
  score.Drums(Track::Crash, 49, 15, "X...............", 74, 0.35f, 0.45f, 1.2);
  score.Drums(Track::Kick, 48, 16, kFourKicks, kKick, 0.85f, 0.9f, 0.5);
  score.Drums(Track::Snare, 48, 16, kBackbeat, kSnare, 0.6f, 0.7f, 0.5);
  score.Drums(Track::Hat, 48, 16, kOffbeatHats, kHat, 0.4f, 0.5f, kClosedHat);
  score.Bass(48, 16, kColonnadeChords, kBassPump, 0.8f);
  score.Chords(Track::Pad, 48, 16, kColonnadeChords, 55, 0.6f, false);
  score.Arpeggio(48, 8, kColonnadeChords, kArpPulse, 0.6f, 0.7f);
  score.Arpeggio(56, 8, kColonnadeChords, kArpPulse, 0.45f, 0.4f);
  score.Melody(Track::Lead, 56, kColonnadeLine, 0.8f);
  score.Riser(64, 1, 0.55f);
}

// Slot 5's scene 8, the harbour: open and slow; the choir swells three times with the
// light (TrackLevel), a long melody over it.
void Harbour(ScoreWriter& score) {
  score.Hit(64, 0.6f);
  score.Drums(Track::Kick, 64, 16, kTwoKicks, kKick, 0.7f, 0.7f, 0.5);
  score.Drums(Track::Snare, 64, 16, kRim, kSnare, 0.4f, 0.45f, 0.5);
  score.Drums(Track::Hat, 64, 16, kSixteenthHats, kHat, 0.25f, 0.3f, kClosedHat);
  score.Bass(64, 16, kHarbourChords, kBassLong, 0.7f);
  score.Chords(Track::Pad, 64, 16, kHarbourChords, 57, 0.7f, true);
  score.Chords(Track::Choir, 64, 16, kHarbourChords, 60, 0.8f, false);
  score.Arpeggio(64, 16, kHarbourChords, kArpRising, 0.3f, 0.35f);
  score.Melody(Track::Lead, 64, kHarbourLine, 0.75f);
  score.Sparkles(64, 16, kHarbourChords, 1, 81, 0.3f);
}

// Slot 6's scene a, the pier: everything grows out of the dark along with the picture.
void Pier(ScoreWriter& score) {
  score.Add(Track::Impact, 80, 0, 1, 33, 0.5f);
  score.Drums(Track::Kick, 80, 4, kHeartbeat, kKick, 0.55f, 0.65f, 0.5);
  score.Drums(Track::Kick, 84, 4, kTwoKicks, kKick, 0.7f, 0.75f, 0.5);
  score.Drums(Track::Hat, 84, 12, kSixteenthHats, kHat, 0.12f, 0.45f, kClosedHat);
  Groove(score, 88, 8, 0.85f);
  score.Roll(Track::Snare, 96, 12, kSnare, 0.2f, 0.8f);
  score.Bass(80, 8, kMainChords, kBassLong, 0.55f);
  score.Bass(88, 8, kMainChords, kBassGroove, 0.8f);
  score.Arpeggio(80, 16, kMainChords, kArpRising, 0.35f, 0.8f);
  score.Chords(Track::Pad, 80, 16, kMainChords, 57, 0.7f, true);
  score.Melody(Track::Lead, 88, kTheme, 0.75f, -12);
  score.Add(Track::Wind, 80, 0, 10 * kBeatsPerBar, 74, 0.5f);
  score.Riser(96, 2, 0.75f);
}

// Slot 7's scene 9, down the stair with the credits: a broken beat, a falling lament bass
// and a spiralling arpeggio; the melody falls through every chord.
void Stair(ScoreWriter& score) {
  score.Hit(96, 0.7f);
  score.Drums(Track::Kick, 96, 16, kBreakKick, kKick, 0.85f, 0.9f, 0.5);
  score.Drums(Track::Snare, 96, 16, kBreakSnare, kSnare, 0.7f, 0.75f, 0.5);
  score.Drums(Track::Hat, 96, 16, kSixteenthHats, kHat, 0.35f, 0.45f, kClosedHat);
  score.Bass(96, 16, kStairChords, kBassStair, 0.8f);
  score.Chords(Track::Pad, 96, 16, kStairChords, 57, 0.65f, true);
  score.Arpeggio(96, 16, kStairChords, kArpSpiral, 0.6f, 0.75f);
  score.Sparkles(96, 8, kStairChords, 3, 79, 0.35f);
  score.Melody(Track::Lead, 104, kStairLine, 0.8f);
  score.Roll(Track::Snare, 112, 16, kSnare, 0.2f, 0.9f);
  score.Riser(112, 2, 0.85f);
}

// Slot 8's scene b, the shore: the groove again after the flash; at the sunrise (the
// second half) the harmony lifts and the theme climbs an octave.
void Shore(ScoreWriter& score) {
  score.Hit(112, 1.0f);
  score.Hit(120, 0.6f);
  Groove(score, 112, 16, 0.9f);
  score.Drums(Track::Hat, 120, 8, kSixteenthHats, kHat, 0.2f, 0.3f, kClosedHat);
  score.Bass(112, 8, kMainChords, kBassGroove, 0.85f);
  score.Bass(120, 8, kSunriseChords, kBassGroove, 0.85f);
  score.Chords(Track::Pad, 112, 8, kMainChords, 57, 0.7f, true);
  score.Chords(Track::Pad, 120, 8, kSunriseChords, 57, 0.75f, true);
  score.Chords(Track::Choir, 120, 8, kSunriseChords, 62, 0.7f, false);
  score.Arpeggio(112, 8, kMainChords, kArpVortex, 0.6f, 0.7f);
  score.Arpeggio(120, 8, kSunriseChords, kArpRising, 0.6f, 0.75f);
  score.Sparkles(112, 8, kMainChords, 2, 79, 0.3f);
  score.Melody(Track::Lead, 120, kSunriseLine, 0.85f);
  score.Riser(128, 1, 0.6f);
}

// Slot 9's scene c, the finale: the theme once more, then the parts leave one by one
// while the master fades with the picture.
void Finale(ScoreWriter& score) {
  score.Hit(128, 0.9f);
  Groove(score, 128, 8, 0.9f);
  score.Drums(Track::Kick, 136, 4, kTwoKicks, kKick, 0.8f, 0.7f, 0.5);
  score.Drums(Track::Hat, 136, 4, kSixteenthHats, kHat, 0.35f, 0.2f, kClosedHat);
  score.Drums(Track::Kick, 140, 4, kHeartbeat, kKick, 0.7f, 0.6f, 0.5);
  score.Bass(128, 8, kFinaleChords, kBassGroove, 0.85f);
  score.Bass(136, 8, "Dm Bb F C Gm A Dm Dm", kBassLong, 0.7f);
  score.Chords(Track::Pad, 128, 16, kFinaleChords, 57, 0.75f, true);
  score.Arpeggio(128, 16, kFinaleChords, kArpRising, 0.7f, 0.35f);
  score.Melody(Track::Lead, 128, kTheme, 0.85f);
  score.Melody(Track::Lead, 136, kFarewellLine, 0.75f);
  score.Sparkles(136, 8, "Dm Bb F C Gm A Dm Dm", 2, 79, 0.3f);
  score.Add(Track::Wind, 136, 0, 8 * kBeatsPerBar, 77, 0.5f);
}

// Piecewise-linear curve through (bar, value) points; flat beyond the ends.
struct CurvePoint {
  double bar;
  float value;
};
float Curve(std::initializer_list<CurvePoint> points, double bar) {
  const CurvePoint* previous = points.begin();
  if (bar <= previous->bar) return previous->value;
  for (const CurvePoint* point = points.begin() + 1; point != points.end(); ++point) {
    if (bar < point->bar) {
      const double t = (bar - previous->bar) / (point->bar - previous->bar);
      return static_cast<float>(previous->value + t * (point->value - previous->value));
    }
    previous = point;
  }
  return previous->value;
}

}  // namespace

std::vector<NoteEvent> ComposeScore() {
  ScoreWriter score;
  Opening(score);
  HollowSky(score);
  Vortex(score);
  Skyport(score);
  Colonnade(score);
  Harbour(score);
  Pier(score);
  Stair(score);
  Shore(score);
  Finale(score);
  return score.Finish();
}

float TrackLevel(Track track, double bar) {
  switch (track) {
    case Track::Pad:
      // Dips as the opening's picture fades, drops to black with the vortex and rises
      // with it, and again with the pier.
      return Curve({{0, 1.0f}, {6, 1.0f}, {8, 0.45f}, {8.01, 1.0f}, {16, 1.0f},
                    {16.01, 0.15f}, {18, 1.0f}, {80, 1.0f}, {80.01, 0.35f}, {94, 1.0f}},
                   bar);
    case Track::Choir:
      if (bar >= 64 && bar < 80) {
        // The harbour's light swells three times: sin⁶ of three half-turns over the slot.
        const double swell = std::pow(std::sin(3.0 * 3.14159265358979 * (bar - 64) / 16), 6);
        return static_cast<float>(0.2 + 0.8 * swell);
      }
      return Curve({{120, 0.3f}, {127, 0.9f}}, bar);
    case Track::Arp:
      return Curve({{80, 0.4f}, {92, 1.0f}}, bar);
    default:
      return 1.0f;
  }
}

float TrackBrightness(Track track, double bar) {
  switch (track) {
    case Track::Arp:
      // Opens through the vortex, closes down into the pier's dark and opens with it,
      // and on the stair grows with the glow.
      return Curve({{12, -2.0f}, {16, -1.8f}, {31.5, 0.5f}, {32, 0.3f}, {47, 0.3f},
                    {48, -0.3f}, {64, -0.9f}, {80, -2.2f}, {95.5, 0.4f}, {96, -1.2f},
                    {111.5, 0.4f}, {112, 0.0f}, {120, 0.3f}, {128, 0.4f}, {144, -1.0f}},
                   bar);
    case Track::Pad:
      return Curve({{0, -1.2f}, {7, -0.5f}, {8, -0.6f}, {16, -1.5f}, {31.5, 0.3f},
                    {48, -0.7f}, {64, 0.2f}, {80, -1.2f}, {95.5, 0.2f}, {96, -0.8f},
                    {111.5, 0.3f}, {120, 0.2f}, {127.5, 0.7f}, {144, -0.8f}},
                   bar);
    case Track::Wind:
      return Curve({{0, -0.5f}, {8, 0.3f}, {16, -0.8f}, {32, 0.2f}}, bar);
    case Track::Lead:
      return Curve({{104, 0.0f}, {112, 0.3f}, {120, 0.5f}, {128, 0.2f}, {144, -0.6f}}, bar);
    default:
      return 0.0f;
  }
}

float MasterLevel(double bar) {
  const double fadeStart = kSlotFirstBars[9];
  if (bar <= fadeStart) return 1.0f;
  const double remaining = std::max(0.0, 1.0 - (bar - fadeStart) / (kShowBars - fadeStart));
  return static_cast<float>(std::pow(remaining, 1.5));
}

}  // namespace hm::content::sound
