// The player as a whole program: offline frames, repeatability, its bad-usage exits, its
// help and version.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "player_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace hm::test_player;

// Runs the player as a separate process and judges it by what a user could see: exit code,
// standard output, error text and the files it leaves. The offline tests use this fixture, which
// deletes two frame folders before and after each test, so that counts of directory entries cover
// one run alone. The command-line tests need no folders and compare messages with tables of
// expected text.
class OfflineFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removing a folder that does not exist is no error, so this also works on the first run.
    for (const fs::path& folder : {first, second}) fs::remove_all(folder);
  }
  void TearDown() override { SetUp(); }
  const fs::path first = ScratchPath("frames-a");
  const fs::path second = ScratchPath("frames-b");
};

// Both ends of the range are included: 0 to 400 in steps of 40 makes 11 frames. The second run
// gets the same arguments except for the folder, so any difference in the bytes comes from the
// player itself.
TEST_F(OfflineFramesTest, ElevenIndexedFramesThatRepeatByteForByte) {
  const std::string range = " --data '" HOLLOWMERE_CONTENT_DIR "' --from 0 --to 400";
  ASSERT_EQ(RunPlayer("--frames " + first.string() + range).exitCode, 0);
  ASSERT_EQ(RunPlayer("--frames " + second.string() + range).exitCode, 0);
  for (int time = 0; time <= 400; time += 40) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", time);
    const std::vector<char> bytes = ReadBytes(first / name);
    // The sum is the 8-byte signature and the 25-byte IHDR chunk (33), the length and type of PLTE
    // (8) and 256 colours of 3 bytes (768). It must be an ASSERT, because the fixed indices below
    // would read past the end of a missing or short file.
    ASSERT_GT(bytes.size(), 33u + 8 + 768) << name;
    EXPECT_EQ(bytes, ReadBytes(second / name)) << name;
    // IHDR: 640 x 480, bit depth 8, colour type 3 (indexed); PLTE follows with a grey identity ramp.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 640);
    // PNG stores numbers with the high byte first, so 480 is 1 * 256 + 224. Without the cast, 224
    // would turn negative where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 480);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 3);
    // The type follows the 4-byte chunk length that starts at 33.
    EXPECT_EQ(std::string(&bytes[37], 4), "PLTE");
    // Colours start at byte 41, three bytes each, so this is the red of entry 200.
    EXPECT_EQ(static_cast<unsigned char>(bytes[41 + 3 * 200]), 200);
  }
  // Counts the directory entries, so an extra file fails the test as well as a missing one.
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 11);
}

// Every fifth frame is 5 * 40 = 200 ms apart, counted from --from: 1000, 1200 and 1400.
TEST_F(OfflineFramesTest, EveryNthFrameOnly) {
  ASSERT_EQ(RunPlayer("--frames " + first.string() + " --from 1000 --to 1400 --every 5").exitCode, 0);
  EXPECT_TRUE(fs::exists(first / "frame-001000.png"));
  EXPECT_TRUE(fs::exists(first / "frame-001200.png"));
  EXPECT_TRUE(fs::exists(first / "frame-001400.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 3);
}

// Without --to the run stops by itself. From 392000 it writes 392000, 392040, 392080, 392120 and
// 392160, which makes five files.
TEST_F(OfflineFramesTest, EndsWithTheFirstFramePastTheShow) {
  ASSERT_EQ(RunPlayer("--frames " + first.string() + " --from 392000").exitCode, 0);
  EXPECT_TRUE(fs::exists(first / "frame-392160.png"));  // past 392129: no scene, still written
  EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 5);
}

TEST(CommandLine, BadUsageSaysWhatIsAllowedInOneLine) {
  struct Case {
    std::string arguments;
    std::string message;  // the last line on stderr, after "hollowmere: "
  };
  // Put before the cases about output paths, so that they name an existing data folder and it is
  // the output path that gets refused.
  const std::string data = "--data '" HOLLOWMERE_CONTENT_DIR "' ";
  // Numeric limits are tried just outside the range, as with 0 and 65 for 1 to 64, and with text
  // that starts like a number, such as 1e3 or 2.5, which must be refused whole. The upper limits
  // differ on purpose: --start ends at 392129, while --from also takes 392130.
  const Case cases[] = {
      {"--bogus", "--bogus is not an option of hollowmere (see --help)"},
      {"--frames /tmp/x stray", "stray is not an option of hollowmere (see --help)"},
      {"--every", "--every needs a value: N, a whole number of 1 or more"},
      {"--export", "--export needs a value: FILE, ending in .mp4, .mov, .mkv or .webm"},
      {"--export x.avi", "--export must be a file name ending in .mp4, .mov, .mkv or .webm (got x.avi)"},
      {"--frames /tmp/x --every 2 --every 3", "--every is given more than once"},
      {"--frames /tmp/x --every 0", "--every must be a whole number of 1 or more (got 0)"},
      {"--frames /tmp/x --every two", "--every must be a whole number of 1 or more (got two)"},
      {"--scale 0 --window", "--scale must be a whole number from 1 to 8 (got 0)"},
      {"--scale 2.5 --window", "--scale must be a whole number from 1 to 8 (got 2.5)"},
      {"--threads 0 --bench", "--threads must be a whole number from 1 to 64 (got 0)"},
      {"--threads 65 --bench", "--threads must be a whole number from 1 to 64 (got 65)"},
      {"--threads x --bench", "--threads must be a whole number from 1 to 64 (got x)"},
      {"--start 392130", "--start must be a time in ms from 0 to 392129 (got 392130)"},
      {"--frames /tmp/x --from -5", "--from must be a time in ms from 0 to 392130 (got -5)"},
      {"--frames /tmp/x --from 99999999999999999999", "--from must be a time in ms from 0 to 392130 (got 99999999999999999999)"},
      {"--frames /tmp/x --to 1e3", "--to must be a time in ms of 0 or more (got 1e3)"},
      {"--export x.mp4 --export-size 641x480",
       "--export-size must be WIDTHxHEIGHT, both even, from 32x32 to 7680x4320 (got 641x480)"},
      {"--export x.mp4 --export-size 1280",
       "--export-size must be WIDTHxHEIGHT, both even, from 32x32 to 7680x4320 (got 1280)"},
      {"--export x.mp4 --export-size 16x16",
       "--export-size must be WIDTHxHEIGHT, both even, from 32x32 to 7680x4320 (got 16x16)"},
      {"--export-size 640x480", "--export-size needs --export"},
      {"--every 2", "--every needs --frames"},
      {"--json", "--json needs --bench"},
      {"--window --frames /tmp/x", "--window cannot be used with --frames"},
      {"--start 5 --export x.mp4", "--start cannot be used with --export"},
      {"--loop --bench", "--loop cannot be used with --bench"},
      {"--bench --frames /tmp/x", "--frames cannot be used with --bench"},
      {"--export x.mp4 --bench", "--export cannot be used with --bench"},
      {"--from 5", "--from and --to need --frames, --export or --bench"},
      {"--frames /tmp/x --from 2000 --to 1000", "--to must not be before --from"},
      {"--scale 2", "--scale needs --window"},
      {"--data /no/such/folder --frames /tmp/x", "--data /no/such/folder: no such folder"},
      {data + "--frames /proc/hollowmere-cannot-be-made",
       "/proc/hollowmere-cannot-be-made: cannot be used as the frames folder"},
      {data + "--export /tmp", "--export must be a file name ending in .mp4, .mov, .mkv or .webm (got /tmp)"},
      {data + "--export /no/such/folder/x.mp4", "/no/such/folder/x.mp4: cannot be written (No such file or directory)"},
  };
  for (const Case& c : cases) {
    const RunResult result = RunPlayer(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    const std::string lastLine = "hollowmere: " + c.message + "\n";
    // Compares just the end, so other lines may come before the message.
    EXPECT_TRUE(result.errors.ends_with(lastLine)) << c.arguments << ": " << result.errors;
    // A search backwards from position 0 can match only at the very start, so this tests that the
    // error text begins with the program's name.
    EXPECT_EQ(result.errors.rfind("hollowmere: ", 0), 0u) << c.arguments << ": " << result.errors;
  }
}

TEST(CommandLine, NoDisplayNamesTheOfflineWay) {
  // Asked for X11 without one, and asked for nothing: SDL would fall back to an invisible
  // driver and play the whole show unseen.
  for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"}) {
    // The environment text goes in front of the command; env -u removes a variable for this run
    // alone. The data folder is valid, so the missing display is what stops the player.
    const RunResult result = RunPlayer("--data '" HOLLOWMERE_CONTENT_DIR "'", environment);
    EXPECT_EQ(result.exitCode, 2) << environment;
    EXPECT_NE(result.errors.find("--export FILE.mp4"), std::string::npos) << result.errors;
  }
}

TEST(CommandLine, HelpGroupsEveryOptionOnOneLine) {
  const RunResult help = RunPlayer("--help");
  ASSERT_EQ(help.exitCode, 0) << help.errors;
  const std::string& text = help.output;
  // The groups in the README's order, then the examples; no option's rules ("Excludes: ...").
  const size_t playing = text.find("\nPlaying:\n");
  const size_t offline = text.find("\nOffline (no window, no sound):\n");
  const size_t general = text.find("\nGeneral:\n");
  const size_t examples = text.find("\nExamples:\n");
  // One check for a missing heading is enough. npos is the largest size_t, so if an earlier
  // heading is absent, its "less than" comparison below fails.
  ASSERT_NE(examples, std::string::npos) << text;
  EXPECT_LT(playing, offline) << text;
  EXPECT_LT(offline, general) << text;
  EXPECT_LT(general, examples) << text;
  for (const char* rule : {"Excludes", "Needs", "REQUIRED", ":a whole number"}) {
    EXPECT_EQ(text.find(rule), std::string::npos) << rule << " in\n" << text;
  }
  struct Entry {
    std::string line;  // how the option's line starts
    // Offset of the group's heading in the help text; the option must come after it.
    size_t groupStart;
  };
  const Entry entries[] = {
      {"  --window ", playing},       {"  --scale N ", playing},      {"  --start MS ", playing},
      {"  --loop ", playing},         {"  --frames DIR ", offline},   {"  --from MS ", offline},
      {"  --to MS ", offline},        {"  --every N ", offline},      {"  --export FILE ", offline},
      {"  --export-size WxH ", offline}, {"  --bench ", offline},     {"  --json ", offline},
      {"  --data DIR ", general},     {"  --threads N ", general},    {"  -h, --help ", general},
      {"  --version ", general},
  };
  for (const Entry& entry : entries) {
    // The newline ties the match to the start of a line, and the space that ends each entry keeps
    // "--export " from matching "--export-size".
    const size_t at = text.find("\n" + entry.line);
    ASSERT_NE(at, std::string::npos) << entry.line << " in\n" << text;
    EXPECT_GT(at, entry.groupStart) << entry.line;
    // Searching on from at + 1 skips the match just found, so any hit is a second listing.
    EXPECT_EQ(text.find("\n" + entry.line, at + 1), std::string::npos) << entry.line << " twice";
    // One line: the next starts another option, a group or the examples.
    const size_t next = text.find('\n', at + 1);
    // Option lines are indented by two spaces, so three spaces at the start of the next line mean
    // a wrapped description.
    EXPECT_NE(text.compare(next + 1, 3, "   "), 0) << entry.line << " runs on";
  }
  std::istringstream lines(text);
  // getline drops the newline, so the limit is 80 visible characters.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
  const RunResult version = RunPlayer("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Compares the whole output, so an extra line or a missing final newline fails.
  EXPECT_EQ(version.output, "hollowmere " HOLLOWMERE_VERSION "\n");
}

}  // namespace
