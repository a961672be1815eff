// The video export: a short range made by the real ffmpeg in every container and read back
// with ffprobe; a name with another ending refused before any work; a missing, failing or
// interrupted ffmpeg leaves no partial file and the target as it was; the progress lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "output/video_export.h"
#include "player_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace hm::test_player;

// 43600 + 49 * 40 = 45560: 50 frames, 2 s.
const std::string ShortRange = "--data '" HOLLOWMERE_CONTENT_DIR "' --from 43600 --to 45560";

// ffprobe's figures for one stream of the file, by key (codec_name, width, nb_read_frames,
// ...); counting the frames decodes the whole stream.
std::map<std::string, std::string> ProbeStream(const fs::path& file, const std::string& stream) {
  const std::string command = "ffprobe -v error -count_frames -select_streams " + stream +
                              " -show_entries stream=codec_name,width,height,pix_fmt,nb_read_frames,duration"
                              ":stream_tags=DURATION"
                              " -of default=noprint_wrappers=1 '" +
                              file.string() + "'";
  std::map<std::string, std::string> figures;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return figures;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t equals = text.find('=');
    if (equals != std::string::npos) figures[text.substr(0, equals)] = text.substr(equals + 1);
  }
  pclose(pipe);
  return figures;
}

// A scratch folder for the video, emptied before and after the test.
class VideoExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The names in the folder, so a leftover partial file shows.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }
  const fs::path folder = ScratchPath("video");
  const fs::path video = folder / "show.mp4";
};

// The file's first bytes: where MP4 and QuickTime name their brand and Matroska its kind.
std::string Head(const fs::path& file) {
  const std::vector<char> bytes = ReadBytes(file);
  return std::string(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
}

// A stream's duration in seconds: MP4 and QuickTime give it as seconds, Matroska as a tag
// HH:MM:SS.fraction.
double Duration(std::map<std::string, std::string> stream) {
  if (stream["duration"] != "N/A") return std::stod(stream["duration"]);
  int hours = 0, minutes = 0;
  double seconds = 0;
  if (std::sscanf(stream["TAG:DURATION"].c_str(), "%d:%d:%lf", &hours, &minutes, &seconds) != 3) return -1;
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

TEST_F(VideoExportTest, EachEndingGivesItsContainerAndCodecsWithFiftyFramesAndSoundAsLong) {
  struct Case {
    std::string name, sizeOption;
    std::string width, height;
    std::string kind;  // in the file's first bytes: the MP4 or QuickTime brand, the Matroska kind
    std::string picture, sound;
  };
  const Case cases[] = {
      {"show.mp4", "", "1280", "960", "ftypisom", "h264", "mp3"},
      {"show.mov", "--export-size 320x240", "320", "240", "ftypqt", "h264", "mp3"},
      {"SHOW.MKV", "--export-size 320x240", "320", "240", "matroska", "h264", "mp3"},
      {"show.webm", "--export-size 320x240", "320", "240", "webm", "vp9", "opus"},
  };
  for (const Case& c : cases) {
    const fs::path file = folder / c.name;
    const RunResult result = RunPlayer("--export '" + file.string() + "' " + c.sizeOption + " " + ShortRange);
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.errors;
    EXPECT_NE(result.errors.find("hollowmere: export 100%"), std::string::npos) << result.errors;
    EXPECT_EQ(FolderNames(), std::vector<std::string>{c.name});
    EXPECT_NE(Head(file).find(c.kind), std::string::npos) << c.name;

    auto picture = ProbeStream(file, "v");
    EXPECT_EQ(picture["codec_name"], c.picture) << c.name;
    EXPECT_EQ(picture["pix_fmt"], "yuv420p") << c.name;
    EXPECT_EQ(picture["width"], c.width) << c.name;
    EXPECT_EQ(picture["height"], c.height) << c.name;
    EXPECT_EQ(picture["nb_read_frames"], "50") << c.name;
    auto sound = ProbeStream(file, "a");
    EXPECT_EQ(sound["codec_name"], c.sound) << c.name;
    // A copied MP3 is cut at its own frames of 1152 samples (26 ms), Opus at its 20 ms frames.
    EXPECT_NEAR(Duration(sound), 2.0, 0.027) << c.name;
    fs::remove(file);
  }
}

TEST_F(VideoExportTest, AnotherEndingIsRefusedBeforeAnyWork) {
  for (const std::string name : {"show.avi", "show", "show.mp4.part", ".mp4"}) {
    const fs::path file = folder / name;
    const RunResult result = RunPlayer("--export '" + file.string() + "' " + ShortRange);
    EXPECT_EQ(result.exitCode, 2) << name;
    // The one line, before even the data folder is named.
    EXPECT_EQ(result.errors, "hollowmere: --export must be a file name ending in .mp4, .mov, .mkv or .webm (got " +
                                 file.string() + ")\n");
    EXPECT_TRUE(FolderNames().empty()) << name;
  }
}

TEST_F(VideoExportTest, AFolderWithAVideoEndingIsNoFile) {
  fs::create_directories(video);
  const RunResult result = RunPlayer("--export '" + video.string() + "' " + ShortRange);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.errors.ends_with("hollowmere: " + video.string() + ": is a folder; --export needs a file name\n"))
      << result.errors;
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"show.mp4"});
}

TEST_F(VideoExportTest, WithoutFfmpegSaysSoAndWritesNothing) {
  const RunResult result = RunPlayer("--export '" + video.string() + "' " + ShortRange, "env PATH=/nonexistent");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.errors.ends_with(
      "hollowmere: --export needs the ffmpeg command, which was not found (install the ffmpeg package)\n"))
      << result.errors;
  EXPECT_TRUE(FolderNames().empty());
}

// Stand-ins for ffmpeg that write into their output file and then fail, or have the player
// interrupted: the old video stays, and the partial file is gone.
TEST_F(VideoExportTest, AFailedExportKeepsTheOldVideoAndLeavesNoPartialFile) {
  struct Case {
    std::string name;
    std::string afterWriting;  // the stand-in's shell commands once it has written its output
    int exitCode;
    std::string lastLine;
  };
  const std::string notWritten = "hollowmere: " + video.string() + ": not written; ffmpeg failed with exit status 1\n";
  const Case cases[] = {
      {"at once", "echo 'ffmpeg: broken' >&2; exit 1", 2, notWritten},
      {"after the frames", "cat >/dev/null; exit 1", 2, notWritten},
      {"interrupted", "kill -TERM $PPID; exec cat >/dev/null", 128 + SIGTERM,
       "hollowmere: interrupted; " + video.string() + " was not written\n"},
  };
  const fs::path tools = ScratchPath("tools");
  for (const Case& c : cases) {
    fs::remove_all(tools);
    fs::create_directories(tools);
    {
      std::ofstream script(tools / "ffmpeg");
      script << "#!/bin/sh\nfor last; do :; done\necho partial > \"${last#file:}\"\n" << c.afterWriting << "\n";
    }
    fs::permissions(tools / "ffmpeg", fs::perms::owner_all);
    std::ofstream(video) << "the old video";

    const RunResult result =
        RunPlayer("--export '" + video.string() + "' " + ShortRange, "env PATH='" + tools.string() + ":'\"$PATH\"");
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.errors;
    EXPECT_TRUE(result.errors.ends_with(c.lastLine)) << c.name << ": " << result.errors;
    const std::vector<char> kept = ReadBytes(video);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the old video") << c.name;
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"show.mp4"}) << c.name;
  }
  fs::remove_all(tools);
}

TEST(VideoExportProgress, PercentRateAndTimeLeft) {
  struct Case {
    int32_t done, count;
    double framesPerSecond;
    std::string line;
  };
  const Case cases[] = {
      {1, 9805, 0.0, "0%"},
      {4902, 9805, 49.0, "49%, 49.0 frames/s, 1:40 left"},
      {50, 50, 12.5, "100%, 12.5 frames/s, 0:00 left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hm::output::FormatProgress(c.done, c.count, c.framesPerSecond), c.line) << c.done;
  }
}

// What the progress writes for `frameCount` frames sent at once.
std::string ProgressText(int32_t frameCount, bool terminal) {
  std::FILE* out = std::tmpfile();
  {
    hm::output::ExportProgress progress(frameCount, out, terminal);
    for (int32_t i = 0; i < frameCount; ++i) progress.FrameDone();
  }
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

// The percent of every line in a log's progress text.
std::vector<int> LoggedPercents(const std::string& text) {
  std::vector<int> percents;
  const std::string prefix = "hollowmere: export ";
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    percents.push_back(std::atoi(line.c_str() + prefix.size()));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return percents;
}

TEST(VideoExportProgress, InALogOnePlainLineEveryFivePercentAndTheLast) {
  struct Case {
    int32_t frameCount;
    std::vector<int> percents;
  };
  const Case cases[] = {
      {50, {6, 10, 16, 20, 26, 30, 36, 40, 46, 50, 56, 60, 66, 70, 76, 80, 86, 90, 96, 100}},
      {3, {33, 66, 100}},
      {1, {100}},
      {9805, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}},
  };
  for (const Case& c : cases) {
    const std::string text = ProgressText(c.frameCount, false);
    EXPECT_EQ(text.find('\r'), std::string::npos) << c.frameCount;
    EXPECT_TRUE(text.ends_with("\n")) << c.frameCount;
    EXPECT_EQ(LoggedPercents(text), c.percents) << c.frameCount;
  }
}

TEST(VideoExportProgress, OnATerminalOneLineRewrittenInPlace) {
  const std::string text = ProgressText(9805, true);
  EXPECT_EQ(text.rfind("\rhollowmere: export 0%", 0), 0u) << text;
  EXPECT_NE(text.find("\rhollowmere: export 100%"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_TRUE(text.ends_with("\n")) << text;
}

}  // namespace
