// Start-up with the null platform: the loading screen shown twice before the rest loads,
// a cleared WorkBuffer, the music handed over once, and an MP3 too large for its buffer.
#include <gtest/gtest.h>

#include <string>

#include "assets/catalogue.h"
#include "engine/frame_buffers.h"
#include "loader_test_support.h"
#include "platform/null_platform.h"
#include "shell/startup.h"

namespace hm::shell {
namespace {

using test_files::CapturedWarnings;
using test_files::TempFolder;

// Runs start-up and the music reader inside a scratch folder, where relative paths such as
// data/qenn_hollow.mp3 find only what a test wrote. startFolder is set when the fixture is built,
// before SetUp changes the directory, so TearDown can go back. The catalogue buffers outlive a
// test and are cleared there too.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(folder.Path()); }
  void TearDown() override {
    std::filesystem::current_path(startFolder);
    assets::ClearCatalogueBuffers();
  }
  std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder folder{"startup"};
  CapturedWarnings warnings;
};

TEST_F(StartupTest, ShowsTheLoadingScreenTwiceThenPlaysTheMusicOverAClearWorkBuffer) {
  folder.Write("data/qenn_hollow.mp3", std::string(1000, 'm'));
  // Filled with a nonzero value first, so the final check proves that start-up cleared it.
  engine::WorkBuffer.fill(9);
  platform::NullDisplay display;
  platform::NullMusic music;
  StartupPlan plan;
  plan.display = &display;
  plan.music = &music;
  plan.startMs = 1234;
  StartShow(plan);
  EXPECT_EQ(display.presentedTimes.size(), 2u);
  EXPECT_EQ(music.playCount, 1);
  EXPECT_EQ(music.playedSize, 1000u);
  EXPECT_EQ(music.playedFromMs, 1234);
  // The empty braces give an array of zeros.
  EXPECT_EQ(engine::WorkBuffer, decltype(engine::WorkBuffer){});
}

TEST_F(StartupTest, MusicLargerThanItsBufferIsCutWithOneWarning) {
  const std::string path = folder.Write("big.mp3", std::string(MusicCapacity + 1, 'x'));
  EXPECT_EQ(ReadMusicFile(path.c_str()), MusicCapacity);
  EXPECT_EQ(warnings.Containing("larger than 10000000 bytes; the first 10000000 are played"), 1);
  const std::string exact = folder.Write("exact.mp3", std::string(MusicCapacity, 'x'));
  EXPECT_EQ(ReadMusicFile(exact.c_str()), MusicCapacity);
  // Still one line, the one from big.mp3: a file of exactly MusicCapacity bytes fits and adds no
  // warning.
  EXPECT_EQ(warnings.lines.size(), 1u);
}

}  // namespace
}  // namespace hm::shell
