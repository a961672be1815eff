// The soundtrack's composition: the tempo grid, the tracks, every note of the show and the
// level and brightness curves that shape each section. Pure data, no sound.
#pragma once

#include <vector>

namespace hm::content::sound {

// The grid: one bar is 2723.125 ms (88.134 beats a minute), so the 392130 ms show is
// exactly 144 bars of four beats.
inline constexpr double kBarMilliseconds = 2723.125;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kShowBars = 144;
inline constexpr double kShowMilliseconds = kBarMilliseconds * kShowBars;  // 392130

// The first bar of each of the show's ten slots (8, 8, then 16 bars each).
inline constexpr int kSlotFirstBars[10] = {0, 8, 16, 32, 48, 64, 80, 96, 112, 128};

enum class Track {
  Kick,     // the pulse: a sine drum with a falling pitch
  Snare,    // tone and noise
  Hat,      // metallic noise; a note's length is its decay
  Crash,    // long metallic noise for the section changes
  Impact,   // a deep falling boom under the flashes and shakes
  Riser,    // rising swept noise that leads into a hit
  Wind,     // the mist: slowly wandering band-passed noise
  Bass,
  Pad,      // wide detuned chords
  Choir,    // vowel-filtered chords that swell with the harbour's light
  Arp,      // sixteenth-note plucks through the echo
  Lead,     // the melodies
  Stab,     // short chords on the colonnade's jumps
  Bell,     // glassy FM sparkles
};
inline constexpr int kTrackCount = static_cast<int>(Track::Bell) + 1;

// One note. Beats count from the start of the show (bar b starts at beat 4·b).
struct NoteEvent {
  Track track;
  double beat;     // start
  double beats;    // length; the release follows
  float pitch;     // MIDI note number (69 = A4); drums use it as a tuning
  float velocity;  // 0..1
  float pan;       // -1 left .. 1 right
};

// Every note of the show, sorted by start.
std::vector<NoteEvent> ComposeScore();

// Gain of a track at a moment of the show (bars, fractional), 0..1, on top of its velocity.
float TrackLevel(Track track, double bar);

// Octaves added to a track's filter cutoffs at a moment of the show.
float TrackBrightness(Track track, double bar);

// The whole mix's gain: 1, falling to 0 with the finale's picture at the end of the show.
float MasterLevel(double bar);

}  // namespace hm::content::sound
