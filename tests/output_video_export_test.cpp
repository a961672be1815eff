// The video export: a short range made by the real ffmpeg and read back with ffprobe; a
// missing, failing or interrupted ffmpeg leaves no partial file and the target as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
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

// ffprobe's figures for one stream of the file, by key (codec_name, width, nb_frames, ...).
std::map<std::string, std::string> ProbeStream(const fs::path& file, const std::string& stream) {
  const std::string command = "ffprobe -v error -select_streams " + stream +
                              " -show_entries stream=codec_name,width,height,pix_fmt,nb_frames,duration"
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

TEST_F(VideoExportTest, TwoSecondsGiveFiftyFramesAndSoundAsLong) {
  struct Case {
    std::string sizeOption;
    std::string width, height;
  };
  for (const Case& c : {Case{"", "1280", "960"}, Case{"--export-size 320x240", "320", "240"}}) {
    const RunResult result = RunPlayer("--export '" + video.string() + "' " + c.sizeOption + " " + ShortRange);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.errors.find("\rhollowmere: export 100%"), std::string::npos) << result.errors;
    EXPECT_TRUE(result.errors.ends_with("\n")) << result.errors;
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"show.mp4"});

    auto picture = ProbeStream(video, "v");
    EXPECT_EQ(picture["codec_name"], "h264");
    EXPECT_EQ(picture["pix_fmt"], "yuv420p");
    EXPECT_EQ(picture["width"], c.width);
    EXPECT_EQ(picture["height"], c.height);
    EXPECT_EQ(picture["nb_frames"], "50");
    EXPECT_NEAR(std::stod(picture["duration"]), 2.0, 0.001);
    auto sound = ProbeStream(video, "a");
    EXPECT_EQ(sound["codec_name"], "mp3");
    // The MP3 is copied, so it is cut at its own frames of 1152 samples (26 ms).
    EXPECT_NEAR(std::stod(sound["duration"]), 2.0, 0.027);
  }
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

}  // namespace
