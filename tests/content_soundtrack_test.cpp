// The soundtrack: the written MP3's format, size, length and levels, its drum onsets on
// the show's bar grid, the score's accents where the scenes mark them, and repeatable
// rendering. The file is generated once for the whole fixture and decoded with mpg123.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "soundtrack/score.h"
#include "soundtrack/soundtrack.h"

namespace hm::content {
namespace {

using sound::kSampleRate;

constexpr double kFramesPerBar = sound::kBarMilliseconds / 1000.0 * kSampleRate;

struct DecodedMusic {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  int64_t Frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes the whole file to floats, trimming the encoder delay and padding as the LAME
// tag says (mpg123's gapless mode).
DecodedMusic Decode(const std::filesystem::path& file) {
  DecodedMusic music;
  mpg123_init();
  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return music;
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS, 0.0);
  if (mpg123_open(decoder, file.string().c_str()) == MPG123_OK) {
    int encoding = 0;
    mpg123_getformat(decoder, &music.rate, &music.channels, &encoding);
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
      size_t bytes = 0;
      const int result = mpg123_read(decoder, buffer.data(), buffer.size(), &bytes);
      const float* floats = reinterpret_cast<const float*>(buffer.data());
      music.samples.insert(music.samples.end(), floats, floats + bytes / sizeof(float));
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    mpg123_close(decoder);
  }
  mpg123_delete(decoder);
  return music;
}

// Where a beat's attack is near `frame`, from the loudness of 0.5 ms slices of the mono
// mix 15 ms either side. The mix is high-passed first (a second difference), so that the
// slices measure the attack rather than where they cut the waves of the bass. The onset
// is the first slice within 10 dB of the loudest; how clear it is, the loudest over the
// loudest slice 15 to 5 ms before `frame`.
struct Onset {
  double offsetMs;  // onset slice start minus `frame`
  double clarityDb;
};
Onset FindOnset(const DecodedMusic& music, int64_t frame) {
  constexpr int kSlice = kSampleRate / 2000;  // 0.5 ms
  constexpr int kSearch = 30;                 // slices either side
  constexpr int kBackgroundEnd = -10;         // slices before `frame`
  auto mono = [&](int64_t i) { return 0.5 * (music.samples[2 * i] + music.samples[2 * i + 1]); };
  auto sliceDb = [&](int64_t start) {
    double energy = 1e-12;
    for (int64_t i = std::max<int64_t>(start, 2); i < start + kSlice && i < music.Frames(); ++i) {
      const double edge = mono(i) - 2.0 * mono(i - 1) + mono(i - 2);
      energy += edge * edge / kSlice;
    }
    return 10.0 * std::log10(energy);
  };
  std::vector<double> levels;
  for (int k = -kSearch; k <= kSearch; ++k) levels.push_back(sliceDb(frame + k * kSlice));
  const double peak = *std::max_element(levels.begin(), levels.end());
  const double background =
      *std::max_element(levels.begin(), levels.begin() + (kBackgroundEnd + kSearch));
  const auto onset = std::find_if(levels.begin(), levels.end(),
                                  [&](double level) { return level >= peak - 10.0; });
  return {(onset - levels.begin() - kSearch) * 0.5, peak - background};
}

double RmsDb(const DecodedMusic& music, int64_t from, int64_t to) {
  double sum = 1e-12;
  for (int64_t i = from * 2; i < to * 2; ++i) sum += music.samples[i] * music.samples[i];
  return 10.0 * std::log10(sum / std::max<int64_t>(1, 2 * (to - from)));
}

int64_t BarFrame(double bar) { return std::llround(bar * kFramesPerBar); }

class SoundtrackFile : public ::testing::Test {
 protected:
  // The build writes the soundtrack into the default content with WriteSoundtrack; the
  // tests read that file rather than spend seconds rendering it again.
  static void SetUpTestSuite() {
    written_ = std::filesystem::exists(File());
    music_ = Decode(File());
  }
  static std::filesystem::path File() { return HOLLOWMERE_CONTENT_DIR "/data/qenn_hollow.mp3"; }

  static inline bool written_ = false;
  static inline DecodedMusic music_;
};

TEST_F(SoundtrackFile, IsAStereo160kMp3AsLongAsTheShowAndFadesWithIt) {
  ASSERT_TRUE(written_);
  EXPECT_LE(std::filesystem::file_size(File()), 10'000'000u);

  // The first frame is LAME's Info frame: MPEG-1 layer III, 160 kbit/s, 44.1 kHz, stereo.
  std::ifstream stream(File(), std::ios::binary);
  unsigned char head[64] = {};
  stream.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1] & 0xFE, 0xFA);       // MPEG-1, layer III
  EXPECT_EQ(head[2] >> 4, 10);           // bitrate index 10: 160 kbit/s
  EXPECT_EQ((head[2] >> 2) & 3, 0);      // 44100 Hz
  EXPECT_NE(head[3] >> 6, 3);            // not mono
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 36, 4), "Info");

  // With the tag, the decoder trims the encoder's delay and padding exactly.
  ASSERT_EQ(music_.rate, kSampleRate);
  ASSERT_EQ(music_.channels, 2);
  ASSERT_EQ(music_.Frames(), sound::kTrackFrames);
  EXPECT_GE(music_.Frames(), std::llround(392.2 * kSampleRate));

  float peak = 0.0f;
  for (float sample : music_.samples) peak = std::max(peak, std::fabs(sample));
  EXPECT_LT(peak, 0.99f) << "the mix clips";

  // Every bar of the first 136 carries sound; the finale fades to silence at the show's end.
  for (int bar = 0; bar < 136; ++bar)
    EXPECT_GT(RmsDb(music_, BarFrame(bar), BarFrame(bar + 1)), -35.0) << "bar " << bar;
  const double finaleStart = RmsDb(music_, BarFrame(128), BarFrame(130));
  EXPECT_LT(RmsDb(music_, BarFrame(143), BarFrame(144)), finaleStart - 30.0);
  const int64_t showEnd = std::llround(sound::kShowMilliseconds / 1000.0 * kSampleRate);
  EXPECT_LT(RmsDb(music_, showEnd, music_.Frames()), -80.0);
}

TEST_F(SoundtrackFile, DrumOnsetsFallOnBarStarts) {
  ASSERT_TRUE(written_);
  ASSERT_EQ(music_.channels, 2);
  std::set<int> kickBars;
  for (const sound::NoteEvent& note : sound::ComposeScore()) {
    if (note.track == sound::Track::Kick && std::fmod(note.beat, sound::kBeatsPerBar) == 0.0)
      kickBars.insert(static_cast<int>(note.beat) / sound::kBeatsPerBar);
  }
  EXPECT_GE(kickBars.size(), 140u);  // the pulse runs through the show
  for (int bar : kickBars) {
    const Onset onset = FindOnset(music_, BarFrame(bar));
    EXPECT_LE(std::fabs(onset.offsetMs), 5.0) << "bar " << bar;
    EXPECT_GE(onset.clarityDb, 10.0) << "bar " << bar;
  }
}

// The accents the scenes mark: the first beat; scene 1's shakes every two bars; the white
// flashes opening scenes 2 and b; scene 7's lamp jumps on every bar.
TEST(SoundtrackScore, AccentsFallWhereTheScenesMarkThem) {
  struct Accent {
    sound::Track track;
    int firstBar, lastBar, everyBars;
  };
  const Accent accents[] = {
      {sound::Track::Impact, 0, 0, 1},    // the first beat
      {sound::Track::Impact, 8, 14, 2},   // scene 1's shakes
      {sound::Track::Impact, 32, 32, 1},  // scene 2's flash
      {sound::Track::Impact, 112, 112, 1},// scene b's flash
      {sound::Track::Stab, 48, 63, 1},    // scene 7's jumps
  };
  const std::vector<sound::NoteEvent> score = sound::ComposeScore();
  for (const Accent& accent : accents) {
    for (int bar = accent.firstBar; bar <= accent.lastBar; bar += accent.everyBars) {
      const bool found = std::any_of(score.begin(), score.end(), [&](const sound::NoteEvent& n) {
        return n.track == accent.track && n.beat == bar * sound::kBeatsPerBar;
      });
      EXPECT_TRUE(found) << "bar " << bar;
    }
  }
  EXPECT_TRUE(std::is_sorted(score.begin(), score.end(),
                             [](const auto& a, const auto& b) { return a.beat < b.beat; }));
  for (const sound::NoteEvent& note : score)
    EXPECT_LT(note.beat, sound::kShowBars * sound::kBeatsPerBar);
}

// The same samples every time, and the sink can stop the rendering early.
TEST(SoundtrackRendering, IsRepeatableAndStopsWhenAsked) {
  auto renderSeconds = [](int seconds) {
    std::vector<float> samples;
    sound::RenderSoundtrack([&](const float* interleaved, int frames) {
      samples.insert(samples.end(), interleaved, interleaved + 2 * frames);
      return samples.size() < static_cast<size_t>(2 * seconds * kSampleRate);
    });
    return samples;
  };
  const std::vector<float> first = renderSeconds(6);
  EXPECT_GE(first.size(), static_cast<size_t>(2 * 6 * kSampleRate));
  EXPECT_LT(first.size(), static_cast<size_t>(2 * 7 * kSampleRate));
  EXPECT_EQ(first, renderSeconds(6));
}

}  // namespace
}  // namespace hm::content
