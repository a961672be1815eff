// The player as a whole program: offline frames, repeatability, and its bad-usage exits.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode;
  std::string errors;  // what the player wrote on stderr
};

// A scratch path of this test's own, so tests can run side by side.
fs::path ScratchPath(const std::string& suffix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::temp_directory_path() /
         ("hollowmere-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + suffix);
}

RunResult RunPlayer(const std::string& arguments, const std::string& environment = "") {
  const fs::path errorFile = ScratchPath("stderr");
  const std::string command =
      environment + " '" HOLLOWMERE_PLAYER "' " + arguments + " >/dev/null 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errorFile);
  std::stringstream errors;
  errors << in.rdbuf();
  fs::remove(errorFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
}

std::vector<char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OfflineFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& folder : {first, second}) fs::remove_all(folder);
  }
  void TearDown() override { SetUp(); }
  const fs::path first = ScratchPath("frames-a");
  const fs::path second = ScratchPath("frames-b");
};

TEST_F(OfflineFramesTest, ElevenIndexedFramesThatRepeatByteForByte) {
  const std::string range = " --data '" HOLLOWMERE_CONTENT_DIR "' --from 0 --to 400";
  ASSERT_EQ(RunPlayer("--frames " + first.string() + range).exitCode, 0);
  ASSERT_EQ(RunPlayer("--frames " + second.string() + range).exitCode, 0);
  for (int time = 0; time <= 400; time += 40) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", time);
    const std::vector<char> bytes = ReadBytes(first / name);
    ASSERT_GT(bytes.size(), 33u + 8 + 768) << name;
    EXPECT_EQ(bytes, ReadBytes(second / name)) << name;
    // IHDR: 640 x 480, bit depth 8, colour type 3 (indexed); PLTE follows with a grey identity ramp.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 640);
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 480);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 3);
    EXPECT_EQ(std::string(&bytes[37], 4), "PLTE");
    EXPECT_EQ(static_cast<unsigned char>(bytes[41 + 3 * 200]), 200);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 11);
}

TEST_F(OfflineFramesTest, EveryNthFrameOnly) {
  ASSERT_EQ(RunPlayer("--frames " + first.string() + " --from 1000 --to 1400 --every 5").exitCode, 0);
  EXPECT_TRUE(fs::exists(first / "frame-001000.png"));
  EXPECT_TRUE(fs::exists(first / "frame-001200.png"));
  EXPECT_TRUE(fs::exists(first / "frame-001400.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 3);
}

TEST_F(OfflineFramesTest, EndsWithTheFirstFramePastTheShow) {
  ASSERT_EQ(RunPlayer("--frames " + first.string() + " --from 392000").exitCode, 0);
  EXPECT_TRUE(fs::exists(first / "frame-392160.png"));  // past 392129: no scene, still written
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 5);
}

TEST(CommandLine, BadUsageExitsWithOneLine) {
  const std::string cases[] = {
      "--bogus",
      "--data /no/such/folder --frames /tmp/x",
      "--frames /tmp/x --from 2000 --to 1000",
      "--every 2",
      "--window --frames /tmp/x",
      "--scale 0 --window",
      "--frames /proc/hollowmere-cannot-be-made",
      "--from 5",
      "--json",
      "--bench --frames /tmp/x",
      "--loop --bench",
  };
  for (const std::string& arguments : cases) {
    const RunResult result = RunPlayer(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(result.errors.rfind("hollowmere: ", 0), 0u) << arguments << ": " << result.errors;
    EXPECT_EQ(result.errors.back(), '\n') << arguments;
  }
}

TEST(CommandLine, NoDisplayNamesTheOfflineWay) {
  // Asked for X11 without one, and asked for nothing: SDL would fall back to an invisible
  // driver and play the whole show unseen.
  for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"}) {
    const RunResult result = RunPlayer("--data '" HOLLOWMERE_CONTENT_DIR "'", environment);
    EXPECT_EQ(result.exitCode, 2) << environment;
    EXPECT_NE(result.errors.find("--frames"), std::string::npos) << result.errors;
  }
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(RunPlayer("--help").exitCode, 0);
  EXPECT_EQ(RunPlayer("--version").exitCode, 0);
}

}  // namespace
